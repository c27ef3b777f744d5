/*
 * Keeps a flat list of owned entries and draws them as rows of one common height, with a scroll
 * bar when they do not all fit. Mouse input runs through the selection engine, which calls back
 * into the list to move the cursor and change the selection flags; the cursor keys change them
 * directly. Both are bracketed by BeginUserChange and EndUserChange, so Select runs once, after
 * the flags are settled. Cursor, anchor and top entry are positions and must be adjusted when
 * entries come, go or move, while the edited and the dragged entry are held as pointers.
 */
#include "kotlib/controls/treelistbox.h"

#include <algorithm>
#include <new>

#include "app/keycode.h"
#include "foundation/brush.h"
#include "foundation/imagelist.h"
#include "foundation/pen.h"
#include "kotlib/controls/treelisteditfield.h"

namespace {

constexpr int32_t kEntryExtra = 2;  // an entry: its text or image height and this
constexpr int32_t kLeft = 2;        // the image's (or the text's) distance from the left edge
constexpr int32_t kImageGap = 4;    // between the image and the text
constexpr uint16_t kMovePointer = 27;
constexpr uint16_t kCopyPointer = 28;

// The list an entry is being dragged from, while its drag runs (one drag at a time).
TreeListBox* pDragSource = nullptr;

}  // namespace

// The engine gets the list both as its window and as the function set it calls back for anchor,
// cursor and drag.
TreeListBox::TreeListBox(Window* pParentWindow, uint16_t nWinStyle)
    : Control(pParentWindow, nWinStyle), aScrollBar(this, WB_VSCROLL), aEngine(this, this) {
  InitList();
}

TreeListBox::TreeListBox(Window* pParentWindow, const ResourceId& rResId)
    : Control(pParentWindow, rResId), aScrollBar(this, WB_VSCROLL), aEngine(this, this) {
  InitList();
}

// Must stay where TreeListEditField is a complete type: destroying pEditField needs its
// definition, and the header only declares it.
TreeListBox::~TreeListBox() {
  // An edit that loses the focus as it goes asks nothing of a list that is going too.
  pEditEntry = nullptr;
  // A pointer left behind would make BeginDrag of the other lists refuse, as if a drag were still
  // running.
  if (pDragSource == this) pDragSource = nullptr;
  aEngine.Reset();
}

// The bar's own width is read before Layout sizes the bar, and the entry height is set before
// Layout divides by it.
void TreeListBox::InitList() {
  SetBackgroundBrush(Brush(Color(COL_WINDOW), BRUSH_SOLID));
  nBarWidth = aScrollBar.GetSize().Width();
  aScrollBar.SetScrollHdl(Link::Create<&TreeListBox::ScrollHdl>(this));
  // Called for mode 0 too, because this also sets the engine's flags.
  SetDragDropMode(0);
  RefreshEntryHeight();
  Layout();
}

// ---- Layout -----------------------------------------------------------------------------------

void TreeListBox::RefreshEntryHeight() {
  // Text 13 pixels high and images 16 high give rows of 18. The extra also keeps the height above
  // 0, which the divisions by it rely on.
  const int32_t nText = LogicToPixel(GetTextSize(String())).Height();
  nEntryHeight = std::max(nText, nImageHeight) + kEntryExtra;
}

// Counts whole rows only: 100 pixels at height 18 give 5. A window lower than one row gives 0, so
// callers that need a row raise it to 1.
int32_t TreeListBox::VisibleEntries() const { return GetOutputSizePixel().Height() / nEntryHeight; }

// The highest top position that still fills the window: 10 entries with 4 visible give 6, and 0
// when all fit.
uint32_t TreeListBox::MaxTopEntry() const {
  const auto nVisible = static_cast<uint32_t>(std::max<int32_t>(VisibleEntries(), 1));
  return GetEntryCount() > nVisible ? GetEntryCount() - nVisible : 0;
}

// With images 16 wide the text starts at 2 + 16 + 4 = 22, for entries without an image too, so
// that the texts line up.
int32_t TreeListBox::TextLeft() const {
  return kLeft + (nImageWidth > 0 ? nImageWidth + kImageGap : 0);
}

