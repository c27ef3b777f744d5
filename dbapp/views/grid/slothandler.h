// SlotHandler: the slot part of a database view's window. It executes the slots the window
// serves and answers their states, commits the record being edited before a slot runs, and
// applies the undo steps of the design editors. A window with its own tool box keeps the
// tool box items in step itself; without one the framework asks the state again.
#pragma once

#include <cstdint>

#include "foundation/typedobject.h"
#include "kutils/countedobject.h"

class DesignUndoAction;
class Request;
class SharedNumberList;
class ToolBox;
class Window;

class SlotHandler {
 public:
  SlotHandler(Window* pNewOwner, ToolBox* pNewToolBox);
  SlotHandler(const SlotHandler&) = delete;
  SlotHandler& operator=(const SlotHandler&) = delete;
  virtual ~SlotHandler();

  static TypeId StaticType();
  virtual TypeId Type() const;
  virtual bool IsA(TypeId aType) const;
  // The request is null when the window runs a slot itself.
  virtual void Execute(uint16_t nSlot, Request* pRequest);
  virtual bool GetState(uint16_t nSlot);
  virtual bool CommitRecord(bool bAsk);
  virtual void ApplyUndoStep(DesignUndoAction& rAction, uint32_t nArgument, uint16_t nShort);

  // The tool box item of the slot enabled by GetState; without a tool box the framework's
  // bindings ask the slot's state again.
  void InvalidateSlot(uint16_t nSlot);

  Window* GetOwner() const { return pOwner; }
  ToolBox* GetToolBox() const { return pToolBox; }
  // The slots that run a dialog of the window (null when memory was short).
  SharedNumberList* GetDialogSlots() const { return xSlotIds.Get(); }

 private:
  Window* pOwner;
  // The slot ids of the window's dialogs.
  CountedRef<SharedNumberList> xSlotIds;
  ToolBox* pToolBox;
};
