/*
 * Gives the data grid its document commands: saving, undoing, edit mode, sorting, filtering,
 * counting and sending selected rows elsewhere. Execute settles a changed record before it runs a
 * slot, and GetState says whether a slot is enabled. The overridden grid methods call the base
 * class and then refresh the slots they affect. RefreshState sends each refresh to the grid's own
 * slot handling or to the application's bindings; for save, undo and edit mode bFrameworkRouting,
 * set in Resize, decides. Send slots get their state through SlotStateChanged and end in
 * SendSelection.
 */
#include "views/grid/documentbrowsecontrol.h"

#include <algorithm>
#include <initializer_list>
#include <new>

#include "app/keyevent.h"
#include "app/messagedialog.h"
#include "controls/toolbox.h"
#include "core/tbxmodule.h"
#include "core/tbxquerybox.h"
#include "core/tbxresid.h"
#include "core/tbxstatementobject.h"
#include "kotlib/boolitem.h"
#include "foundation/windowtype.h"
#include "kotlib/controls/rowselection.h"
#include "kotlib/itemstate.h"
#include "kotlib/sharednumberlist.h"
#include "kotlib/sharedstringlistitem.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "tavfrm/callmode.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/frameworkapplication.h"
#include "tbestatus.h"
#include "views/grid/browseslotinterceptor.h"

namespace {

const char cDocumentBrowseControl = 0;

// The ids the grid refreshes with its navigation parts.
constexpr uint16_t kStateIds[] = {
    DOCGRID_SLOT_REFRESH,  DOCGRID_SLOT_REMOVE,   DOCGRID_SLOT_AUTOFILTER, DOCGRID_SLOT_SORTUP,
    DOCGRID_SLOT_SORTDOWN, 12202,                 DOCGRID_SLOT_COUNTALL,   12203,
    12201,                 DOCGRID_SLOT_SAVE,     12204,                   DOCGRID_SLOT_UNDO,
    DOCGRID_SLOT_EDITDOC};
// These items are shown in the grid's own toolbox only while the framework does not route them.
constexpr uint16_t kOwnToolBoxSlots[] = {DOCGRID_SLOT_SAVE, DOCGRID_SLOT_UNDO,
                                         DOCGRID_SLOT_EDITDOC};

Bindings& AppBindings() { return FrameworkApplication::Get()->GetBindings(); }

bool IsSendSlot(uint16_t nSlot) {
  return nSlot >= DOCGRID_SLOT_SEND_FIRST && nSlot <= DOCGRID_SLOT_SEND_LAST;
}

String Text(const std::string& r) { return String(r.c_str()); }

}  // namespace

DocumentBrowseControl::DocumentBrowseControl(Window* pNewParent, TbxCursorObject* pNewCursor,
                                             ToolBox* pNewToolBox)
    : DataBrowseControl(pNewParent, pNewCursor),
      SlotHandler(this, pNewToolBox),
      ControllerItem(DOCGRID_SLOT_SEND_REQUEST, AppBindings()) {
  // One binding for each send slot, with ids running up from DOCGRID_SLOT_SEND_FIRST; each reports
  // to this grid.
  for (size_t n = 0; n < aSendBindings.size(); ++n)
    aSendBindings[n] = std::make_unique<StatusBinding>(
        AppBindings(), static_cast<uint16_t>(DOCGRID_SLOT_SEND_FIRST + n),
        static_cast<StatusListener&>(*this));
  // The document ids go in front of those the base class has already put in the list.
  std::vector<uint16_t>& rIds = StateIds();
  rIds.insert(rIds.begin(), std::begin(kStateIds), std::end(kStateIds));
  if (TbxStatementObject* pStatement = Statement()) pStatement->SetBrowseLink(this);
}

// Everything that refers back to this grid is detached while the grid is still whole: the
// interceptor first, then the statement's link and the cursor, and last the bindings that would
// report to it.
DocumentBrowseControl::~DocumentBrowseControl() {
  DropInterceptor();
  xRows = CountedRef<SharedNumberList>();
  if (TbxStatementObject* pStatement = Statement()) pStatement->ClearBrowseLink(this);
  if (TbxCursorObject* pObject = GetCursorObject()) pObject->Close();
  for (auto& p : aSendBindings) p.reset();
  Unbind();
}

