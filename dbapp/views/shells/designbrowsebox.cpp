/*
 * Gives the views of a table design their common grid: four text columns beside a handle column,
 * an undo history, and a tool box that switches between the fields and the indexes view. Gaining
 * the focus registers an interceptor with the application's bindings and losing it takes the
 * interceptor away; save, undo and redo are carried out by ExecuteSlot and reported by SlotState.
 * A click in the tool box only posts an event, and the document changes the view when that event
 * arrives. The box holds a reference to the design table for its whole life. The constructor
 * leaves tool box and columns empty, so SetUpToolBox and InsertDesignColumns must be called
 * separately.
 */
#include "views/shells/designbrowsebox.h"

#include <new>

#include "app/application.h"
#include "app/messagedialog.h"
#include "controls/edit.h"
#include "controls/listbox.h"
#include "core/tbxresid.h"
#include "core/tbxtabledocsh.h"
#include "core/tbxtableobject.h"
#include "foundation/resourcestring.h"
#include "kotlib/itemstate.h"
#include "kotlib/stringitem.h"
#include "tavfrm/frameworkapplication.h"
#include "tbeengine.h"
#include "views/grid/editlistcellwindow.h"
#include "views/grid/listcellpopuplist.h"
#include "views/shells/designslotinterceptor.h"
#include "views/shells/tbxtableviewsh.h"

namespace {

constexpr uint16_t kToolBoxStyle = 5;
constexpr int32_t kToolItemWidth = 60;
constexpr int32_t kToolBoxGap = 10;
constexpr uint16_t kDataFontWeight = 5;
constexpr uint16_t kHeaderFontWeight = 3;

}  // namespace

DesignBrowseBox::DesignBrowseBox(Window* pParentWindow, TbxTableObject& rNewDesignTable,
                                 TbxTableViewSh* pNewShell, uint16_t nNewOtherView,
                                 uint16_t nNewOwnItem, bool bNewSaveSlot)
    : EditBrowseBox(pParentWindow, TbxResId(TABLEDESIGN_RESOURCE), TABLEDESIGN_MODE),
      SlotHandler(this, nullptr),
      rDesignTable(rNewDesignTable),
      pShell(pNewShell),
      aToolBox(this, kToolBoxStyle),
      nOtherView(nNewOtherView),
      nOwnItem(nNewOwnItem),
      bSaveSlot(bNewSaveSlot) {
  // Paired with the Release in the destructor.
  rDesignTable.AddRef();
}

DesignBrowseBox::~DesignBrowseBox() {
  // The posted link points at this object, so an event still waiting must go before the object
  // does.
  if (pPendingSwitch) Application::RemoveUserEvent(pPendingSwitch);
  // The interceptor refers to this box; destroying the box while it is registered would leave the
  // bindings with a dangling pointer.
  FocusLeft();
  rDesignTable.Release();
}

void DesignBrowseBox::SetUpToolBox(bool bOtherEnabled) {
  // The item ids double as the resource ids of their labels.
  for (uint16_t nId : {DESIGN_ITEM_FIELDS, DESIGN_ITEM_INDEXES})
    aToolBox.InsertItem(nId, ResourceString(TbxResId(nId)));
  aToolBox.SetItemState(nOwnItem, TOOLBOXSTATE_CHECK);
  const uint16_t nOther = nOwnItem == DESIGN_ITEM_FIELDS ? DESIGN_ITEM_INDEXES : DESIGN_ITEM_FIELDS;
  aToolBox.EnableItem(nOther, bOtherEnabled);
  aToolBox.SetSelectHdl(Link::Create<&DesignBrowseBox::ToolSelectHdl>(this));
  aToolBox.Show();
}

TbeConnection* DesignBrowseBox::GetConnection() const { return rDesignTable.GetConnection(); }

bool DesignBrowseBox::HasCapability(uint16_t nKey) const {
  const TbeConnection* p = GetConnection();
  // Without a connection every capability counts as missing.
  return p && p->HasCapability(nKey);
}

// Column ids run from 1 to 4 in array order. A positive width is used as given; zero or less means
// wide enough for the header text.
void DesignBrowseBox::InsertDesignColumns(const uint16_t (&aHeaders)[4],
                                          const int32_t (&aWidths)[4]) {
  Font aData = GetDataWindow().GetFont();
  aData.SetWeight(kDataFontWeight);
  GetDataWindow().SetFont(aData);
  // Copied from the data font, so that the two differ in weight only.
  Font aHeader = aData;
  aHeader.SetWeight(kHeaderFontWeight);
  SetHeaderFont(aHeader);
  InsertHandleColumn(4 * ZeroWidth());
  for (uint16_t n = 0; n < 4; ++n)
    InsertDataColumn(static_cast<uint16_t>(n + 1), ResourceString(TbxResId(aHeaders[n])),
                     aWidths[n] > 0 ? aWidths[n] : HeaderFitWidth(aHeaders[n]));
}