// To be called after a change of the entry count, the row height or the window size. It does not
// repaint the entries itself; callers invalidate.
void TreeListBox::Layout() {
  const Size aOut = GetOutputSizePixel();
  // The bar shows while not every entry fits.
  const bool bBar = GetEntryCount() > static_cast<uint32_t>(std::max<int32_t>(VisibleEntries(), 0));
  aScrollBar.SetPositionAndSize(Point(aOut.Width() - nBarWidth, 0), Size(nBarWidth, aOut.Height()));
  if (bBar)
    aScrollBar.Show();
  else
    aScrollBar.Hide();
  // Setting the same position again clamps it to the new maximum, for example after entries were
  // removed.
  SetTopEntryPos(nTopEntry);
  // Needed although SetTopEntryPos updates the bar too: that returns early when the top stays,
  // while the range or visible size may have changed.
  UpdateScrollBar();
  aEngine.aArea =
      Rectangle(Point(0, 0), Size(aOut.Width() - (bBar ? nBarWidth : 0), aOut.Height()));
}

void TreeListBox::UpdateScrollBar() {
  aScrollBar.SetRange(
      Range{0, static_cast<int32_t>(std::min<uint32_t>(GetEntryCount(), 0x7FFFFFFF))});
  aScrollBar.SetVisibleSize(VisibleEntries());
  aScrollBar.SetPageSize(std::max<int32_t>(VisibleEntries(), 1));
  aScrollBar.SetThumbPos(static_cast<int32_t>(nTopEntry));
}

void TreeListBox::Resize() {
  Layout();
  Invalidate();
}

// Both the scroll bar and the program scroll through here. A position past the maximum is clamped,
// and one that changes nothing returns early, so EntriesScrolled is called for real moves only.
void TreeListBox::SetTopEntryPos(uint32_t nPos) {
  nPos = std::min(nPos, MaxTopEntry());
  if (nPos == nTopEntry) return;
  nTopEntry = nPos;
  UpdateScrollBar();
  // The edit is placed at fixed pixels and would now lie over another entry. Its text is offered,
  // not dropped.
  if (pEditEntry) EndEditing(false);
  Invalidate();
  EntriesScrolled();
}

// Scrolls as little as needed: with 4 rows visible from 0, position 7 makes 4 the top, so that it
// becomes the last row.
void TreeListBox::MakeVisible(const TreeListEntry* pEntry) {
  const uint32_t nPos = GetEntryPos(pEntry);
  if (nPos == TREELIST_ENTRY_NOTFOUND) return;
  const auto nVisible = static_cast<uint32_t>(std::max<int32_t>(VisibleEntries(), 1));
  if (nPos < nTopEntry)
    SetTopEntryPos(nPos);
  else if (nPos >= nTopEntry + nVisible)
    SetTopEntryPos(nPos - nVisible + 1);
}

int32_t TreeListBox::ScrollHdl(ScrollBar* pBar) {
  SetTopEntryPos(static_cast<uint32_t>(std::max<int32_t>(pBar->GetThumbPos(), 0)));
  return 0;
}

Rectangle TreeListBox::GetEntryRect(const TreeListEntry* pEntry) const {
  const uint32_t nPos = GetEntryPos(pEntry);
  if (nPos == TREELIST_ENTRY_NOTFOUND) return Rectangle();
  // Worked out in 64 bits and signed, since an entry above the top has a negative offset: position
  // 3 with top 5 and height 18 lies at -36. The clamp below keeps far entries within 32 bits.
  const int64_t nAtY = (int64_t{nPos} - nTopEntry) * nEntryHeight;
  const int32_t nListWidth =
      GetOutputSizePixel().Width() - (aScrollBar.IsVisible() ? nBarWidth : 0);
  return Rectangle(
      Point(0, static_cast<int32_t>(std::clamp<int64_t>(nAtY, -0x3FFFFFFF, 0x3FFFFFFF))),
      Size(std::max<int32_t>(nListWidth, 1), nEntryHeight));
}

uint32_t TreeListBox::PosAtY(int32_t nAtY) const {
  // Tested before the division, which rounds toward zero and would take -5 for the top row.
  if (nAtY < 0) return TREELIST_ENTRY_NOTFOUND;
  const uint64_t nPos = uint64_t{nTopEntry} + static_cast<uint32_t>(nAtY / nEntryHeight);
  return nPos < GetEntryCount() ? static_cast<uint32_t>(nPos) : TREELIST_ENTRY_NOTFOUND;
}

TreeListEntry* TreeListBox::GetEntryAtPoint(const Point& rPos) const {
  if (rPos.X() < 0 || rPos.X() >= GetOutputSizePixel().Width()) return nullptr;
  return GetEntry(PosAtY(rPos.Y()));
}

