/*
 * Shows the tables of a query design as child windows with join lines drawn between them, and lets
 * the user move, resize and drop tables. aJoinRegion holds the parts of the area no table window
 * covers; whatever changes the windows calls UpdateJoinRegion first, and InvalidateJoinLines then
 * repaints those parts. A drag starts in StartMove or StartResize, continues in MouseMove and ends
 * in MouseButtonUp, with pTracked, aTrackRect and aLastPos as its shared state. Until the button
 * is released only an outline moves; the window itself stays where it is.
 */
#include "views/querydesign/querytablearea.h"

#include <algorithm>
#include <memory>
#include <new>

#include "app/dragserver.h"
#include "app/messagedialog.h"
#include "app/mouseevent.h"
#include "app/pointer.h"
#include "app/sound.h"
#include "core/tbxbookmarks.h"
#include "core/tbxresid.h"
#include "foundation/resourcestring.h"
#include "kotlib/inetbookmark.h"
#include "kutils/url.h"
#include "tbelib.h"
#include "views/querydesign/querydesign.h"
#include "views/querydesign/querytablewindow.h"

namespace {

constexpr int32_t kGap = 17;
constexpr int32_t kNewSize = 120;
constexpr int32_t kLineOut = 14;
// Half the side of the square drawn at a join's end. The reach for a double click is larger, so a
// click just outside the square still counts.
constexpr int32_t kEndBox = 3;
constexpr int32_t kEndReach = 5;
constexpr uint16_t kJoinText = 15740;
constexpr uint16_t kSlotRunQuery = 12231;
constexpr uint16_t kSlotAddTable = 12232;

// The bounds are inclusive: an end at x = 100 accepts 95 to 105.
bool Near(const Point& rEnd, const Point& rPos) {
  return rPos.X() >= rEnd.X() - kEndReach && rPos.X() <= rEnd.X() + kEndReach &&
         rPos.Y() >= rEnd.Y() - kEndReach && rPos.Y() <= rEnd.Y() + kEndReach;
}

// The free rectangle less the window's: up to four pieces (above, right, below, left).
void CutOut(const Rectangle& rFree, const Rectangle& rWindow, std::vector<Rectangle>& rOut) {
  const Rectangle aOver = rFree.GetIntersection(rWindow);
  if (aOver.IsEmpty()) {
    rOut.push_back(rFree);
    return;
  }
  // Edges are inclusive, hence the steps of one. A window at 20,20 to 59,59 in a free 0,0 to 99,99
  // leaves 0,0 to 99,19 above, 60,20 to 99,59 right, 0,60 to 99,99 below and 0,20 to 19,59 left.
  // The pieces never overlap, and a window covering everything leaves none.
  if (aOver.Top() > rFree.Top())
    rOut.emplace_back(rFree.Left(), rFree.Top(), rFree.Right(), aOver.Top() - 1);
  if (aOver.Right() < rFree.Right())
    rOut.emplace_back(aOver.Right() + 1, aOver.Top(), rFree.Right(), aOver.Bottom());
  if (aOver.Bottom() < rFree.Bottom())
    rOut.emplace_back(rFree.Left(), aOver.Bottom() + 1, rFree.Right(), rFree.Bottom());
  if (aOver.Left() > rFree.Left())
    rOut.emplace_back(rFree.Left(), aOver.Top(), aOver.Left() - 1, aOver.Bottom());
}

}  // namespace

QueryTableArea::QueryTableArea(Window* pParentWindow, QueryDesign& rNewDesign)
    : Window(pParentWindow, WB_CLIPCHILDREN), QueryAreaModel(rNewDesign) {
  SetBackgroundBrush(Brush(Color(COL_BUTTONFACE), BRUSH_SOLID));
}

// Runs while this is still a whole QueryTableArea; the base class destructors follow.
QueryTableArea::~QueryTableArea() { ClearTables(); }

QueryTableWindow& QueryTableArea::GetTableWindow(size_t n) const {
  // The cast relies on every table in the model being a QueryTableWindow, which is what
  // AddTableWindow appends. A table of another type would break it.
  return static_cast<QueryTableWindow&>(GetTable(n));
}

Rectangle QueryTableArea::WindowRect(const QueryTableModel& rTable) const {
  const auto& rWindow = static_cast<const QueryTableWindow&>(rTable);
  return Rectangle(rWindow.GetPosition(), rWindow.GetSize());
}

