/*
 * Shows one table of the design as a child of the table area and turns mouse input on its parts
 * into calls on that area. A press on the title, the list or the border first activates the
 * window; title and border then pass the press on in area coordinates, and the area does the
 * tracking. ShowFields inserts the entries in the model's order, so an entry's position in the
 * list is also its field's position in the model, and DescribeField relies on that. A dragged
 * field travels as a block with the window's reference, which the area of the receiving list
 * resolves before a join is made.
 */
#include "views/querydesign/querytablewindow.h"

#include <algorithm>

#include "app/dragserver.h"
#include "app/mouseevent.h"
#include "app/pointer.h"
#include "views/querydesign/querydesign.h"
#include "views/querydesign/querytablearea.h"
#include "views/querydesign/tbxtabdraginfo.h"

namespace {

constexpr uint32_t kHelpId = 12156;
constexpr uint16_t kTitleWeight = 5;
constexpr uint16_t kActiveWeight = 8;
// Fields may be dragged out, dropped in and dropped within the list.
constexpr uint16_t kDragModes = TREELIST_DRAGOUT | TREELIST_DROPIN | TREELIST_DRAGWITHIN;

}  // namespace

// ---- Title line ------------------------------------------------------------------------------

QueryTableTitle::QueryTableTitle(QueryTableWindow& rNewOwner)
    : Control(&rNewOwner, 0), rOwner(rNewOwner) {
  SetBackgroundBrush(Brush(Color(COL_BUTTONFACE), BRUSH_SOLID));
}

// Half the spare width goes on each side: in a title of 100 pixels a text of 40 starts at 30. A
// text of 140 starts at -20 and loses both its ends.
void QueryTableTitle::Paint(const Rectangle&) {
  const String& rAlias = rOwner.GetAlias();
  const int32_t nTextWidth = GetTextSize(rAlias).Width();
  DrawText(Point((GetOutputSizePixel().Width() - nTextWidth) / 2, 0), rAlias);
}

// The centred text shifts with the width, so the whole line is redrawn.
void QueryTableTitle::Resize() { Invalidate(); }

// The press arrives in the title's pixels. Adding the positions of the title and of the window
// gives the area's, which stay meaningful while the window itself moves.
void QueryTableTitle::MouseButtonDown(const MouseEvent& rEvent) {
  rOwner.Activate();
  const Point aPos = rOwner.GetPosition();
  const Point aTitle = GetPosition();
  rOwner.GetArea().StartMove(rOwner, Point(aPos.X() + aTitle.X() + rEvent.aPos.X(),
                                           aPos.Y() + aTitle.Y() + rEvent.aPos.Y()));
}

// ---- Field list ------------------------------------------------------------------------------

TableFieldListBox::TableFieldListBox(QueryTableWindow& rNewOwner)
    : TreeListBox(&rNewOwner, WB_BORDER), rOwner(rNewOwner) {
  SetDragDropMode(kDragModes);
  // The drag mode only says what the list answers; the window must also take drops at all.
  EnableDrop(true);
}

void TableFieldListBox::MouseButtonDown(const MouseEvent& rEvent) {
  rOwner.Activate();
  TreeListBox::MouseButtonDown(rEvent);
}

// Without a valid position DescribeField returns false and nothing is inserted; the base class
// gets the double click in either case.
void TableFieldListBox::DoubleClick() {
  TbxTabDragInfo aInfo;
  if (rOwner.DescribeField(static_cast<int32_t>(GetEntryPos(GetCurEntry())), aInfo))
    rOwner.GetArea().GetDesign().InsertField(true, true, aInfo);
  TreeListBox::DoubleClick();
}

// Join lines end at the height of their entries, which GetEntryY takes from the scrolled list, so
// scrolling moves them.
void TableFieldListBox::EntriesScrolled() {
  if (rOwner.GetArea().HasJoins(rOwner)) rOwner.GetArea().InvalidateJoinLines();
}