int32_t DesignBrowseBox::ZeroWidth() const {
  return const_cast<DesignBrowseBox*>(this)->GetTextSize(String("0")).Width();
}

int32_t DesignBrowseBox::HeaderFitWidth(uint16_t nHeaderId) const {
  const String aHeader = ResourceString(TbxResId(nHeaderId));
  // The margin is four digits wide: a header text of 50 with a "0" of 6 gives 50 + 24 = 74.
  return const_cast<DesignBrowseBox*>(this)->GetTextSize(aHeader).Width() + 4 * ZeroWidth();
}

TbxTableDocSh* DesignBrowseBox::GetDocument() const {
  return pShell ? pShell->GetDocShell() : nullptr;
}

void DesignBrowseBox::NoteChange() {
  if (pShell) pShell->ContentChanged();
}

// The undo and redo states depend on the history, so they must be asked for again after each step.
void DesignBrowseBox::InvalidateDesignSlots() {
  InvalidateSlot(DESIGN_SLOT_UNDO);
  InvalidateSlot(DESIGN_SLOT_REDO);
  if (bSaveSlot) InvalidateSlot(DESIGN_SLOT_SAVE);
}

void DesignBrowseBox::Undo() {
  (void)aUndoManager.Undo();
  InvalidateDesignSlots();
}

void DesignBrowseBox::Redo() {
  (void)aUndoManager.Redo();
  InvalidateDesignSlots();
}

// True means that the slot belongs to this box, not that the step succeeded; the result of
// CommitRecord is dropped.
bool DesignBrowseBox::ExecuteSlot(uint16_t nSlot) {
  switch (nSlot) {
    case DESIGN_SLOT_SAVE: (void)CommitRecord(false); return true;
    case DESIGN_SLOT_REDO: Redo(); return true;
    case DESIGN_SLOT_UNDO: Undo(); return true;
    default: return false;
  }
}

// Returns 0 for a slot that is not handled here and leaves rpState alone. An available slot gets
// an item carrying only its id, which marks it as enabled.
uint16_t DesignBrowseBox::SlotState(uint16_t nSlot, std::unique_ptr<PoolItem>& rpState) {
  bool bAvailable = false;
  switch (nSlot) {
    case DESIGN_SLOT_SAVE: bAvailable = true; break;
    case DESIGN_SLOT_REDO: bAvailable = aUndoManager.HasRedoStep(); break;
    case DESIGN_SLOT_UNDO: bAvailable = aUndoManager.HasUndoStep(); break;
    default: return 0;
  }
  if (!bAvailable) return ITEM_STATE_DISABLED;
  rpState.reset(new (std::nothrow) StringItem(nSlot));
  return ITEM_STATE_SET;
}

int16_t DesignBrowseBox::AskQuestion(const String& rText, bool bWarning) {
  if (bWarning) return WarningMessageDialog(this, WB_YES_NO_CANCEL, rText).Execute();
  return QueryMessageDialog(this, WB_YES_NO_CANCEL, rText).Execute();
}

void DesignBrowseBox::ShowErrorText(const String& rText) {
  (void)ErrorMessageDialog(this, WB_OK, rText).Execute();
}

void DesignBrowseBox::ShowLookupError() {
  (void)ErrorMessageDialog(this, TbxResId(DESIGN_LOOKUP_ERROR)).Execute();
}

uint16_t DesignBrowseBox::FindEntry(const ListBox& rList, const String& rText) {
  // Searched from the end, so of equal entries at 1 and 3 the answer is 3. Counting n down to 1
  // and using n - 1 keeps the unsigned index from wrapping, and an empty list skips the loop.
  for (uint16_t n = rList.GetEntryCount(); n > 0; --n)
    if (rList.GetEntry(static_cast<uint16_t>(n - 1)) == rText) return static_cast<uint16_t>(n - 1);
  return LISTBOX_ENTRY_NOTFOUND;
}

uint16_t DesignBrowseBox::LookupEntry(const ListBox& rList, const String& rText) {
  const uint16_t nPos = FindEntry(rList, rText);
  if (nPos == LISTBOX_ENTRY_NOTFOUND) ShowLookupError();
  return nPos;
}

void DesignBrowseBox::LoadEdit(Edit& rEdit, const String& rText) {
  rEdit.SetText(rText);
  // With everything selected, the first key typed replaces the old text.
  rEdit.SetSelection(Selection{0, rText.Len()});
  // Comes after SetText so that the loaded value does not count as a change by the user.
  rEdit.ClearModifyFlag();
}