QueryTableWindow* QueryTableArea::AddTableWindow(const String& rQualifier, const String& rTableName,
                                                 const String& rAlias) {
  String aAlias;
  uint32_t nNumber = 0;
  ChooseAlias(rAlias, rTableName, aAlias, nNumber);
  // Starting from 0 puts the first window at x = 17; if the rightmost window ends at 136, the next
  // starts at 153.
  int32_t nRightmost = 0;
  for (size_t n = 0; n < GetTableCount(); ++n)
    nRightmost = std::max(nRightmost, WindowRect(GetTable(n)).Right());
  std::unique_ptr<QueryTableWindow> pWindow(
      new (std::nothrow) QueryTableWindow(*this, rQualifier, rTableName, aAlias, nNumber));
  if (!pWindow) return nullptr;
  // An unknown table is reported but still gets its window.
  if (rDesign.LoadFields(*pWindow) == QueryTableModel::FieldSource::Unknown)
    rDesign.ShowMessage(QDESIGN_MSG_UNKNOWN_TABLE, QueryMessageKind::Info, rTableName);
  pWindow->ShowFields();
  pWindow->SetPositionAndSize(Point(nRightmost + kGap, kGap), Size(kNewSize, kNewSize));
  // Taken before the move below, which leaves pWindow empty.
  QueryTableWindow* p = pWindow.get();
  AppendTable(std::move(pWindow));
  p->Show();
  p->Activate();
  UpdateJoinRegion();
  QueryDesign::InvalidateSlot(kSlotRunQuery);
  QueryDesign::InvalidateSlot(kSlotAddTable);
  return p;
}

bool QueryTableArea::RemoveTableWindow(const String& rAlias) {
  bool bJoins = false;
  // The table leaves the model here and belongs to this function. A null result means that nothing
  // was taken, and the grid's fields are left alone.
  std::unique_ptr<QueryTableModel> pTable = TakeTable(rAlias, bJoins);
  if (!pTable) {
    QueryDesign::InvalidateSlot(kSlotRunQuery);
    return false;
  }
  // Destroyed now and not at the end of the function, so that the window is gone before the lines
  // are repainted and another window is activated.
  pTable.reset();
  UpdateJoinRegion();
  if (bJoins) InvalidateJoinLines();
  if (GetTableCount() > 0) ActivateTableWindow(GetTableWindow(0));
  rDesign.RemoveTableFields(rAlias);
  QueryDesign::InvalidateSlot(kSlotRunQuery);
  return true;
}

void QueryTableArea::Clear() {
  // With updating off, the windows do not disappear one by one on the screen. The tracked pointer
  // is dropped before the tables go, which also makes MouseMove and MouseButtonUp ignore the rest
  // of a drag.
  SetUpdateMode(false);
  pTracked = nullptr;
  ClearTables();
  rDesign.NotifyModified();
  SetUpdateMode(true);
  UpdateJoinRegion();
  Invalidate();
  QueryDesign::InvalidateSlot(kSlotRunQuery);
}

void QueryTableArea::ActivateTableWindow(QueryTableWindow& rWindow) {
  if (!rWindow.IsActive()) {
    rWindow.ToTop(false);
    rWindow.SetActive(true);
  }
  // Runs even if the window was active already, so that no other window stays active beside it.
  for (size_t n = 0; n < GetTableCount(); ++n) {
    QueryTableWindow& r = GetTableWindow(n);
    if (&r != &rWindow && r.IsActive()) r.SetActive(false);
  }
}

// Points 0 and 3 touch the windows, and Paint and MouseButtonDown rely on that; 1 and 2 lie 14
// pixels out. With the from window at x 17 to 136 and the to window at 153 to 272, the centres are
// 76 and 212, so the line leaves the to window on its left: x runs 153, 139, 150, 136. Equal
// centres take this branch too.
std::array<Point, 4> QueryTableArea::GetJoinPolyline(const QueryConnection& rJoin) const {
  const auto& rTo = static_cast<const QueryTableWindow&>(*rJoin.pToWindow);
  const auto& rFrom = static_cast<const QueryTableWindow&>(*rJoin.pFromWindow);
  const int32_t yTo = rTo.GetEntryY(rJoin.nToPosition);
  const int32_t yFrom = rFrom.GetEntryY(rJoin.nFromPosition);
  const Rectangle aTo = WindowRect(rTo);
  const Rectangle aFrom = WindowRect(rFrom);
  auto Centre = [](const Rectangle& r) {
    return r.IsEmpty() ? r.Left() : (r.Left() + r.Right()) / 2;
  };
  if (Centre(aFrom) > Centre(aTo))
    return {Point(aTo.Right(), yTo), Point(aTo.Right() + kLineOut, yTo),
            Point(aFrom.Left() - kLineOut, yFrom), Point(aFrom.Left(), yFrom)};
  return {Point(aTo.Left(), yTo), Point(aTo.Left() - kLineOut, yTo),
          Point(aFrom.Right() + kLineOut, yFrom), Point(aFrom.Right(), yFrom)};
}