void TreeListBox::InvalidateEntry(uint32_t nPos) {
  if (nPos == TREELIST_ENTRY_NOTFOUND) return;
  const Rectangle aRect = GetEntryRect(GetEntry(nPos));
  if (!aRect.IsEmpty()) InvalidateRect(aRect);
}

// ---- Entries ----------------------------------------------------------------------------------

std::unique_ptr<TreeListEntry> TreeListBox::CreateEntry() {
  return std::unique_ptr<TreeListEntry>(new (std::nothrow) TreeListEntry);
}

TreeListEntry* TreeListBox::InsertEntry(const String& rText, void* pData, uint32_t nPos) {
  return InsertEntry(rText, Image(), pData, nPos);
}

// The position is clamped to the count, so TREELIST_APPEND lands at the end. A CreateEntry that
// returns null leaves the list unchanged.
TreeListEntry* TreeListBox::InsertEntry(const String& rText, const Image& rImage, void* pData,
                                        uint32_t nPos) {
  std::unique_ptr<TreeListEntry> p = CreateEntry();
  if (!p) return nullptr;
  p->aText = rText;
  p->aImage = rImage;
  p->pUserData = pData;
  TreeListEntry* pNew = p.get();
  const uint32_t nAt = std::min(nPos, GetEntryCount());
  aEntries.insert(aEntries.begin() + static_cast<std::ptrdiff_t>(nAt), std::move(p));
  // Cursor and anchor stay with their entries: a cursor at 3 becomes 4 when something is inserted
  // at 3 or before.
  if (nCurEntry != TREELIST_ENTRY_NOTFOUND && nCurEntry >= nAt) ++nCurEntry;
  if (nAnchorEntry != TREELIST_ENTRY_NOTFOUND && nAnchorEntry >= nAt) ++nAnchorEntry;
  TakeImageSize(rImage);
  Layout();
  Invalidate();
  return pNew;
}

// The image room only grows here; replacing or removing the largest image does not shrink it, and
// Clear resets it. The result speaks of the height alone, because a wider image moves the text but
// leaves the number of rows.
bool TreeListBox::TakeImageSize(const Image& rImage) {
  if (rImage.IsEmpty()) return false;
  const Size aSize = rImage.GetSizePixel();
  nImageWidth = std::max(nImageWidth, aSize.Width());
  if (aSize.Height() <= nImageHeight) return false;
  nImageHeight = aSize.Height();
  RefreshEntryHeight();
  return true;
}

bool TreeListBox::RemoveEntry(TreeListEntry* pEntry) {
  const uint32_t nPos = GetEntryPos(pEntry);
  if (nPos == TREELIST_ENTRY_NOTFOUND) return false;
  // Editing and dragging must let go of the entry before the erase below deletes it. The edit is
  // cancelled, so EditedEntry is not asked about an entry that is going.
  if (pEntry == pEditEntry) EndEditing(true);
  if (pEntry == pDragEntry) pDragEntry = nullptr;
  aEntries.erase(aEntries.begin() + static_cast<std::ptrdiff_t>(nPos));
  // Positions behind the removed one move down by one. A position on it stays, now naming the next
  // entry, or steps back at the end: of 5 entries with the cursor on 4, removing 4 leaves it on 3.
  // An emptied list has none.
  auto Follow = [&](uint32_t& r) {
    if (r == TREELIST_ENTRY_NOTFOUND || r < nPos) return;
    if (r > nPos)
      --r;
    else if (r >= GetEntryCount())
      r = GetEntryCount() ? GetEntryCount() - 1 : TREELIST_ENTRY_NOTFOUND;
  };
  Follow(nCurEntry);
  Follow(nAnchorEntry);
  Layout();
  Invalidate();
  return true;
}

void TreeListBox::Clear() {
  if (pEditEntry) EndEditing(true);
  pDragEntry = nullptr;
  aEntries.clear();
  nCurEntry = nAnchorEntry = TREELIST_ENTRY_NOTFOUND;
  nImageWidth = nImageHeight = 0;
  RefreshEntryHeight();
  // The top is set directly, which leaves SetTopEntryPos in Layout no change to see, so the scroll
  // is announced by hand at the end.
  const bool bScrolled = nTopEntry != 0;
  nTopEntry = 0;
  Layout();
  Invalidate();
  if (bScrolled) EntriesScrolled();
}