TypeId DocumentBrowseControl::StaticType() { return &cDocumentBrowseControl; }

// The grid also answers to the type of SlotHandler, its second base class.
bool DocumentBrowseControl::IsTypeOf(TypeId aType) {
  return aType == StaticType() || aType == SlotHandler::StaticType();
}

TypeId DocumentBrowseControl::Type() const { return StaticType(); }
bool DocumentBrowseControl::IsA(TypeId aType) const { return IsTypeOf(aType); }

// The type is tested before the cast, so a cursor object that is no statement gives null, as does
// a missing one.
TbxStatementObject* DocumentBrowseControl::Statement() const {
  TbxCursorObject* pObject = GetCursorObject();
  return pObject && pObject->IsA(TbxStatementObject::StaticType())
             ? static_cast<TbxStatementObject*>(pObject)
             : nullptr;
}

// A SELECT on one table with a select list, which sorting and filtering can rewrite.
bool DocumentBrowseControl::CanRewrite() const {
  const TbxStatementObject* pStatement = Statement();
  return pStatement && pStatement->GetIterator().IsSingleTable();
}

bool DocumentBrowseControl::CanToggleEditMode() const {
  TbxCursorObject* pObject = GetCursorObject();
  return pObject && pObject->IsUpdatable() && !pObject->IsTableEditedElsewhere();
}

// A statement runs its query again, while any other cursor object is only closed. Both callers
// follow with Reload, which brings the grid up to date.
void DocumentBrowseControl::Requery() {
  if (TbxStatementObject* pStatement = Statement())
    pStatement->Requery();
  else if (TbxCursorObject* pObject = GetCursorObject())
    pObject->Close();
}

// ---- Slots ------------------------------------------------------------------------------------

int16_t DocumentBrowseControl::AskSave() {
  TbxQueryBox aBox(this, TbxResId(DOCGRID_MSG_SAVE));
  return aBox.Execute();
}

// False tells the caller to stop, because the user cancelled or the write failed. An unchanged row
// gives true at once; with bAsk false a changed row is written without a question.
bool DocumentBrowseControl::CommitRecord(bool bAsk) {
  if (bAsk && IsRowModified()) {
    const int16_t nAnswer = AskSave();
    if (nAnswer == RET_CANCEL) return false;
    if (nAnswer == RET_NO) {
      RefreshState(DOCGRID_SLOT_SAVE);
      RefreshState(DOCGRID_SLOT_UNDO);
      return true;
    }
  }
  if (!IsRowModified()) return true;
  return WriteRecord();
}

void DocumentBrowseControl::Execute(uint16_t nSlot, Request*) {
  // Slots such as refresh or sort reload the grid, so a changed record is settled first; a
  // cancelled question or a failed write gives up the slot.
  if (!CommitRecord(true)) return;
  TbxStatementObject* pStatement = Statement();
  String aColumn;
  const TbeValue* pValue = GetCurrentColumnValue(aColumn);
  // Sorting and filtering need a column name, a record buffer and an open cursor; an empty name
  // means that no column is current.
  const bool bOnCell = aColumn.Len() > 0 && GetCurrentRecordBuffer() && IsCursorOpen();
  switch (nSlot) {
    case DOCGRID_SLOT_SAVE: (void)CommitRecord(false); break;
    case DOCGRID_SLOT_UNDO: UndoRecord(); break;
    case DOCGRID_SLOT_EDITDOC:
      if (TbxCursorObject* pObject = GetCursorObject()) {
        // The wanted mode must be set before the query and the reload, which then work with it. If
        // the cursor turns out not to be editable, Reload takes the request back.
        pObject->SetEditableMode(!IsEditMode());
        Requery();
        Reload();
      }
      break;
    case DOCGRID_SLOT_REMOVE:
      // The grid is reloaded only when the new statement could be built, as with sorting and
      // filtering below.
      if (pStatement && pStatement->BuildSelect()) Reload();
      break;
    case DOCGRID_SLOT_SORTUP:
    case DOCGRID_SLOT_SORTDOWN:
      if (bOnCell && pStatement &&
          pStatement->SortByColumn(aColumn, nSlot == DOCGRID_SLOT_SORTDOWN))
        Reload();
      break;
    case DOCGRID_SLOT_AUTOFILTER:
      if (bOnCell && pStatement && pStatement->BuildFilteredSelect(aColumn, pValue)) Reload();
      break;
    case DOCGRID_SLOT_COUNTALL: CountAllRecords(); break;
    case DOCGRID_SLOT_REFRESH:
      Requery();
      Reload();
      break;
    default:
      if (IsSendSlot(nSlot)) SendSelection(nSlot);
      break;
  }
}