void QueryTableArea::Paint(const Rectangle&) {
  Push();
  // Push and Pop keep the pen and brush set here from staying behind; the null brush leaves the
  // end squares hollow.
  SetPen(Pen(Color(COL_BLACK), 1, PEN_SOLID));
  SetFillBrush(Brush(BRUSH_NULL));
  for (const QueryConnection& r : GetJoins()) {
    const std::array<Point, 4> a = GetJoinPolyline(r);
    for (const Point& rEnd : {a[0], a[3]})
      DrawRect(Rectangle(rEnd.X() - kEndBox, rEnd.Y() - kEndBox, rEnd.X() + kEndBox,
                         rEnd.Y() + kEndBox));
    for (size_t n = 0; n + 1 < a.size(); ++n) DrawLine(a[n], a[n + 1]);
  }
  Pop();
}

void QueryTableArea::InvalidateJoinLines() {
  for (const Rectangle& r : aJoinRegion) InvalidateRect(r);
}

void QueryTableArea::UpdateJoinRegion() {
  const Size aSize = GetOutputSizePixel();
  // Starts as the whole output area, and each window is cut out of every piece left by the windows
  // before it.
  std::vector<Rectangle> aFree{Rectangle(Point(0, 0), aSize)};
  for (size_t n = 0; n < GetTableCount(); ++n) {
    std::vector<Rectangle> aNext;
    for (const Rectangle& r : aFree) CutOut(r, WindowRect(GetTable(n)), aNext);
    aFree = std::move(aNext);
  }
  aJoinRegion = std::move(aFree);
}

void QueryTableArea::Resize() { UpdateJoinRegion(); }

void QueryTableArea::ScrollWindows(int32_t nDelta, bool bHorizontal) {
  // Hidden meanwhile, so that the windows are not seen moving one after another. A positive delta
  // moves them left or up.
  Hide();
  for (size_t n = 0; n < GetTableCount(); ++n) {
    QueryTableWindow& r = GetTableWindow(n);
    const Point a = r.GetPosition();
    r.SetPosition(bHorizontal ? Point(a.X() - nDelta, a.Y()) : Point(a.X(), a.Y() - nDelta));
  }
  UpdateJoinRegion();
  InvalidateJoinLines();
  Show();
}

void QueryTableArea::DrawTrackingRect() {
  Push();
  // With this raster operation, drawing the same rectangle a second time restores the pixels
  // beneath. Every drawing therefore needs a second one with aTrackRect unchanged in between.
  SetRasterOp(ROP_NOTXOR);
  SetPen(Pen(Color(COL_BLACK), 1, PEN_SOLID));
  SetFillBrush(Brush(BRUSH_NULL));
  DrawRect(aTrackRect);
  Pop();
}

void QueryTableArea::StartMove(QueryTableWindow& rWindow, const Point& rPos) {
  // No border bits means a move.
  StartResize(rWindow, 0, rPos);
}

void QueryTableArea::StartResize(QueryTableWindow& rWindow, uint16_t nBorderBits,
                                 const Point& rPos) {
  pTracked = &rWindow;
  bSizing = nBorderBits != 0;
  nTrackBits = nBorderBits;
  aTrackRect = WindowRect(rWindow);
  aLastPos = rPos;
  // With the mouse captured, movement and the button's release arrive here even when the pointer
  // is over a table window or outside the area.
  CaptureMouse();
  DrawTrackingRect();
}

void QueryTableArea::MouseMove(const MouseEvent& rEvent) {
  if (!pTracked) return;
  const int32_t dx = rEvent.aPos.X() - aLastPos.X();
  const int32_t dy = rEvent.aPos.Y() - aLastPos.Y();
  aLastPos = rEvent.aPos;
  // Erases the outline at its old place; this has to happen before aTrackRect changes.
  DrawTrackingRect();
  if (!bSizing) {
    aTrackRect.Move(dx, dy);
  } else {
    // An edge follows the mouse but stops one pixel short of the opposite edge.
    Rectangle& r = aTrackRect;
    // Bits 1, 2, 4 and 8 stand for the top, bottom, left and right edges. A corner combines two: 5
    // moves top and left together.
    if (nTrackBits & 1) r.Top() = std::min(r.Top() + dy, r.Bottom());
    if (nTrackBits & 2) r.Bottom() = std::max(r.Bottom() + dy, r.Top());
    if (nTrackBits & 4) r.Left() = std::min(r.Left() + dx, r.Right());
    if (nTrackBits & 8) r.Right() = std::max(r.Right() + dx, r.Left());
  }
  DrawTrackingRect();
}