TreeListEntry* TreeListBox::GetEntry(uint32_t nPos) const {
  return nPos < aEntries.size() ? aEntries[nPos].get() : nullptr;
}

TreeListEntry* TreeListBox::Next(const TreeListEntry* pEntry) const {
  const uint32_t nPos = GetEntryPos(pEntry);
  return nPos == TREELIST_ENTRY_NOTFOUND ? nullptr : GetEntry(nPos + 1);
}

// A linear search that compares addresses and never reads through the pointer. The methods that
// take an entry use it to reject null and entries that are not in this list.
uint32_t TreeListBox::GetEntryPos(const TreeListEntry* pEntry) const {
  if (!pEntry) return TREELIST_ENTRY_NOTFOUND;
  for (size_t n = 0; n < aEntries.size(); ++n)
    if (aEntries[n].get() == pEntry) return static_cast<uint32_t>(n);
  return TREELIST_ENTRY_NOTFOUND;
}

void TreeListBox::SetEntryText(TreeListEntry* pEntry, const String& rText) {
  const uint32_t nPos = GetEntryPos(pEntry);
  if (nPos == TREELIST_ENTRY_NOTFOUND) return;
  pEntry->aText = rText;
  InvalidateEntry(nPos);
}

void TreeListBox::SetEntryImage(TreeListEntry* pEntry, const Image& rImage) {
  const uint32_t nPos = GetEntryPos(pEntry);
  if (nPos == TREELIST_ENTRY_NOTFOUND) return;
  pEntry->aImage = rImage;
  // The row height changes how many entries fit; a change of width needs only the repaint.
  if (TakeImageSize(rImage)) Layout();
  Invalidate();
}

// The new position counts after the entry is taken out: in A B C D, moving A to 2 gives B C A D,
// and moving D to 1 gives A D B C. The entry object itself stays at its address, so pointers to it
// remain valid and it keeps its selection.
bool TreeListBox::MoveEntry(TreeListEntry* pEntry, uint32_t nNewPos) {
  const uint32_t nPos = GetEntryPos(pEntry);
  if (nPos == TREELIST_ENTRY_NOTFOUND) return false;
  // Remembered as a pointer, because the positions between the old and the new place shift.
  TreeListEntry* pCur = GetCurEntry();
  std::unique_ptr<TreeListEntry> p = std::move(aEntries[nPos]);
  aEntries.erase(aEntries.begin() + static_cast<std::ptrdiff_t>(nPos));
  const uint32_t nAt = std::min(nNewPos, GetEntryCount());
  aEntries.insert(aEntries.begin() + static_cast<std::ptrdiff_t>(nAt), std::move(p));
  nCurEntry = GetEntryPos(pCur);
  // The anchor's position may now name another entry, so the next extension starts afresh.
  nAnchorEntry = TREELIST_ENTRY_NOTFOUND;
  Invalidate();
  return true;
}

// ---- Selection --------------------------------------------------------------------------------

void TreeListBox::SetSelectionMode(SelectionMode eMode) {
  aEngine.SetSelectionMode(eMode);
  if (eMode != SINGLE_SELECTION) return;
  // One entry at most: the first stays.
  TreeListEntry* pKeep = FirstSelected();
  for (auto& p : aEntries) p->bSelected = p.get() == pKeep;
  Invalidate();
}

// Leaves bSelectionChanged alone, which is why no handler is called. Only selecting in single
// selection clears the others and moves the cursor; in the other modes the cursor stays.
void TreeListBox::SelectEntry(TreeListEntry* pEntry, bool bSelect) {
  const uint32_t nPos = GetEntryPos(pEntry);
  if (nPos == TREELIST_ENTRY_NOTFOUND) return;
  if (bSelect && GetSelectionMode() == SINGLE_SELECTION) {
    for (uint32_t n = 0; n < GetEntryCount(); ++n)
      if (n != nPos && aEntries[n]->bSelected) {
        aEntries[n]->bSelected = false;
        InvalidateEntry(n);
      }
    SetCursor(nPos);
  }
  if (pEntry->bSelected == bSelect) return;
  pEntry->bSelected = bSelect;
  InvalidateEntry(nPos);
}

uint32_t TreeListBox::GetSelectionCount() const {
  return static_cast<uint32_t>(
      std::count_if(aEntries.begin(), aEntries.end(), [](const auto& p) { return p->bSelected; }));
}