void DesignBrowseBox::LoadList(EditListCellWindow& rList, const String& rText) {
  const uint16_t nPos = FindEntry(rList.GetListBox(), rText);
  if (nPos != LISTBOX_ENTRY_NOTFOUND) rList.GetListBox().SelectEntryPos(nPos);
  // Done last and for unknown texts too: the edit shows rText even when no entry matches and the
  // list selection was left alone.
  LoadEdit(rList.GetEdit(), rText);
}

String DesignBrowseBox::MessageText(uint16_t nResId, const String& rArgument) {
  String aText = ResourceString(TbxResId(nResId));
  (void)aText.SearchAndReplace(String("%%d"), rArgument);
  return aText;
}

// rX is moved past the box for whatever is placed next: two items take 2 * 60 = 120, so rX grows
// by 130 with the gap. A tool box without a height yet takes that of the area.
void DesignBrowseBox::LayoutNavigationArea(int32_t& rX, int32_t nAreaHeight) {
  const Rectangle aArea = GetControlArea();
  const int32_t nBoxWidth = kToolItemWidth * aToolBox.GetItemCount();
  const int32_t nBoxHeight = aToolBox.GetSize().Height();
  aToolBox.SetPositionAndSize(Point(rX, aArea.Top()),
                              Size(nBoxWidth, nBoxHeight > 0 ? nBoxHeight : nAreaHeight));
  rX += nBoxWidth + kToolBoxGap;
}

void DesignBrowseBox::Resize() {
  EditBrowseBox::Resize();
  if (bFilled) return;
  // Set before the second pass, so a Resize nested in it does not start another one. Later calls
  // make a single pass.
  bFilled = true;
  EditBrowseBox::Resize();
}

void DesignBrowseBox::FocusEntered() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  // A repeated focus event must not register a second interceptor.
  if (pInterceptor || !pApp) return;
  pInterceptor.reset(new (std::nothrow) DesignSlotInterceptor(*this));
  if (pInterceptor) pApp->GetBindings().RegisterInterceptor(*pInterceptor);
}

void DesignBrowseBox::FocusLeft() {
  if (!pInterceptor) return;
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->GetBindings().UnregisterInterceptor(*pInterceptor);
  // Only after unregistering, as the bindings would otherwise keep a pointer to a deleted object.
  // A further call finds no interceptor and returns.
  pInterceptor.reset();
}

int32_t DesignBrowseBox::ToolSelectHdl(void*) {
  if (aToolBox.GetCurItemId() == nOwnItem) return 0;
  // A second click replaces the waiting event, so at most one switch is pending. Posting lets this
  // handler return to the tool box before the view changes.
  if (pPendingSwitch) Application::RemoveUserEvent(pPendingSwitch);
  pPendingSwitch = Application::PostUserEventLink(Link::Create<&DesignBrowseBox::SwitchHdl>(this), 0);
  return 0;
}

int32_t DesignBrowseBox::SwitchHdl(void*) {
  // The event has been delivered, so the destructor must no longer try to remove it.
  pPendingSwitch = nullptr;
  TbxTableDocSh* pDocument = GetDocument();
  // When the switch fails this view stays, and the check mark goes back to its item. After a
  // successful switch no member is touched.
  if (!pDocument || !pDocument->SwitchView(nOtherView))
    aToolBox.SetItemState(nOwnItem, TOOLBOXSTATE_CHECK);
  return 0;
}

void DesignBrowseBox::RepaintHandle(int32_t nRow) {
  if (nRow < 0) return;
  GetDataWindow().InvalidateRect(GetFieldRect(nRow, BROWSE_HANDLECOLUMNID));
  // Paints the handle at once, whereas RepaintCell leaves its cell to the next paint.
  GetDataWindow().Update();
}

void DesignBrowseBox::RepaintCell(int32_t nRow, uint16_t nColumnId) {
  if (nRow >= 0) GetDataWindow().InvalidateRect(GetFieldRect(nRow, nColumnId));
}

void DesignBrowseBox::DrawCellText(OutputDevice& rDevice, const Rectangle& rRect,
                                   const String& rText) const {
  const Size aText = rDevice.GetTextSize(rText);
  // Clipping is set up only for text that overflows: 80 wide in a cell of 60 is clipped, exactly
  // 60 is not. The same flag guards Push and Pop, which keeps them paired.
  const bool bClip = aText.Width() > rRect.GetWidth() || aText.Height() > rRect.GetHeight();
  if (bClip) {
    rDevice.Push();
    rDevice.IntersectClipRect(rRect);
  }
  rDevice.DrawText(rRect.TopLeft(), rText);
  if (bClip) rDevice.Pop();
}