String QueryTableArea::DescribeJoin(const QueryConnection& rJoin) const {
  const ResourceString aPattern{TbxResId(kJoinText)};
  const String* aValues[] = {&rJoin.pFromWindow->GetAlias(), &rJoin.aFromField,
                             &rJoin.pToWindow->GetAlias(), &rJoin.aToField};
  // One pass, so that a name holding "#2" stays as it is.
  String aText;
  // "#1" to "#4" stand for the from alias, from field, to alias and to field; the extra step of n
  // skips the digit. Any other "#", including one at the very end, is copied.
  for (uint16_t n = 0; n < aPattern.Len(); ++n) {
    const char c = aPattern.GetChar(n);
    const char cNext = n + 1 < aPattern.Len() ? aPattern.GetChar(static_cast<uint16_t>(n + 1)) : 0;
    if (c == '#' && cNext >= '1' && cNext <= '4') {
      aText += *aValues[cNext - '1'];
      ++n;
    } else {
      aText += c;
    }
  }
  return aText;
}

void QueryTableArea::MouseButtonDown(const MouseEvent& rEvent) {
  // Only a double click asks for a join's description, and only near one of the line's two ends.
  if (rEvent.nClicks != 2) return;
  for (const QueryConnection& r : GetJoins()) {
    const std::array<Point, 4> a = GetJoinPolyline(r);
    if (!Near(a[0], rEvent.aPos) && !Near(a[3], rEvent.aPos)) continue;
    InfoMessageDialog(this, DescribeJoin(r)).Execute();
    // Where ends of several joins lie close together, the first in the list is the one described.
    return;
  }
}

namespace {

constexpr const char* kTableMark = "Table:";

// The first dragged item that is a bookmark; false when none is.
bool DraggedBookmark(InetBookmark& rBookmark) {
  for (uint16_t n = 0; n < DragServer::GetItemCount(); ++n)
    if (rBookmark.PasteDragServer(n)) return true;
  return false;
}

}  // namespace

bool QueryTableArea::QueryDrop(void* pDropEvent) {
  const auto& rEvent = *static_cast<DropEvent*>(pDropEvent);
  TbeConnection* pConnection = rDesign.GetConnection();
  InetBookmark aBookmark;
  // A connection that cannot join accepts a table only while the area is empty. Whether the
  // bookmark names a usable table is left to ExecuteDrop.
  return pConnection && (pConnection->HasCapability(TBE_CAN_JOIN) || GetTableCount() == 0) &&
         rEvent.nAction != DROP_MOVE && DraggedBookmark(aBookmark);
}

bool QueryTableArea::ExecuteDrop(void*) {
  InetBookmark aBookmark;
  if (!DraggedBookmark(aBookmark)) return false;
  TbeConnection* pConnection = rDesign.GetConnection();
  // Tested again here, so the drop does not depend on an earlier answer from QueryDrop.
  if (!pConnection || (!pConnection->HasCapability(TBE_CAN_JOIN) && GetTableCount() > 0)) {
    Sound::Beep(SOUND_WARNING);
    return false;
  }
  // Only a table of the document's own database: a query's mark, or a table of another
  // database, names no table here.
  const Url aUrl(aBookmark.GetUrl());
  const String& rMark = aUrl.GetMark();
  const String aFile = rDesign.GetDatabaseFile();
  // "Table:Orders" passes and leaves "Orders" as the name; "Table:" alone has just 6 characters
  // and fails.
  const bool bOwnTable = rMark.Len() > 6 && String(rMark, 0, 6) == kTableMark && !aFile.IsEmpty() &&
                         TbxBookmarks::IsSameUrl(Url(aUrl.GetProtocol(), aUrl.GetPath()),
                                                 TbxBookmarks::GetDatabaseUrl(aFile));
  const String aName(rMark, 6);
  // The database is asked only once the mark has proved to be a table of this document's own.
  if (!bOwnTable ||
      !pConnection->FindTable(std::string(aName.GetStr(), aName.Len()), std::string())) {
    Sound::Beep(SOUND_WARNING);
    return false;
  }
  // The name goes in whole, without a qualifier; QueryStatementWriter splits it at its dots. The
  // empty alias leaves the choice to ChooseAlias.
  return AddTableWindow(String(), aName, String()) != nullptr;
}

void QueryTableArea::MouseButtonUp(const MouseEvent&) {
  if (!pTracked) return;
  ReleaseMouse();
  // Erases the last outline before the window moves underneath it.
  DrawTrackingRect();
  // A window dropped beyond the left or top edge is brought back to 0: a left of -30 becomes 0,
  // while a resized window keeps the outline's full size.
  const Point aPos(std::max<int32_t>(aTrackRect.Left(), 0), std::max<int32_t>(aTrackRect.Top(), 0));
  if (bSizing) {
    pTracked->SetPointer(Pointer());
    pTracked->SetPositionAndSize(aPos, aTrackRect.GetSize());
  } else {
    pTracked->SetPosition(aPos);
  }
  // Ends the drag; later mouse movement is ignored until another one starts.
  pTracked = nullptr;
  UpdateJoinRegion();
  InvalidateJoinLines();
}