TreeListEntry* TreeListBox::FirstSelected() const {
  for (const auto& p : aEntries)
    if (p->bSelected) return p.get();
  return nullptr;
}

// The entry passed in need not be selected itself, so one deselected inside a loop can still be
// stepped on from.
TreeListEntry* TreeListBox::NextSelected(const TreeListEntry* pEntry) const {
  const uint32_t nPos = GetEntryPos(pEntry);
  if (nPos == TREELIST_ENTRY_NOTFOUND) return nullptr;
  for (size_t n = nPos + size_t{1}; n < aEntries.size(); ++n)
    if (aEntries[n]->bSelected) return aEntries[n].get();
  return nullptr;
}

void TreeListBox::SetCursor(uint32_t nPos) {
  // No scrolling when the cursor stays put, even if its entry is out of sight.
  if (nPos == nCurEntry) return;
  nCurEntry = nPos;
  MakeVisible(GetEntry(nPos));
}

void TreeListBox::EndUserChange() {
  if (nUserChange > 0) --nUserChange;
  // Inner brackets and actions that changed no flag end here.
  if (nUserChange > 0 || !bSelectionChanged) return;
  // Cleared before the call, so that a bracket opened from within Select does not report the same
  // change again.
  bSelectionChanged = false;
  Select();
}

// ---- Editing ----------------------------------------------------------------------------------

bool TreeListBox::EditEntry(TreeListEntry* pEntry) {
  const uint32_t nPos = GetEntryPos(pEntry);
  if (nPos == TREELIST_ENTRY_NOTFOUND) return false;
  // A running edit is finished first, its text offered, as there is one edit field for the whole
  // list.
  if (pEditEntry) EndEditing(false);
  if (!EditingEntry(pEntry)) return false;
  // Made on the first edit and kept; between edits it is only hidden.
  if (!pEditField) pEditField.reset(new (std::nothrow) TreeListEditField(*this));
  if (!pEditField) return false;
  // Scrolls before the rectangle is taken, and before pEditEntry is set, because SetTopEntryPos
  // ends a running edit.
  MakeVisible(pEntry);
  const Rectangle aEntry = GetEntryRect(pEntry);
  // Starts 2 pixels left of the text and reaches the right edge of the row: without images in a
  // list 200 wide, x is 0 and the width 200.
  pEditField->SetPositionAndSize(
      Point(TextLeft() - 2, aEntry.Top()),
      Size(std::max<int32_t>(aEntry.GetWidth() - TextLeft() + 2, 8), aEntry.GetHeight()));
  pEditField->SetText(pEntry->aText);
  // The end lies far beyond the text, which selects all of it, so typing replaces it.
  pEditField->SetSelection(Selection{0, 0x7FFFFFFF});
  pEditEntry = pEntry;
  pEditField->Show();
  pEditField->GrabFocus();
  return true;
}

void TreeListBox::EndEditing(bool bCancel) {
  TreeListEntry* pEntry = pEditEntry;
  if (!pEntry || !pEditField) return;
  // Cleared first: the edit losing the focus below must not end it a second time.
  pEditEntry = nullptr;
  const String aText = pEditField->GetText();
  // Asked before Hide, which may take the focus away. The list takes the focus back only if the
  // edit had it, so a click into another window keeps it there.
  const bool bHadFocus = pEditField->HasFocus();
  pEditField->Hide();
  if (bHadFocus) GrabFocus();
  // EditedEntry may refuse the text. Should it remove the entry, SetEntryText no longer finds it
  // and does nothing.
  if (!bCancel && EditedEntry(pEntry, aText)) SetEntryText(pEntry, aText);
}

// ---- Hooks ------------------------------------------------------------------------------------

void TreeListBox::Select() { aSelectHdl.Call(this); }
void TreeListBox::DoubleClick() { aDoubleClickHdl.Call(this); }
void TreeListBox::EntriesScrolled() {}
// A list with TREELIST_DRAGOUT alone starts no drag by default; it needs an override that fills
// the drag server.
bool TreeListBox::StartDrag(TreeListEntry*) { return (nDragMode & TREELIST_DRAGWITHIN) != 0; }
bool TreeListBox::IsEntryMovable(const TreeListEntry*) { return true; }
bool TreeListBox::AllowMoveTo(const TreeListEntry*, const TreeListEntry*) { return true; }
bool TreeListBox::EditingEntry(TreeListEntry*) { return true; }
bool TreeListBox::EditedEntry(TreeListEntry*, const String&) { return true; }