bool TableFieldListBox::StartDrag(TreeListEntry* pEntry) {
  TbxTabDragInfo aInfo;
  TbxTabDragInfo::Block aBlock;
  // A name too long for its slot would arrive cut, naming another field: no drag.
  if (!rOwner.DescribeField(static_cast<int32_t>(GetEntryPos(pEntry)), aInfo) ||
      !aInfo.WriteBlock(rOwner.GetReference(), aBlock))
    return false;
  // The item is opened only once the block is complete, so a refused field puts nothing on the
  // drag server.
  DragServer::NewItem();
  return DragServer::AddData(aBlock.data(), static_cast<uint32_t>(aBlock.size()), TbxTabDragInfo::Format());
}

// Only the presence of the format is tested here; the block's size and contents are checked in
// ExecuteDrop.
bool TableFieldListBox::QueryDropEntry(TreeListEntry* pEntry, DropEvent&) {
  // The "*" entry joins nothing.
  return pEntry && pEntry != First() && DragServer::GetItemCount() > 0 &&
         DragServer::HasFormat(0, TbxTabDragInfo::Format());
}

bool TableFieldListBox::ExecuteDrop(void* pDropEvent) {
  const auto& rEvent = *static_cast<DropEvent*>(pDropEvent);
  TreeListEntry* pEntry = GetEntryAtPoint(Point(rEvent.nX, rEvent.nY));
  if (!pEntry || pEntry == First() || DragServer::GetItemCount() == 0) return false;
  TbxTabDragInfo::Block aBlock;
  const uint32_t nLen = DragServer::GetDataLength(0, TbxTabDragInfo::Format());
  // The length must match before the copy, since aBlock has room for exactly one block.
  if (nLen != aBlock.size() || !DragServer::GetData(0, aBlock.data(), nLen, TbxTabDragInfo::Format()))
    return false;
  TbxTabDragInfo aFrom;
  TbxTabDragInfo aTo;
  // The join runs from the dragged field to the entry dropped on. Both must be described, or no
  // join is added.
  if (rOwner.GetArea().ReadDroppedField(aBlock.data(), aBlock.size(), aFrom) &&
      rOwner.DescribeField(static_cast<int32_t>(GetEntryPos(pEntry)), aTo))
    rOwner.GetArea().AddJoin(QueryConnection::Between(aFrom, aTo));
  // The drag is not taken: the field stays where it was.
  return false;
}

// ---- Window ----------------------------------------------------------------------------------

QueryTableWindow::QueryTableWindow(QueryTableArea& rNewArea, const String& rQualifier,
                                   const String& rTableName, const String& rAlias,
                                   uint32_t nTableNumber)
    : Window(&rNewArea, WB_BORDER),
      QueryTableModel(rQualifier, rTableName, rAlias, nTableNumber),
      rArea(rNewArea),
      aTitle(*this),
      aList(*this),
      aClose(this, 0) {
  SetHelpId(kHelpId);
  SetBackgroundBrush(Brush(Color(COL_BUTTONFACE), BRUSH_SOLID));
  aClose.SetText("x");
  aClose.SetClickHdl(Link::Create<&QueryTableWindow::CloseHdl>(this));
  // Title and list start with the same font; later SetActive changes the weight of the title
  // alone.
  Font aListFont = aList.GetFont();
  aListFont.SetWeight(kTitleWeight);
  aList.SetFont(aListFont);
  aTitle.SetFont(aListFont);
}

QueryTableWindow::~QueryTableWindow() = default;

// The list is emptied first, so a second call does not double the entries. Call it after the
// model's fields have changed, as the list does not follow them by itself.
void QueryTableWindow::ShowFields() {
  aList.Clear();
  for (const Field& r : GetFields()) static_cast<void>(aList.InsertEntry(r.aText));
  aTitle.Show();
  aList.Show();
  aClose.Show();
}