bool DocumentBrowseControl::GetState(uint16_t nSlot) {
  const bool bOpen = IsCursorOpen();
  switch (nSlot) {
    case DOCGRID_SLOT_SAVE:
    case DOCGRID_SLOT_UNDO: return IsRowModified();
    case DOCGRID_SLOT_EDITDOC:
      // While the framework routes this slot, the grid's own toolbox hides the item, so there is
      // no check mark to set.
      if (!GetToolBox() || bFrameworkRouting) return false;
      if (!CanToggleEditMode()) return false;
      // Besides answering, this sets the check mark that shows the current mode.
      GetToolBox()->SetItemState(nSlot, IsEditMode() ? TOOLBOXSTATE_CHECK : TOOLBOXSTATE_NOCHECK);
      return true;
    case DOCGRID_SLOT_REMOVE:
      // CanRewrite comes before Statement() is used, since it is true only when there is a
      // statement.
      return bOpen && CanRewrite() && Statement()->GetIterator().HasFilterOrOrder();
    case DOCGRID_SLOT_SORTUP:
    case DOCGRID_SLOT_SORTDOWN:
    case DOCGRID_SLOT_AUTOFILTER: return bOpen && GetCurColumnId() != 0 && CanRewrite();
    case DOCGRID_SLOT_COUNTALL: {
      const TbeConnection* pConnection = GetCursorObject()->GetConnection();
      // A final count of 0 or more leaves nothing to count; a negative one means it is still
      // unknown.
      return bOpen && GetFinalCount() < 0 && pConnection &&
             pConnection->HasCapability(TBE_CAN_COUNT_ALL) && CanMoveBack();
    }
    case DOCGRID_SLOT_REFRESH: return true;
    default: return IsSendSlot(nSlot) && GetSelectRowCount() > 0;
  }
}

// Sends names and row numbers, not the data. The row list has three forms: null when every row is
// selected, the single entry -1 when there is no selection snapshot, and otherwise the selected
// rows counted from 1. Rows 0 and 4 of 10 thus go out as 1 and 5.
void DocumentBrowseControl::SendSelection(uint16_t nSlot) {
  TbxCursorObject* pObject = GetCursorObject();
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pObject || !pApp) return;
  const int32_t nSelected = GetSelectRowCount();
  const bool bAll = nSelected > 0 && nSelected == GetRowCount();
  // A list of its own for every send: a send dispatched later delivers its own rows.
  xRows = CountedRef<SharedNumberList>();
  if (!bAll) {
    const RowSelection* pSnapshot = GetSelectionSnapshot();
    const int32_t nCount = pSnapshot ? pSnapshot->GetSelectCount() : 1;
    xRows = CountedRef<SharedNumberList>(new (std::nothrow) SharedNumberList(
        std::max<uint32_t>(LIST_BLOCK_MAX, static_cast<uint32_t>(nCount))));
    // Without memory for the list nothing is sent, because a null list would stand for all rows.
    if (!xRows) return;
    bool bFilled = true;
    if (!pSnapshot)
      bFilled = xRows->Append(-1);
    // Without a snapshot the loop starts at -1 and does not run, so the -1 just added stays the
    // only entry.
    for (int32_t n = pSnapshot ? pSnapshot->First() : -1; n >= 0 && bFilled;
         n = pSnapshot->Next(n))
      bFilled = xRows->Append(n + 1);
    // Rows left out would make the receiver act on a part of the selection.
    if (!bFilled) return;
  }
  TbeDatabase* pDatabase = pObject->GetDatabase();
  // The source is named by the database's title; without a database it is empty and no bookmark is
  // added.
  const String aSource = pDatabase ? Text(pDatabase->GetTitle()) : String();
  if (TbxModule* pModule = TbxModule::Get(); pModule && pDatabase)
    pModule->AddBookmark(Text(pDatabase->GetName()), aSource);
  const StringItem aSourceItem(DOCGRID_ITEM_SOURCE, aSource);
  const StringItem aObjectItem(DOCGRID_ITEM_OBJECT, pObject->GetName());
  const StringItem aCommandItem(DOCGRID_ITEM_COMMAND, pObject->GetStatement());
  const SharedStringListItem aRowsItem(DOCGRID_ITEM_ROWS, xRows.Get());
  (void)pApp->GetDispatcher().Execute(nSlot, CALLMODE_LATER,
                                      {&aSourceItem, &aObjectItem, &aCommandItem, &aRowsItem});
}