// For a drag from elsewhere IsOwnDrag is false, so a list that wants such drops must override
// this, whatever its drag mode.
bool TreeListBox::QueryDropEntry(TreeListEntry* pEntry, DropEvent&) {
  return IsOwnDrag() && pEntry && pDragEntry && pEntry != pDragEntry &&
         IsEntryMovable(pDragEntry) && AllowMoveTo(pDragEntry, pEntry);
}

// ---- Painting ---------------------------------------------------------------------------------

void TreeListBox::Paint(const Rectangle& rRect) {
  const Font aOldFont = GetFont();
  const int32_t nListWidth =
      GetOutputSizePixel().Width() - (aScrollBar.IsVisible() ? nBarWidth : 0);
  const int32_t nFirst = std::max(rRect.Top(), 0) / nEntryHeight;
  const int32_t nLast = std::max(rRect.Bottom(), 0) / nEntryHeight;
  for (int32_t n = nFirst; n <= nLast; ++n) {
    const TreeListEntry* p = GetEntry(nTopEntry + static_cast<uint32_t>(n));
    const Rectangle aEntry(Point(0, n * nEntryHeight),
                           Size(std::max<int32_t>(nListWidth, 1), nEntryHeight));
    // Without a pen the fill has no outline, so neighbouring rows meet without lines.
    SetPen(Pen(Color(COL_BLACK), 0, PEN_NULL));
    SetFillBrush(Brush(Color(p && p->bSelected ? COL_HIGHLIGHT : COL_WINDOW), BRUSH_SOLID));
    DrawRect(aEntry);
    if (!p) continue;
    if (!p->aImage.IsEmpty()) {
      // Centred in the row: an image 10 high in a row of 18 starts 4 below its top.
      const int32_t nImageTop =
          aEntry.Top() + (nEntryHeight - p->aImage.GetSizePixel().Height()) / 2;
      ImageList::DrawImage(*this, Point(kLeft, nImageTop), p->aImage, 0);
    }
    // Each row starts from the saved font, so the highlight colour does not carry over to the next
    // one. Transparent text lets the row's fill show behind the letters.
    Font aEntryFont(aOldFont);
    aEntryFont.SetTransparent(true);
    if (p->bSelected) aEntryFont.SetColor(Color(COL_HIGHLIGHTTEXT));
    SetFont(aEntryFont);
    const int32_t nTextTop = aEntry.Top() + (nEntryHeight - GetTextSize(p->aText).Height()) / 2;
    DrawText(Point(TextLeft(), nTextTop), p->aText);
  }
  SetFont(aOldFont);
}

// ---- Input ------------------------------------------------------------------------------------

void TreeListBox::MouseButtonDown(const MouseEvent& rEvent) {
  if (pEditEntry) EndEditing(false);
  if (!HasFocus()) GrabFocus();
  // The second press of a double click does not reach the engine, so it changes no selection.
  if (rEvent.nClicks == 2 && (rEvent.nCode & MOUSE_LEFT)) {
    if (GetEntryAtPoint(rEvent.aPos)) DoubleClick();
    return;
  }
  // The bracket must enclose the engine call, which may deselect and select in several callbacks.
  BeginUserChange();
  aEngine.ButtonDown(rEvent);
  EndUserChange();
}

void TreeListBox::MouseButtonUp(const MouseEvent& rEvent) {
  BeginUserChange();
  aEngine.ButtonUp(rEvent);
  EndUserChange();
}

void TreeListBox::MouseMove(const MouseEvent& rEvent) {
  BeginUserChange();
  aEngine.MouseMove(rEvent);
  EndUserChange();
}

