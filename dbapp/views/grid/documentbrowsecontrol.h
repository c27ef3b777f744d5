// DocumentBrowseControl: the data grid as the browse view of a query or table document. Besides
// the grid it serves the document's browse slots (save, undo, edit mode, sort, filter, count,
// refresh), keeps the document's tool box in step, and sends its data source, object, command
// and selected rows to other modules through the record slots 12201 to 12204.
//
// Every slot first commits the record being edited, asking whether to save it; a refusal
// stops the slot. Inside a floating window the grid's own tool box serves save, undo and edit
// mode; docked, those three tool box items are hidden and the framework's controls serve them
// through an interceptor that exists while the grid has the focus.
//
// Each send of the selection fills a new row list that its request holds, so that a send that
// runs later still delivers the rows selected when it was made; no selection is cut.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "kutils/countedobject.h"
#include "tavfrm/controlleritem.h"
#include "tavfrm/statusbinding.h"
#include "views/grid/databrowsecontrol.h"
#include "views/grid/slothandler.h"

class BrowseSlotInterceptor;
class SharedNumberList;
class TbxStatementObject;
class ToolBox;

// The slots of the browse view.
enum DocumentBrowseSlot : uint16_t {
  DOCGRID_SLOT_SAVE = 5505,
  DOCGRID_SLOT_UNDO = 5701,
  DOCGRID_SLOT_EDITDOC = 6312,
  DOCGRID_SLOT_SEND_FIRST = 12201,
  DOCGRID_SLOT_SEND_LAST = 12204,
  DOCGRID_SLOT_SEND_REQUEST = 12205,
  DOCGRID_SLOT_REMOVE = 12221,
  DOCGRID_SLOT_SORTUP = 12222,
  DOCGRID_SLOT_SORTDOWN = 12223,
  DOCGRID_SLOT_AUTOFILTER = 12226,
  DOCGRID_SLOT_COUNTALL = 12227,
  DOCGRID_SLOT_REFRESH = 12234,
};
// The items of a sent selection: data source, object, command, row list.
enum DocumentBrowseItem : uint16_t {
  DOCGRID_ITEM_SOURCE = 12206,
  DOCGRID_ITEM_OBJECT = 12207,
  DOCGRID_ITEM_COMMAND = 12208,
  DOCGRID_ITEM_ROWS = 12209,
};
// Whether to save the changed record before a slot runs.
constexpr uint16_t DOCGRID_MSG_SAVE = 15611;

class DocumentBrowseControl : public DataBrowseControl,
                              public SlotHandler,
                              public ControllerItem {
 public:
  // Needs the framework application, whose bindings the grid's listeners join.
  DocumentBrowseControl(Window* pNewParent, TbxCursorObject* pNewCursor, ToolBox* pNewToolBox);
  ~DocumentBrowseControl() override;

  static TypeId StaticType();
  static bool IsTypeOf(TypeId aType);

  // ---- SlotHandler ----
  TypeId Type() const override;
  bool IsA(TypeId aType) const override;
  void Execute(uint16_t nSlot, Request* pRequest) override;
  bool GetState(uint16_t nSlot) override;
  bool CommitRecord(bool bAsk) override;

  void SendSelection(uint16_t nSlot);
  void SlotStateChanged(uint16_t nSlot, uint16_t nState, const PoolItem* pState) override;
  // The state refresh of one id, under the name the browse windows call it by.
  void InvalidateState(uint16_t nId) { RefreshState(nId); }
  // Whether edit mode can be switched: the cursor object can be edited and no other window
  // edits its table.
  bool CanToggleEditMode() const;
  bool IsFrameworkRouting() const { return bFrameworkRouting != 0; }
  BrowseSlotInterceptor* GetInterceptor() const { return pInterceptor.get(); }
  // The row list of the latest send; null when it sent every row.
  SharedNumberList* GetLastRowList() const { return xRows.Get(); }

  // ---- DataBrowseControl ----
  void Reload() override;
  void RefreshState(uint16_t nId) override;
  void RecordCountChanged() override;
  bool WriteRecord() override;
  void UndoRecord() override;
  void CellChanged() override;
  void SelectionChanged() override;
  void KeyInput(const KeyEvent& rEvent) override;
  void DataMouseButtonDown(const BrowseMouseEvent& rEvent) override;
  void Resize() override;
  void FocusEntered() override;
  void FocusLeft() override;

 protected:
  // The save question's answer: RET_CANCEL, RET_NO or RET_YES.
  virtual int16_t AskSave();

 private:
  TbxStatementObject* Statement() const;
  bool CanRewrite() const;
  void RefreshColumnStates();
  void Requery();
  void DropInterceptor();

  CountedRef<SharedNumberList> xRows;
  std::unique_ptr<BrowseSlotInterceptor> pInterceptor;
  std::array<std::unique_ptr<StatusBinding>, 4> aSendBindings;
  uint8_t bFrameworkRouting = 1;
};