// Handles two kinds of news: the state of a send slot, which shows, hides or enables its toolbox
// item, and a request item whose value names the send slot to run.
void DocumentBrowseControl::SlotStateChanged(uint16_t nSlot, uint16_t nState,
                                             const PoolItem* pState) {
  if (IsSendSlot(nSlot)) {
    ToolBox* pBox = GetToolBox();
    if (!pBox) return;
    if (nState < ITEM_STATE_DEFAULT) {
      pBox->HideItem(nSlot);
      return;
    }
    if (!pBox->IsItemVisible(nSlot)) pBox->ShowItem(nSlot);
    const bool bOn = pState && pState->IsA(BoolItem::StaticType()) &&
                     static_cast<const BoolItem*>(pState)->GetValue();
    // Both must hold: the framework reports the slot as on, and rows are selected here.
    pBox->EnableItem(nSlot, bOn && GetSelectRowCount() > 0);
    return;
  }
  if (nSlot == DOCGRID_SLOT_SEND_REQUEST && nState >= ITEM_STATE_DEFAULT && pState &&
      pState->IsA(UInt16Item::StaticType())) {
    const uint16_t nSend = static_cast<const UInt16Item*>(pState)->GetValue();
    // A number outside the send range is ignored, so the request item cannot start any other slot.
    if (IsSendSlot(nSend)) SendSelection(nSend);
  }
}

// ---- What the grid adds -----------------------------------------------------------------------

void DocumentBrowseControl::RefreshState(uint16_t nId) {
  switch (nId) {
    case DOCGRID_SLOT_SAVE:
    case DOCGRID_SLOT_UNDO:
    case DOCGRID_SLOT_EDITDOC:
      // Without a toolbox, or with framework routing, these buttons are shown outside the grid, so
      // the application's bindings must ask for the state again.
      if (!GetToolBox() || bFrameworkRouting)
        AppBindings().Invalidate(nId);
      else
        InvalidateSlot(nId);
      return;
    case DOCGRID_SLOT_REMOVE:
    case DOCGRID_SLOT_SORTUP:
    case DOCGRID_SLOT_SORTDOWN:
    case DOCGRID_SLOT_AUTOFILTER:
    case DOCGRID_SLOT_COUNTALL:
    case DOCGRID_SLOT_REFRESH: InvalidateSlot(nId); return;
    default:
      // The state of send slots comes from the application's bindings; ids unknown here, such as
      // the navigation parts, go to the base class.
      if (IsSendSlot(nId))
        AppBindings().Invalidate(nId);
      else
        DataBrowseControl::RefreshState(nId);
      return;
  }
}

// Sorting and filtering depend on the current column, so this runs whenever a key or a mouse click
// has changed it.
void DocumentBrowseControl::RefreshColumnStates() {
  for (uint16_t nId : {DOCGRID_SLOT_REMOVE, DOCGRID_SLOT_AUTOFILTER, DOCGRID_SLOT_SORTDOWN,
                       DOCGRID_SLOT_SORTUP})
    RefreshState(nId);
}

void DocumentBrowseControl::Reload() {
  DataBrowseControl::Reload();
  TbxCursorObject* pObject = GetCursorObject();
  if (pObject && pObject->IsEditableMode() && !IsEditMode()) {
    // Editing was asked of a cursor that cannot be edited: said once, and the request goes,
    // so that the edit-mode toggle shows browse mode again.
    if (TbxModule* pModule = TbxModule::Get())
      pModule->ShowDbError(TbeStatus(TBE_ERROR_NOT_UPDATABLE, pObject->GetName()));
    pObject->SetEditableMode(false);
  }
  UpdateAllStates();
}