void TreeListBox::KeyInput(const KeyEvent& rEvent) {
  const uint16_t nKey = rEvent.aKeyCode.GetCode();
  const bool bShift = rEvent.aKeyCode.IsShift() && GetSelectionMode() != SINGLE_SELECTION;
  // The test for an empty list also guards nLast below, which would wrap around from 0.
  if (rEvent.aKeyCode.IsAlt() || rEvent.aKeyCode.IsCtrl() || aEntries.empty()) {
    Control::KeyInput(rEvent);
    return;
  }
  const uint32_t nLast = GetEntryCount() - 1;
  const uint32_t nCur = nCurEntry == TREELIST_ENTRY_NOTFOUND ? 0 : nCurEntry;
  // One row less than a page, so that a row of the old page stays in sight: with 10 visible, the
  // cursor goes from 5 to 14.
  const auto nPage = static_cast<uint32_t>(std::max<int32_t>(VisibleEntries() - 1, 1));
  uint32_t nTo;
  switch (nKey) {
    case KEY_DOWN:
      // With no cursor yet, the first press goes to the first entry instead of skipping it.
      nTo = nCurEntry == TREELIST_ENTRY_NOTFOUND ? 0 : std::min(nCur + 1, nLast);
      break;
    case KEY_UP: nTo = nCur > 0 ? nCur - 1 : 0; break;
    case KEY_HOME: nTo = 0; break;
    case KEY_END: nTo = nLast; break;
    case KEY_PAGEDOWN:
      nTo = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{nCur} + nPage, nLast));
      break;
    case KEY_PAGEUP: nTo = nCur > nPage ? nCur - nPage : 0; break;
    default: Control::KeyInput(rEvent); return;
  }
  MoveCursorTo(nTo, bShift);
}

// The range from anchor to cursor replaces the whole selection. From 3, Shift and Down three times
// select 3 to 6; Shift and Up then gives 3 to 5 and deselects 6. Without bExtend the anchor moves
// along, so the range is the one entry.
void TreeListBox::MoveCursorTo(uint32_t nPos, bool bExtend) {
  if (bExtend && nAnchorEntry == TREELIST_ENTRY_NOTFOUND)
    nAnchorEntry = nCurEntry == TREELIST_ENTRY_NOTFOUND ? nPos : nCurEntry;
  if (!bExtend) nAnchorEntry = nPos;
  BeginUserChange();
  const uint32_t nFrom = std::min(nAnchorEntry, nPos), nTo = std::max(nAnchorEntry, nPos);
  for (uint32_t n = 0; n < GetEntryCount(); ++n) {
    const bool bSelect = n >= nFrom && n <= nTo;
    if (aEntries[n]->bSelected == bSelect) continue;
    aEntries[n]->bSelected = bSelect;
    bSelectionChanged = true;
    InvalidateEntry(n);
  }
  // Done before the bracket ends, so that Select finds the cursor in its new place.
  SetCursor(nPos);
  EndUserChange();
}

void TreeListBox::Command(const CommandEvent& rEvent) {
  BeginUserChange();
  aEngine.Command(rEvent);
  EndUserChange();
  Control::Command(rEvent);
}

// ---- The selection engine's side --------------------------------------------------------------

void TreeListBox::CreateAnchor() {
  // Besides the position, the selection of this moment is kept, for SetCursorAtPoint to go back to
  // as the range changes.
  nAnchorEntry = nCurEntry;
  aAnchorBase.assign(aEntries.size(), false);
  for (size_t n = 0; n < aEntries.size(); ++n) aAnchorBase[n] = aEntries[n]->bSelected;
}

void TreeListBox::DestroyAnchor() { nAnchorEntry = TREELIST_ENTRY_NOTFOUND; }

void TreeListBox::SetCursorAtPoint(const Point& rPoint, bool bDontSelect) {
  if (aEntries.empty()) return;
  // A point above the window counts as row -1, so with top 5 the cursor goes to 4 and SetCursor
  // scrolls up by one; a point below scrolls down the same way. The clamp below keeps the cursor
  // on an entry.
  const int32_t nRows = rPoint.Y() >= 0 ? rPoint.Y() / nEntryHeight : -1;
  const int64_t nWanted = int64_t{nTopEntry} + nRows;
  const auto nPos = static_cast<uint32_t>(std::clamp<int64_t>(nWanted, 0, GetEntryCount() - 1));
  if (!bDontSelect) {
    // The kept selection is indexed by position, so it serves only while its size matches the
    // entries.
    const bool bRange =
        nAnchorEntry != TREELIST_ENTRY_NOTFOUND && aAnchorBase.size() == aEntries.size();
    const uint32_t nFrom = bRange ? std::min(nAnchorEntry, nPos) : nPos;
    const uint32_t nTo = bRange ? std::max(nAnchorEntry, nPos) : nPos;
    const bool bSingle = GetSelectionMode() == SINGLE_SELECTION;
    // Entries in the range are selected. Outside it they return to their state at the anchor: with
    // 0 selected and the anchor at 3, moving to 6 gives 0 and 3 to 6, and back to 4 gives 0, 3 and
    // 4. Without a range, single selection clears the others and the other modes leave them.
    for (uint32_t n = 0; n < GetEntryCount(); ++n) {
      bool bSelect = aEntries[n]->bSelected;
      if (n >= nFrom && n <= nTo)
        bSelect = true;
      else if (bRange)
        bSelect = aAnchorBase[n];
      else if (bSingle)
        bSelect = false;
      if (aEntries[n]->bSelected == bSelect) continue;
      aEntries[n]->bSelected = bSelect;
      bSelectionChanged = true;
      InvalidateEntry(n);
    }
  }
  SetCursor(nPos);
}