// Take a window at y 17, its list at 20 with height 80, and entries 16 high. An entry whose top is
// at 32 has its middle at 40 and gives 17 + 60 = 77. One scrolled up to -32 has its middle at -24
// and gives 17 + 12 = 29, whatever the distance. One at 96 is held at the list's bottom and gives
// 17 + 100 = 117.
int32_t QueryTableWindow::GetEntryY(int32_t nPosition) const {
  const TreeListEntry* pEntry =
      nPosition < 0 ? nullptr : aList.GetEntry(static_cast<uint32_t>(nPosition));
  if (!pEntry) return 0;
  const int32_t nMid = aList.GetEntryRect(pEntry).Top() + aList.GetEntryHeight() / 2;
  const int32_t nListTop = aList.GetPosition().Y();
  const int32_t nAt = nMid < 0 ? nListTop - aList.GetEntryHeight() / 2
                               : std::min(nListTop + nMid, nListTop + aList.GetSize().Height());
  return GetPosition().Y() + nAt;
}

// Changes this window's flag and title only. To make a window the active one, use Activate, which
// goes through the area.
void QueryTableWindow::SetActive(bool bOn) {
  bActive = bOn;
  Font aTitleFont = aTitle.GetFont();
  aTitleFont.SetWeight(bOn ? kActiveWeight : kTitleWeight);
  aTitle.SetFont(aTitleFont);
  aTitle.Invalidate();
}

void QueryTableWindow::Activate() {
  rArea.ActivateTableWindow(*this);
  aList.GrabFocus();
}

// The position is in the window's own pixels, and bits add up at corners. At a size of 120 by 120,
// x 0 to 2 is left and x from 118 on is right, so (1, 1) gives 5 and (119, 60) gives 8.
uint16_t QueryTableWindow::GetBorderBits(const Point& rPos) const {
  const Size aSize = GetSize();
  uint16_t n = 0;
  if (rPos.X() < 3) n |= 4;
  if (rPos.Y() < 3) n |= 1;
  if (rPos.X() > aSize.Width() - 3) n |= 8;
  if (rPos.Y() > aSize.Height() - 3) n |= 2;
  return n;
}

void QueryTableWindow::MouseMove(const MouseEvent& rEvent) {
  uint16_t nPointer = POINTER_ARROW;
  // Opposite corners are sized along the same diagonal and share a pointer. Combinations not
  // listed, possible in a very small window, keep the arrow.
  switch (GetBorderBits(rEvent.aPos)) {
    case 1:
    case 2: nPointer = 7; break;
    case 4:
    case 8: nPointer = 6; break;
    case 1 | 4:
    case 2 | 8: nPointer = 9; break;
    case 2 | 4:
    case 1 | 8: nPointer = 8; break;
    default: break;
  }
  SetPointer(Pointer(nPointer));
}

void QueryTableWindow::MouseButtonDown(const MouseEvent& rEvent) {
  const uint16_t nBits = GetBorderBits(rEvent.aPos);
  // Inside the border the press is ignored and does not even activate the window.
  if (nBits == 0) return;
  Activate();
  const Point aPos = GetPosition();
  rArea.StartResize(*this, nBits, Point(aPos.X() + rEvent.aPos.X(), aPos.Y() + rEvent.aPos.Y()));
}

void QueryTableWindow::Resize() {
  const Size aSize = GetOutputSizePixel();
  // The children leave a strip of two pixels along each side, where the mouse reaches this window
  // and can size it. With h 20 and an output size of 120 by 120, the button covers 2 to 21, the
  // title starts at x 22 with width 96, and the list at y 22 with height 96.
  const int32_t h = GetTextSize("j").Height() + 4;
  aClose.SetPositionAndSize(Point(2, 2), Size(h, h));
  aTitle.SetPositionAndSize(Point(h + 2, 2), Size(aSize.Width() - h - 4, h));
  aList.SetPositionAndSize(Point(2, h + 2), Size(aSize.Width() - 4, aSize.Height() - h - 4));
}

// The alias is passed as a copy because GetAlias refers to a member of the window that the call
// deletes.
int32_t QueryTableWindow::CloseHdl(Button*) {
  // The area deletes this window: nothing of it may be touched afterwards.
  static_cast<void>(rArea.RemoveTableWindow(String(GetAlias())));
  return 0;
}