// Once the count is final, counting all records must be switched off.
void DocumentBrowseControl::RecordCountChanged() {
  DataBrowseControl::RecordCountChanged();
  RefreshState(DOCGRID_SLOT_COUNTALL);
}

bool DocumentBrowseControl::WriteRecord() {
  // After a failed write the row is still unsaved, so the save and undo states are left as they
  // are.
  if (!DataBrowseControl::WriteRecord()) return false;
  RefreshState(DOCGRID_SLOT_UNDO);
  RefreshState(DOCGRID_SLOT_SAVE);
  return true;
}

void DocumentBrowseControl::UndoRecord() {
  DataBrowseControl::UndoRecord();
  RefreshState(DOCGRID_SLOT_SAVE);
  RefreshState(DOCGRID_SLOT_UNDO);
}

void DocumentBrowseControl::CellChanged() {
  // Remembered before the base class handles the change, so the buttons are refreshed only when
  // the flag flips, as on the first change in a row, and not on every later one.
  const bool bWas = IsRowModified();
  DataBrowseControl::CellChanged();
  if (IsRowModified() != bWas) {
    RefreshState(DOCGRID_SLOT_SAVE);
    RefreshState(DOCGRID_SLOT_UNDO);
  }
}

void DocumentBrowseControl::SelectionChanged() {
  DataBrowseControl::SelectionChanged();
  for (uint16_t nId : {uint16_t{12202}, uint16_t{12201}, uint16_t{12203}, uint16_t{12204}})
    RefreshState(nId);
}

void DocumentBrowseControl::KeyInput(const KeyEvent& rEvent) {
  // The column is read before the base class moves the cursor; afterwards the old one could no
  // longer be compared.
  const uint16_t nColumn = GetCurColumnId();
  DataBrowseControl::KeyInput(rEvent);
  if (GetCurColumnId() != nColumn) RefreshColumnStates();
}

void DocumentBrowseControl::DataMouseButtonDown(const BrowseMouseEvent& rEvent) {
  const uint16_t nColumn = GetCurColumnId();
  DataBrowseControl::DataMouseButtonDown(rEvent);
  if (GetCurColumnId() != nColumn) RefreshColumnStates();
}

// Decides who handles save, undo and edit mode. In a floating window the grid's own toolbox shows
// them; otherwise its items are hidden and the framework routes the slots. Without a toolbox the
// routing is left unchanged.
void DocumentBrowseControl::Resize() {
  DataBrowseControl::Resize();
  ToolBox* pBox = GetToolBox();
  if (!pBox) return;
  bool bFloating = false;
  // The floating window may be any ancestor, so the whole chain of parents is searched.
  for (const Window* p = GetParent(); p && !bFloating; p = p->GetParent())
    bFloating = p->GetType() == WindowType::FloatingWindow;
  bFrameworkRouting = bFloating ? 0 : 1;
  for (uint16_t nId : kOwnToolBoxSlots) {
    if (bFrameworkRouting)
      pBox->HideItem(nId);
    else
      pBox->ShowItem(nId);
  }
  // The interceptor serves only framework routing, so it goes when the grid's own toolbox takes
  // over.
  if (!bFrameworkRouting) DropInterceptor();
  // This must follow the change of bFrameworkRouting, by which RefreshState picks its target.
  for (uint16_t nId : kOwnToolBoxSlots) RefreshState(nId);
}

// The interceptor exists only while the grid has the focus and the framework routes its slots; a
// second call keeps the one already registered. If it cannot be allocated, the grid goes on
// without it.
void DocumentBrowseControl::FocusEntered() {
  DataBrowseControl::FocusEntered();
  if (!bFrameworkRouting || pInterceptor) return;
  pInterceptor.reset(new (std::nothrow) BrowseSlotInterceptor(*this));
  if (pInterceptor) AppBindings().RegisterInterceptor(*pInterceptor);
}

void DocumentBrowseControl::FocusLeft() {
  DropInterceptor();
  DataBrowseControl::FocusLeft();
}

// May be called at any time, also twice. The bindings refer to the interceptor, so it is
// unregistered before it is deleted; without an application object it is only deleted.
void DocumentBrowseControl::DropInterceptor() {
  if (!pInterceptor) return;
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->GetBindings().UnregisterInterceptor(*pInterceptor);
  pInterceptor.reset();
}