bool TreeListBox::IsSelectionAtPoint(const Point& rPoint) {
  return IsSelected(GetEntryAtPoint(rPoint));
}

void TreeListBox::DeselectAtPoint(const Point& rPoint) {
  TreeListEntry* p = GetEntryAtPoint(rPoint);
  if (!p || !p->bSelected) return;
  p->bSelected = false;
  bSelectionChanged = true;
  InvalidateEntry(GetEntryPos(p));
}

void TreeListBox::DeselectAll() {
  for (uint32_t n = 0; n < GetEntryCount(); ++n) {
    if (!aEntries[n]->bSelected) continue;
    aEntries[n]->bSelected = false;
    bSelectionChanged = true;
    InvalidateEntry(n);
  }
  // Without an anchor the next SetCursorAtPoint selects one entry, not a range.
  nAnchorEntry = TREELIST_ENTRY_NOTFOUND;
}

// ---- Drag and drop ----------------------------------------------------------------------------

void TreeListBox::SetDragDropMode(uint16_t nMode) {
  nDragMode = nMode;
  // A press held and moved either drags the entry or extends the selection.
  const bool bDrags = (nMode & (TREELIST_DRAGOUT | TREELIST_DRAGWITHIN)) != 0;
  aEngine.nFlags = bDrags ? SELENG_DRG_ENAB : SELENG_EXPANDONMOVE;
}

bool TreeListBox::IsOwnDrag() const { return pDragSource == this; }

TreeListEntry* TreeListBox::GetDragEntry() const { return IsOwnDrag() ? pDragEntry : nullptr; }

void TreeListBox::BeginDrag() {
  TreeListEntry* pEntry = GetEntryAtPoint(aEngine.GetLastEvent().aPos);
  if (!pEntry || !(nDragMode & (TREELIST_DRAGOUT | TREELIST_DRAGWITHIN)) || pDragSource) return;
  // Emptied before StartDrag, so the hook does not add to what an earlier drag left.
  DragServer::Clear();
  if (!StartDrag(pEntry)) return;
  // Set before ExecuteDrag, because QueryDrop and ExecuteDrop use it to tell this list's own drag
  // from others.
  pDragSource = this;
  pDragEntry = pEntry;
  ExecuteDrag(Pointer(kMovePointer), Pointer(kCopyPointer), DRAG_MOVEABLE | DRAG_COPYABLE);
  // The list may be gone only with its window; the source pointer is cleared by then.
  if (pDragSource == this) pDragSource = nullptr;
  pDragEntry = nullptr;
}

bool TreeListBox::QueryDrop(void* pDropEvent) {
  if (!pDropEvent) return false;
  auto& r = *static_cast<DropEvent*>(pDropEvent);
  // An own drag needs TREELIST_DRAGWITHIN, one from elsewhere TREELIST_DROPIN; neither stands in
  // for the other.
  if (IsOwnDrag() ? !(nDragMode & TREELIST_DRAGWITHIN) : !(nDragMode & TREELIST_DROPIN))
    return false;
  return QueryDropEntry(GetEntryAtPoint(Point(r.nX, r.nY)), r);
}

bool TreeListBox::ExecuteDrop(void* pDropEvent) {
  if (!pDropEvent || !IsOwnDrag() || !(nDragMode & TREELIST_DRAGWITHIN)) return false;
  auto& r = *static_cast<DropEvent*>(pDropEvent);
  TreeListEntry* pTarget = GetEntryAtPoint(Point(r.nX, r.nY));
  // Asked again for the point of the drop itself. An override that accepts a null target gets the
  // entry moved to the end, since its position is TREELIST_ENTRY_NOTFOUND and MoveEntry clamps
  // that.
  if (!QueryDropEntry(pTarget, r)) return false;
  return MoveEntry(pDragEntry, GetEntryPos(pTarget));
}
