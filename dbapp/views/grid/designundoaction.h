// DesignUndoAction: an undo step of the table and index design editors. It carries two
// arguments for the slot handler that made it; undo and redo both hand them back to that
// handler's ApplyUndoStep, which knows what the step means.
#pragma once

#include <cstdint>

#include "kotlib/undoaction.h"

class SlotHandler;

class DesignUndoAction : public UndoAction {
 public:
  DesignUndoAction(SlotHandler& rNewOwner, uint32_t nNewArgument, uint16_t nNewShort)
      : pOwner(&rNewOwner), nArgument(nNewArgument), nShort(nNewShort) {}
  ~DesignUndoAction() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  void Undo() override;
  void Redo() override;

  SlotHandler* GetOwner() const { return pOwner; }
  uint32_t GetArgument() const { return nArgument; }
  uint16_t GetShort() const { return nShort; }

 private:
  SlotHandler* pOwner;
  uint32_t nArgument;
  uint16_t nShort;
};
