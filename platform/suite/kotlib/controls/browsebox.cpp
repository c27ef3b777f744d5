/*
 * Lays out a grid with a title line, a data window and scroll bars, and maps between rows, columns
 * and pixels. Size, font and column changes recompute the metrics and clamp the first row and
 * column before the bars are updated. Dispatch turns user commands into cursor moves, scrolling or
 * selection; MoveCursor asks for permission, moves the cursor and scrolls it into view. Selection
 * changes are bracketed by BeginSelectionChange and EndSelectionChange, so that nested changes are
 * reported once. Derived classes supply the contents and react through the virtual hooks near the
 * end.
 */
#include "kotlib/controls/browsebox.h"

#include <algorithm>
#include <limits>

#include "app/sound.h"
#include "foundation/brush.h"

namespace {

constexpr int32_t kHeaderExtra = 4;    // the title line: the text height and this
constexpr int32_t kRowExtra = 2;       // a row by the data font: the text height and this
constexpr uint16_t kNoDataColumn = 0;  // the cursor's column off every data column

void BeepRefusal() { Sound::Beep(0); }

}  // namespace

BrowseBox::BrowseBox(Window* pParentWindow, uint16_t nWinStyle, uint16_t nNewMode)
    : Control(pParentWindow, static_cast<uint16_t>(nWinStyle | WB_CLIPCHILDREN)),
      aDataWindow(*this),
      aVScroll(this, WB_VSCROLL),
      aHScroll(this, WB_HSCROLL),
      aCorner(this, 0),
      aEngine(this, this) {
  InitBox(nNewMode);
}

BrowseBox::BrowseBox(Window* pParentWindow, const ResourceId& rResId, uint16_t nNewMode)
    : Control(pParentWindow, rResId),
      aDataWindow(*this),
      aVScroll(this, WB_VSCROLL),
      aHScroll(this, WB_HSCROLL),
      aCorner(this, 0),
      aEngine(this, this) {
  InitBox(nNewMode);
}

// Tracking and the selection engine are stopped here, while the child windows and the other
// members still exist.
BrowseBox::~BrowseBox() {
  if (bResizing) EndTracking(0x0001);
  aEngine.Reset();
}

void BrowseBox::InitBox(uint16_t nNewMode) {
  nMode = nNewMode;
  SetBackgroundBrush(Brush(Color(COL_BUTTONFACE), BRUSH_SOLID));
  // The bars come made at the system's thickness; the layout keeps it.
  nVBarWidth = aVScroll.GetSize().Width();
  nHBarHeight = aHScroll.GetSize().Height();
  aVScroll.SetScrollHdl(Link::Create<&BrowseBox::VScrollHdl>(this));
  aHScroll.SetScrollHdl(Link::Create<&BrowseBox::HScrollHdl>(this));
  aEngine.nFlags = SELENG_EXPANDONMOVE | SELENG_DRG_ENAB;
  aEngine.SetSelectionMode((nMode & BROWSE_MULTISELECTION) ? MULTIPLE_SELECTION : SINGLE_SELECTION);
  RefreshMetrics();
  // No hooks here: this runs inside the constructor, where a virtual call would not reach the
  // derived class.
  Layout(false);
  aDataWindow.Show();
  aVScroll.Show();
  aHScroll.Show();
  aCorner.Show();
}

// ---- Layout ---------------------------------------------------------------------------------

bool BrowseBox::RefreshMetrics() {
  // Only the height matters, so an empty string is measured. The title line uses the font of the
  // box, the rows that of the data window.
  const int32_t nHeader = LogicToPixel(GetTextSize(String())).Height() + kHeaderExtra;
  const int32_t nFontRow =
      aDataWindow.LogicToPixel(aDataWindow.GetTextSize(String())).Height() + kRowExtra;
  // A height set by SetDataRowHeight wins over the font. Either way the result is at least 1,
  // which the divisions by nRowHeight rely on.
  const int32_t nRow = nDataRowHeight > 0 ? nDataRowHeight : std::max<int32_t>(nFontRow, 1);
  // False tells the caller that the heights are unchanged and that a new layout for their sake is
  // not needed.
  if (nHeader == nHeaderHeight && nRow == nRowHeight) return false;
  nHeaderHeight = nHeader;
  nRowHeight = nRow;
  return true;
}

// Places the child windows, then brings the scroll positions into range. With a box of 300 by 200,
// bars 16 thick and a title line of 20, the data window gets 284 by 164. With bHooks set,
// PrepareRows is called if more rows fit than before.
void BrowseBox::Layout(bool bHooks) {
  const Size aOut = GetOutputSizePixel();
  const int32_t nW = aOut.Width(), nH = aOut.Height();
  const int32_t nDataW = std::max<int32_t>(0, nW - nVBarWidth);
  const int32_t nDataH = std::max<int32_t>(0, nH - nHeaderHeight - nHBarHeight);
  aDataWindow.SetPositionAndSize(Point(0, nHeaderHeight), Size(nDataW, nDataH));
  aVScroll.SetPositionAndSize(Point(nDataW, nHeaderHeight), Size(nVBarWidth, nDataH));
  // The control area takes its width from the left of the horizontal bar; capping it at the data
  // width keeps the bar from getting a negative width.
  const int32_t nBarX = std::min(nControlAreaWidth, nDataW);
  aHScroll.SetPositionAndSize(Point(nBarX, nH - nHBarHeight), Size(nDataW - nBarX, nHBarHeight));
  aCorner.SetPositionAndSize(Point(nDataW, nH - nHBarHeight), Size(nVBarWidth, nHBarHeight));
  aEngine.aArea = Rectangle(Point(0, nHeaderHeight), Size(nDataW, nDataH));

  // A larger window lowers the greatest allowed top row, so the old positions are clamped before
  // the bars show them.
  nTopRow = std::clamp(nTopRow, 0, MaxTopRow());
  nFirstColumn = std::min(nFirstColumn, MaxFirstColumn());
  UpdateVScroll();
  UpdateHScroll();
  const int32_t nShown = ShownRows();
  if (bHooks && nShown > nShownRows) {
    // Noted before the hook, so that a layout started from within PrepareRows does not ask for the
    // same rows again.
    nShownRows = nShown;
    PrepareRows(nShown, nTopRow);
    // PrepareRows may have changed the row count, so the top row and the bar are brought into line
    // once more.
    nTopRow = std::clamp(nTopRow, 0, MaxTopRow());
    UpdateVScroll();
  }
  nShownRows = nShown;
}

void BrowseBox::Resize() {
  RefreshMetrics();
  Layout(true);
  InvalidateAll();
}

// Counts the rows that fit completely: a height of 164 with rows of 18 gives 9. It is 0 when the
// window is lower than one row, so callers that need a page raise it to 1.
int32_t BrowseBox::GetVisibleRows() const { return DataHeight() / nRowHeight; }

// Rounds up to include a row cut off at the bottom: 164 with rows of 18 gives 10, one more than
// GetVisibleRows.
int32_t BrowseBox::ShownRows() const { return (DataHeight() + nRowHeight - 1) / nRowHeight; }

int32_t BrowseBox::MaxTopRow() const {
  // The last page stays filled: 100 rows with 9 visible give 91. A window lower than a row counts
  // as showing one, so the last row can still be reached.
  return std::max<int32_t>(0, nRowCount - std::max<int32_t>(GetVisibleRows(), 1));
}

void BrowseBox::UpdateVScroll() {
  aVScroll.SetRange(Range{0, nRowCount});
  aVScroll.SetVisibleSize(GetVisibleRows());
  aVScroll.SetPageSize(std::max<int32_t>(GetVisibleRows(), 1));
  aVScroll.SetThumbPos(nTopRow);
}

void BrowseBox::UpdateHScroll() {
  const uint16_t nData = DataColumnCount();
  aHScroll.SetRange(Range{0, nData});
  // The bar counts columns, not pixels. If the last 3 of 5 data columns fit together, the visible
  // size is 3 and the first column runs from 0 to 2.
  aHScroll.SetVisibleSize(nData - MaxFirstColumn());
  aHScroll.SetThumbPos(nFirstColumn);
}

// The handle column takes room only if it exists and the mode shows it. A hidden one still holds
// position 0 in aColumns, which is why FirstDataPos and this width are used separately.
int32_t BrowseBox::HandleWidth() const {
  return HasHandleColumn() && (nMode & BROWSE_HANDLECOLUMN) ? aColumns[0].nWidth : 0;
}

// Finds the first column at which the last data column comes fully into view, by adding widths
// from the right. For a room of 200 and widths 80, 90, 100 and 70, the sums are 70, 170 and 260;
// the third is too wide, so the answer is 2.
uint16_t BrowseBox::MaxFirstColumn() const {
  const uint16_t nData = DataColumnCount();
  if (nData == 0) return 0;
  const int64_t nRoom = int64_t{DataWidth()} - HandleWidth();
  int64_t nUsed = 0;
  uint16_t nFirst = nData;
  while (nFirst > 0) {
    nUsed += aColumns[FirstDataPos() + nFirst - 1].nWidth;
    // The second condition accepts the last column even when it is wider than the room, so that it
    // can still be scrolled to.
    if (nUsed > nRoom && nFirst < nData) break;
    --nFirst;
  }
  return nFirst;
}

// Gives the left edge in the data window, or -1 for an unknown position, a hidden handle column or
// a column scrolled out to the left. A column beyond the right edge still gets its position, so
// the caller must compare it with the width.
int32_t BrowseBox::ColumnX(uint16_t nPos) const {
  if (nPos >= aColumns.size()) return -1;
  if (nPos < FirstDataPos()) return HandleWidth() > 0 ? 0 : -1;
  const uint16_t nData = static_cast<uint16_t>(nPos - FirstDataPos());
  if (nData < nFirstColumn) return -1;
  int64_t nAtX = HandleWidth();
  for (uint16_t n = nFirstColumn; n < nData; ++n) nAtX += aColumns[FirstDataPos() + n].nWidth;
  // The sum is kept in 64 bits and capped, so that very wide columns cannot wrap round to a
  // negative edge.
  return static_cast<int32_t>(std::min<int64_t>(nAtX, std::numeric_limits<int32_t>::max()));
}

// The opposite of ColumnX; the column count stands for no column. With a handle of 30 followed by
// columns of 80 and 50, an x of 109 hits the first and 110 the second.
uint16_t BrowseBox::ColumnPosAtX(int32_t nAtX) const {
  const uint16_t nCount = GetColumnCount();
  if (nAtX < 0) return nCount;
  const int32_t nHandle = HandleWidth();
  if (nAtX < nHandle) return 0;
  int64_t nRight = nHandle;
  // The handle column does not scroll, so the search goes on behind it with the first column
  // shown.
  for (size_t n = FirstDataPos() + size_t{nFirstColumn}; n < aColumns.size(); ++n) {
    nRight += aColumns[n].nWidth;
    if (nAtX < nRight) return static_cast<uint16_t>(n);
  }
  return nCount;
}

const BrowseColumn* BrowseBox::FindColumn(uint16_t nId) const {
  for (const BrowseColumn& r : aColumns)
    if (r.nId == nId) return &r;
  return nullptr;
}

BrowseColumn* BrowseBox::FindColumn(uint16_t nId) {
  for (BrowseColumn& r : aColumns)
    if (r.nId == nId) return &r;
  return nullptr;
}

// ---- Columns --------------------------------------------------------------------------------

bool BrowseBox::InsertHandleColumn(int32_t nNewWidth) {
  if (nNewWidth < 1) return false;
  // There is one handle column at most; asking for another sets the width of the existing one.
  if (HasHandleColumn()) return SetColumnWidth(BROWSE_HANDLECOLUMNID, nNewWidth);
  BrowseColumn aHandle;
  aHandle.nWidth = nNewWidth;
  // It goes to the front, because the geometry takes position 0 for the handle column.
  aColumns.insert(aColumns.begin(), aHandle);
  ColumnsChanged();
  return true;
}

bool BrowseBox::InsertDataColumn(uint16_t nId, const String& rTitle, int32_t nNewWidth,
                                 uint16_t nPos) {
  // Ids must be unique, since the lookups stop at the first match.
  if (nId == BROWSE_HANDLECOLUMNID || nId == BROWSE_INVALIDID || nNewWidth < 1 || FindColumn(nId))
    return false;
  size_t nAt = std::min<size_t>(nPos, aColumns.size());
  // Nothing may come before the handle column: with one present, a wish for position 0 becomes 1.
  nAt = std::max<size_t>(nAt, FirstDataPos());
  BrowseColumn aColumn;
  aColumn.nId = nId;
  aColumn.aTitle = rTitle;
  aColumn.nWidth = nNewWidth;
  aColumns.insert(aColumns.begin() + static_cast<std::ptrdiff_t>(nAt), aColumn);
  ColumnsChanged();
  return true;
}

bool BrowseBox::RemoveColumn(uint16_t nId) {
  const uint16_t nPos = GetColumnPos(nId);
  if (nPos == BROWSE_INVALIDPOS) return false;
  aColumns.erase(aColumns.begin() + nPos);
  // The cursor keeps its row but must not refer to a column that is gone.
  if (nCurColumnId == nId) nCurColumnId = kNoDataColumn;
  const auto it = std::find(aSelectedColumns.begin(), aSelectedColumns.end(), nId);
  if (it != aSelectedColumns.end()) {
    // Removing a column that was not selected is no selection change and is not reported as one.
    BeginSelectionChange();
    aSelectedColumns.erase(it);
    NoteSelectionChanged();
    EndSelectionChange();
  }
  ColumnsChanged();
  return true;
}

void BrowseBox::RemoveColumns() {
  aColumns.clear();
  nCurColumnId = kNoDataColumn;
  nFirstColumn = 0;
  if (!aSelectedColumns.empty()) {
    BeginSelectionChange();
    aSelectedColumns.clear();
    NoteSelectionChanged();
    EndSelectionChange();
  }
  ColumnsChanged();
}

void BrowseBox::ColumnsChanged() {
  // Fewer or narrower columns lower the greatest first column, so this comes before the bar is
  // updated.
  nFirstColumn = std::min(nFirstColumn, MaxFirstColumn());
  UpdateHScroll();
  InvalidateAll();
}

uint16_t BrowseBox::GetColumnId(uint16_t nPos) const {
  return nPos < aColumns.size() ? aColumns[nPos].nId : BROWSE_INVALIDID;
}

// The position counts the handle column as well; data column indexes are this less FirstDataPos.
uint16_t BrowseBox::GetColumnPos(uint16_t nId) const {
  for (size_t n = 0; n < aColumns.size(); ++n)
    if (aColumns[n].nId == nId) return static_cast<uint16_t>(n);
  return BROWSE_INVALIDPOS;
}

String BrowseBox::GetColumnTitle(uint16_t nId) const {
  const BrowseColumn* p = FindColumn(nId);
  return p ? p->aTitle : String();
}

bool BrowseBox::SetColumnTitle(uint16_t nId, const String& rTitle) {
  BrowseColumn* p = FindColumn(nId);
  if (!p) return false;
  p->aTitle = rTitle;
  InvalidateRect(Rectangle(Point(0, 0), Size(GetOutputSizePixel().Width(), nHeaderHeight)));
  return true;
}

int32_t BrowseBox::GetColumnWidth(uint16_t nId) const {
  const BrowseColumn* p = FindColumn(nId);
  return p ? p->nWidth : 0;
}

bool BrowseBox::SetColumnWidth(uint16_t nId, int32_t nNewWidth) {
  BrowseColumn* p = FindColumn(nId);
  if (!p || nNewWidth < 1) return false;
  // An unchanged width counts as success, but neither repaints nor calls ColumnResized.
  if (p->nWidth == nNewWidth) return true;
  p->nWidth = nNewWidth;
  ColumnsChanged();
  // The hook comes last, so that an override finds the new width and the first column already
  // adjusted.
  ColumnResized(nId);
  return true;
}

// ---- Rows -----------------------------------------------------------------------------------

bool BrowseBox::RowInserted(int32_t nRow, int32_t nCount, bool bRepaint) {
  // A row number equal to the count is allowed and appends.
  if (nRow < 0 || nRow > nRowCount || nCount < 1) return false;
  // Cut so that the total stays within 32 bits; when the count is full already, nothing can be
  // inserted.
  nCount = std::min(nCount, std::numeric_limits<int32_t>::max() - nRowCount);
  if (nCount < 1) return false;
  nRowCount += nCount;
  auto Shift = [&](int32_t& r) {
    // A row at the insertion point moves down too, so the cursor stays with its contents:
    // inserting 2 rows at 3 takes a cursor on 3 to 5.
    if (r >= nRow) r += nCount;
  };
  if (nCurRow >= 0) Shift(nCurRow);
  if (nAnchorRow >= 0) Shift(nAnchorRow);
  if (nKeyAnchorRow >= 0) Shift(nKeyAnchorRow);
  if (nSelectIterator >= 0) Shift(nSelectIterator);
  aSelection.Insert(nRow, nCount);
  aAnchorBase.Insert(nRow, nCount);
  UpdateVScroll();
  // Rows below the insertion have moved as well, so the repaint reaches to the end.
  if (bRepaint) InvalidateRows(nRow, std::numeric_limits<int32_t>::max());
  return true;
}

bool BrowseBox::RowRemoved(int32_t nRow, int32_t nCount, bool bRepaint) {
  if (nRow < 0 || nRow >= nRowCount || nCount < 1) return false;
  // A count reaching past the end is cut, which also keeps nRow + nCount within range in Follow.
  nCount = std::min(nCount, nRowCount - nRow);
  nRowCount -= nCount;
  // A row behind the removed ones moves up; one among them lands on the row after them.
  auto Follow = [&](int32_t& r) {
    if (r < nRow) return;
    // Removing 3 of 10 rows from row 4 takes row 8 to 5 and row 5 to 4. If the end was removed,
    // the last remaining row is used, and -1 when no row is left.
    r = r >= nRow + nCount ? r - nCount : std::min(nRow, nRowCount - 1);
  };
  if (nCurRow >= 0) Follow(nCurRow);
  if (nAnchorRow >= 0) Follow(nAnchorRow);
  if (nKeyAnchorRow >= 0) Follow(nKeyAnchorRow);
  if (nSelectIterator >= nRow) nSelectIterator = std::max(nRow - 1, -1);
  aAnchorBase.Remove(nRow, nCount);
  // The batch stays open until the top row and the bar match the new count, so SelectionChanged
  // sees a consistent box.
  BeginSelectionChange();
  if (aSelection.Remove(nRow, nCount)) NoteSelectionChanged();
  nTopRow = std::clamp(nTopRow, 0, MaxTopRow());
  UpdateVScroll();
  if (bRepaint) InvalidateRows(nRow, std::numeric_limits<int32_t>::max());
  EndSelectionChange();
  return true;
}

void BrowseBox::RemoveRows() {
  BeginSelectionChange();
  if (aSelection.Clear()) NoteSelectionChanged();
  aAnchorBase.Clear();
  ForgetAnchors();
  nRowCount = 0;
  nCurRow = -1;
  nTopRow = 0;
  nSelectIterator = -1;
  UpdateVScroll();
  aDataWindow.InvalidateNoErase();
  // Closed last, so that SelectionChanged already finds no rows and no cursor.
  EndSelectionChange();
}

// ---- Cursor ---------------------------------------------------------------------------------

bool BrowseBox::GoToRow(int32_t nRow) {
  if (nRow < 0) return false;
  // A move by the program neither beeps on refusal nor clears the selection.
  return MoveCursor(nRow, nCurColumnId, false, false);
}

bool BrowseBox::GoToColumnId(uint16_t nId) {
  if (!FindColumn(nId)) return false;
  return MoveCursor(nCurRow, nId, false, false);
}

bool BrowseBox::GoToRowColumnId(int32_t nRow, uint16_t nId) {
  if (nRow < 0 || !FindColumn(nId)) return false;
  return MoveCursor(nRow, nId, false, false);
}

// The one place that moves the cursor in answer to a request. bUser lets a refusal beep, bClear
// drops the selection, and nWantTop proposes a top row, with -1 for none. It answers true also
// when the cursor is there already.
bool BrowseBox::MoveCursor(int32_t nRow, uint16_t nColumnId, bool bUser, bool bClear,
                           int32_t nWantTop) {
  auto Valid = [&] {
    // The current row is accepted even when it is -1, so that the column can change while no row
    // has the cursor.
    const bool bRow = nRow == nCurRow ? nRow < nRowCount : nRow >= 0 && nRow < nRowCount;
    return bRow && (nColumnId == nCurColumnId || FindColumn(nColumnId));
  };
  if (!Valid()) return false;
  if ((nMode & BROWSE_FORWARDONLY) && nRow < nCurRow) {
    if (bUser) BeepRefusal();
    return false;
  }
  const bool bSame = nRow == nCurRow && nColumnId == nCurColumnId;
  const bool bHasSelection = !aSelection.IsEmpty() || !aSelectedColumns.empty();
  // Going to the same cell needs no permission, unless a selection has to be cleared on the way.
  if (bSame && !(bClear && bHasSelection)) {
    MakeVisible(nRow, nColumnId, bUser);
    return true;
  }
  // AllowCursorMove may refuse, and it may also remove rows or columns, so the target is checked
  // again after it.
  if (!AllowCursorMove(nRow, nColumnId) || !Valid()) return false;
  BeginSelectionChange();
  if (bClear) {
    if (ClearSelectionNow()) NoteSelectionChanged();
    ForgetAnchors();
  }
  if (!bSame) {
    // Invalidated before and after the move: first the old place, then the new one once any
    // scrolling is done.
    InvalidateCursor();
    nCurRow = nRow;
    nCurColumnId = nColumnId;
    MakeVisible(nRow, nColumnId, bUser, nWantTop);
    InvalidateCursor();
    // Still inside the batch, so a handler hears of the cursor before SelectionChanged reports a
    // cleared selection, unless an outer batch delays that further.
    AfterCursorMove();
  }
  EndSelectionChange();
  return true;
}

void BrowseBox::MakeVisible(int32_t nRow, uint16_t nColumnId, bool bUser, int32_t nWantTop) {
  if (nRow >= 0) {
    // A wanted top is used only if it shows the row. Otherwise a row above comes to the top edge
    // and one below to the bottom: with 9 full rows, row 20 gives a top of 12.
    const int32_t nFull = std::max<int32_t>(GetVisibleRows(), 1);
    if (nWantTop >= 0 && nRow >= nWantTop && nRow < int64_t{nWantTop} + nFull)
      ScrollToRow(nWantTop, bUser);
    else if (nRow < nTopRow)
      ScrollToRow(nRow, bUser);
    else if (nRow >= nTopRow + nFull)
      ScrollToRow(nRow - nFull + 1, bUser);
  }
  const uint16_t nPos = GetColumnPos(nColumnId);
  // The handle column does not scroll, and an unknown column has no place to go to.
  if (nPos == BROWSE_INVALIDPOS || nPos < FirstDataPos()) return;
  const auto nData = static_cast<uint16_t>(nPos - FirstDataPos());
  if (nData < nFirstColumn) {
    ScrollToColumn(nData);
    return;
  }
  // The smallest first column from which this one ends inside the window.
  const int64_t nRoom = int64_t{DataWidth()} - HandleWidth();
  uint16_t nFirst = nFirstColumn;
  int64_t nSpan = 0;
  // With a room of 200, widths 80, 90 and 100 and the third column wanted, 270 is too wide;
  // dropping the first leaves 190, so scrolling goes to column 1. A column wider than the room
  // starts at the left edge.
  for (uint16_t n = nFirst; n <= nData; ++n) nSpan += aColumns[FirstDataPos() + n].nWidth;
  while (nSpan > nRoom && nFirst < nData) nSpan -= aColumns[FirstDataPos() + nFirst++].nWidth;
  ScrollToColumn(nFirst);
}

bool BrowseBox::ScrollToRow(int32_t nTop, bool bUser) {
  nTop = std::clamp(nTop, 0, MaxTopRow());
  if (nTop == nTopRow) return false;
  // Forward-only mode refuses to go back, for the view as for the cursor.
  if ((nMode & BROWSE_FORWARDONLY) && nTop < nTopRow) {
    if (bUser) BeepRefusal();
    return false;
  }
  const int32_t nShown = ShownRows();
  // The rows are prepared before the view moves, so that the hook can fetch them ahead of
  // painting. It may change the row count, hence the second clamp.
  PrepareRows(nShown, nTop);
  nShownRows = nShown;
  nTop = std::clamp(nTop, 0, MaxTopRow());
  if (nTop == nTopRow) {
    // The view stays, but the bar may have to show a changed row count.
    UpdateVScroll();
    return false;
  }
  // StartScroll and EndScroll enclose real moves only; the early returns above call neither.
  StartScroll();
  nTopRow = nTop;
  UpdateVScroll();
  aDataWindow.InvalidateNoErase();
  EndScroll();
  return true;
}

bool BrowseBox::ScrollToColumn(uint16_t nFirst) {
  // Clamping comes first, so a wish beyond the last useful column at the end position counts as no
  // move.
  nFirst = std::min(nFirst, MaxFirstColumn());
  if (nFirst == nFirstColumn) return false;
  StartScroll();
  nFirstColumn = nFirst;
  UpdateHScroll();
  InvalidateAll();
  EndScroll();
  return true;
}

// Runs one command and answers whether it had an effect. Cursor commands clear the selection; the
// two scroll commands leave cursor and selection alone.
bool BrowseBox::Dispatch(uint16_t nCommand) {
  const int32_t nLast = nRowCount - 1;
  const int32_t nRow = nCurRow;
  const uint16_t nCol = nCurColumnId;
  // Without data columns the first and last column fall back on the current one, so those commands
  // change at most the row.
  const uint16_t nFirstData = DataColumnCount() ? aColumns[FirstDataPos()].nId : nCol;
  const uint16_t nLastData = DataColumnCount() ? aColumns.back().nId : nCol;
  // A move of the user's that clears the selection; false when it stays on the cell.
  auto Move = [&](int32_t nToRow, uint16_t nToCol, int32_t nWantTop = -1) {
    // Staying on the cell answers false before MoveCursor could clear the selection.
    if (nToRow == nRow && nToCol == nCol) return false;
    return MoveCursor(nToRow, nToCol, true, true, nWantTop);
  };
  auto RowBy = [&](int32_t nDelta) {
    // -1 says that there are no rows; without a cursor the move starts at row 0 whatever the
    // distance.
    if (nRowCount == 0) return -1;
    if (nRow < 0) return 0;
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{nRow} + nDelta, 0, nLast));
  };
  switch (nCommand) {
    case BROWSE_CURSORDOWN:
    case BROWSE_CURSORUP: {
      if (nRowCount == 0) return false;
      const int32_t nTo = nRow < 0 ? 0 : nRow + (nCommand == BROWSE_CURSORDOWN ? 1 : -1);
      // Arrow commands do nothing at the edge, while the page commands go to the outermost row.
      if (nTo < 0 || nTo > nLast) return false;
      return Move(nTo, nCol);
    }
    case BROWSE_CURSORLEFT: {
      const uint16_t nPos = GetColumnPos(nCol);
      if (nCol == kNoDataColumn || nPos == BROWSE_INVALIDPOS) return false;
      if (nPos > FirstDataPos()) return Move(nRow, aColumns[nPos - 1u].nId);
      // From the first data column, left leads to the handle column, but only while that one is
      // shown.
      return HandleWidth() > 0 && Move(nRow, BROWSE_HANDLECOLUMNID);
    }
    case BROWSE_CURSORRIGHT: {
      if (DataColumnCount() == 0) return false;
      // A cursor without a data column enters at the first one.
      if (nCol == kNoDataColumn) return Move(nRow, nFirstData);
      const uint16_t nPos = GetColumnPos(nCol);
      if (nPos == BROWSE_INVALIDPOS || nPos + 1u >= aColumns.size()) return false;
      return Move(nRow, aColumns[nPos + 1u].nId);
    }
    case BROWSE_PAGEDOWN:
    case BROWSE_PAGEUP: {
      const int32_t nPage = std::max<int32_t>(GetVisibleRows(), 1);
      const int32_t nDelta = nCommand == BROWSE_PAGEDOWN ? nPage : -nPage;
      const int32_t nTo = RowBy(nDelta);
      if (nTo < 0) return false;
      // The view moves with the cursor, so that the cursor keeps its place in it.
      const int32_t nTop = std::clamp(nTopRow + (nRow < 0 ? 0 : nTo - nRow), 0, MaxTopRow());
      // With 9 full rows, top row 10 and the cursor on 14, a page down gives row 23 and top row
      // 19: the cursor stays 4 rows below the top.
      return Move(nTo, nCol, nTop);
    }
    case BROWSE_LASTROW: return nRowCount > 0 && Move(nLast, nCol);
    case BROWSE_FIRSTROW: return nRowCount > 0 && Move(0, nCol);
    case BROWSE_LASTCELL: return nRowCount > 0 && Move(nLast, nLastData);
    case BROWSE_FIRSTCELL: return nRowCount > 0 && Move(0, nFirstData);
    case BROWSE_FIRSTCOLUMN: return Move(nRow, nFirstData);
    case BROWSE_LASTCOLUMN: return Move(nRow, nLastData);
    case BROWSE_SCROLLUP: return ScrollToRow(nTopRow - 1, true);
    case BROWSE_SCROLLDOWN: return ScrollToRow(nTopRow + 1, true);
    case BROWSE_SELECTDOWN: return ExtendSelection(1);
    case BROWSE_SELECTUP: return ExtendSelection(-1);
    default: return false;
  }
}

bool BrowseBox::ExtendSelection(int32_t nDelta) {
  // With single selection there is no range to extend, so the command becomes a plain cursor move.
  if (!(nMode & BROWSE_MULTISELECTION))
    return Dispatch(nDelta > 0 ? BROWSE_CURSORDOWN : BROWSE_CURSORUP);
  if (nRowCount == 0) return false;
  // Without a cursor both ends are row 0, so the first step selects just that row.
  const int32_t nFrom = nCurRow < 0 ? 0 : nCurRow;
  const int32_t nTo = nCurRow < 0 ? 0 : nCurRow + nDelta;
  if (nTo < 0 || nTo >= nRowCount) return false;
  // Checked before the selection is touched, although MoveCursor would refuse this as well.
  if ((nMode & BROWSE_FORWARDONLY) && nTo < nCurRow) {
    BeepRefusal();
    return false;
  }
  // Extending goes on from where it started while that row is still selected.
  if (nKeyAnchorRow < 0 || !aSelection.IsSelected(nKeyAnchorRow)) nKeyAnchorRow = nFrom;
  const int32_t nAnchor = nKeyAnchorRow;
  // Kept to put the selection back if the cursor may not move.
  const RowSelection aOld = aSelection;
  const std::vector<uint16_t> aOldColumns = aSelectedColumns;
  BeginSelectionChange();
  // The range is rebuilt from the anchor each time, so it can shrink: from anchor 5, going down to
  // 7 and back up to 6 leaves 5 and 6 selected.
  aSelection.Clear();
  aSelection.SelectRange(nAnchor, nTo, true);
  aSelectedColumns.clear();
  if (!(aSelection == aOld) || aOldColumns != aSelectedColumns) NoteSelectionChanged();
  // The cursor moves without clearing, as that would drop the range just selected.
  const bool bMoved = MoveCursor(nTo, nCurColumnId, true, false);
  if (!bMoved) {
    aSelection = aOld;
    aSelectedColumns = aOldColumns;
  } else {
    nKeyAnchorRow = nAnchor;
  }
  EndSelectionChange();
  return bMoved;
}

// ---- Selection ------------------------------------------------------------------------------

void BrowseBox::EndSelectionChange() {
  if (nSelectionBatch > 0) --nSelectionBatch;
  // Inner batches only count down; the outermost one reports, and only if NoteSelectionChanged
  // marked a change.
  if (nSelectionBatch > 0 || !bSelectionDirty) return;
  // Reset before the hook runs, so that a selection change made by SelectionChanged itself is
  // noticed and reported in turn.
  bSelectionDirty = false;
  // The rows and titles whose look may have changed.
  aDataWindow.InvalidateNoErase();
  InvalidateRect(Rectangle(Point(0, 0), Size(GetOutputSizePixel().Width(), nHeaderHeight)));
  SelectionChanged();
}

// Clears rows and columns and answers whether there was anything to clear. It reports nothing
// itself: the caller holds the batch and notes the change.
bool BrowseBox::ClearSelectionNow() {
  const bool bRows = aSelection.Clear();
  const bool bColumns = !aSelectedColumns.empty();
  aSelectedColumns.clear();
  return bRows || bColumns;
}

void BrowseBox::ForgetAnchors() {
  nAnchorRow = -1;
  nKeyAnchorRow = -1;
  // The engine's next Shift press starts from the cursor again.
  aEngine.nFlags &= static_cast<uint16_t>(~SELENG_HAS_ANCH);
}

// Starts a walk over the selected rows. Its position is a single member shared with
// NextSelectedRow, so two walks at once would disturb each other.
int32_t BrowseBox::FirstSelectedRow() {
  nSelectIterator = aSelection.First();
  return nSelectIterator;
}

int32_t BrowseBox::NextSelectedRow() {
  // A finished walk stays finished until FirstSelectedRow starts a new one.
  if (nSelectIterator < 0) return -1;
  nSelectIterator = aSelection.Next(nSelectIterator);
  return nSelectIterator;
}

void BrowseBox::SelectRow(int32_t nRow, bool bSelect) {
  if (nRow < 0 || nRow >= nRowCount) return;
  BeginSelectionChange();
  bool bChanged = false;
  if (bSelect) {
    // Rows and columns are not selected together: selecting a row drops the columns, and
    // SelectColumnId drops the rows.
    if (!aSelectedColumns.empty()) {
      aSelectedColumns.clear();
      bChanged = true;
    }
    // Single selection drops the other rows first. If this row is the only one selected already,
    // nothing is cleared, so selecting it again is not reported as a change.
    if (!(nMode & BROWSE_MULTISELECTION) &&
        !(aSelection.GetSelectCount() == 1 && aSelection.IsSelected(nRow)))
      bChanged = aSelection.Clear() || bChanged;
  }
  // The call stands before the "or", so that it runs even when a change was found already.
  bChanged = aSelection.Select(nRow, bSelect) || bChanged;
  if (bChanged) NoteSelectionChanged();
  EndSelectionChange();
}

void BrowseBox::SelectAll() {
  if (nRowCount == 0) return;
  BeginSelectionChange();
  bool bChanged = !aSelectedColumns.empty();
  aSelectedColumns.clear();
  bChanged = aSelection.SelectRange(0, nRowCount - 1, true) || bChanged;
  if (bChanged) NoteSelectionChanged();
  EndSelectionChange();
}

void BrowseBox::ClearSelection() {
  BeginSelectionChange();
  if (ClearSelectionNow()) NoteSelectionChanged();
  ForgetAnchors();
  EndSelectionChange();
}

bool BrowseBox::IsColumnSelected(uint16_t nId) const {
  return std::find(aSelectedColumns.begin(), aSelectedColumns.end(), nId) != aSelectedColumns.end();
}

void BrowseBox::SelectColumnId(uint16_t nId, bool bSelect) {
  // The handle column cannot be selected.
  if (nId == BROWSE_HANDLECOLUMNID || !FindColumn(nId)) return;
  BeginSelectionChange();
  bool bChanged = false;
  const auto it = std::find(aSelectedColumns.begin(), aSelectedColumns.end(), nId);
  if (bSelect) {
    // Other selected columns stay, so repeated calls add up; only the rows are dropped.
    bChanged = aSelection.Clear();
    if (it == aSelectedColumns.end()) {
      aSelectedColumns.push_back(nId);
      bChanged = true;
    }
  } else if (it != aSelectedColumns.end()) {
    aSelectedColumns.erase(it);
    bChanged = true;
  }
  if (bChanged) NoteSelectionChanged();
  EndSelectionChange();
}

// ---- Geometry -------------------------------------------------------------------------------

Rectangle BrowseBox::GetFieldRect(int32_t nRow, uint16_t nColumnId) const {
  // The rectangle lies in the data window, without the title line. With top row 10 and rows of 18,
  // row 12 starts at 36 and is 17 high. Rows outside the view get a rectangle too, with a negative
  // top if they lie above.
  const uint16_t nPos = GetColumnPos(nColumnId);
  if (nRow < 0 || nPos == BROWSE_INVALIDPOS) return Rectangle();
  const int32_t nAtX = ColumnX(nPos);
  if (nAtX < 0) return Rectangle();
  const int64_t nAtY = (int64_t{nRow} - nTopRow) * nRowHeight;
  // Half the 32-bit range leaves space for adding the row height without an overflow.
  const auto nTop = static_cast<int32_t>(std::clamp<int64_t>(
      nAtY, std::numeric_limits<int32_t>::min() / 2, std::numeric_limits<int32_t>::max() / 2));
  // The grid lines lie at the right and the bottom edge.
  return Rectangle(Point(nAtX, nTop), Size(std::max<int32_t>(aColumns[nPos].nWidth - 1, 1),
                                           std::max<int32_t>(nRowHeight - 1, 1)));
}

// Takes a y of the whole box, title line included. The result is not checked against the row
// count, so it may lie before the first or behind the last row.
int32_t BrowseBox::RowAtY(int32_t nAtY) const {
  const int32_t nOffset = nAtY - nHeaderHeight;
  // Division must round down above the data area too: with a title line of 20 and rows of 18, y 19
  // is offset -1 and belongs to the row above the top one, where plain division would give the top
  // row itself.
  const int32_t nRows = nOffset >= 0 ? nOffset / nRowHeight : -((-nOffset - 1) / nRowHeight) - 1;
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{nTopRow} + nRows,
                                                  std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t BrowseBox::GetRowAtPoint(const Point& rPos) const {
  // The title line answers -1; below the last row the number can exceed the count, which the
  // caller has to check.
  return rPos.Y() < nHeaderHeight ? -1 : RowAtY(rPos.Y());
}

uint16_t BrowseBox::GetColumnPosAtPoint(const Point& rPos) const {
  // Over the vertical bar there is no column, even if a wide column would reach that far.
  // GetColumnAtPoint turns this count into BROWSE_INVALIDID.
  if (rPos.X() >= DataWidth()) return GetColumnCount();
  return ColumnPosAtX(rPos.X());
}

uint16_t BrowseBox::GetColumnAtPoint(const Point& rPos) const {
  return GetColumnId(GetColumnPosAtPoint(rPos));
}

void BrowseBox::SetDataRowHeight(int32_t nNewHeight) {
  // Zero or less goes back to the height derived from the font.
  nDataRowHeight = std::max<int32_t>(nNewHeight, 0);
  if (!RefreshMetrics()) return;
  Layout(true);
  aDataWindow.InvalidateNoErase();
}

// ---- Look -----------------------------------------------------------------------------------

void BrowseBox::SetHeaderFont(const Font& rFont) {
  SetFont(rFont);
  // Only a changed title line height moves the windows; the repaint is needed in either case.
  if (RefreshMetrics()) Layout(true);
  InvalidateAll();
}

void BrowseBox::SetDataFont(const Font& rFont) {
  aDataWindow.SetFont(rFont);
  if (RefreshMetrics()) Layout(true);
  aDataWindow.InvalidateNoErase();
}

void BrowseBox::SetGridLineColor(const Color& rColor) {
  aGridLineColor = rColor;
  aDataWindow.InvalidateNoErase();
}

void BrowseBox::SetMode(uint16_t nNewMode) {
  if (nNewMode == nMode) return;
  // Noted before the mode changes, since the width of the handle column depends on it.
  const bool bHandleShown = HandleWidth() > 0;
  nMode = nNewMode;
  aEngine.SetSelectionMode((nMode & BROWSE_MULTISELECTION) ? MULTIPLE_SELECTION : SINGLE_SELECTION);
  // Showing or hiding the handle column changes the room for data columns, and with it the
  // greatest first column.
  if (bHandleShown != (HandleWidth() > 0)) ColumnsChanged();
  InvalidateAll();
}

Rectangle BrowseBox::GetControlArea() const {
  const Size aOut = GetOutputSizePixel();
  return Rectangle(Point(0, aOut.Height() - nHBarHeight), Size(DataWidth(), nHBarHeight));
}

void BrowseBox::SetControlAreaWidth(int32_t nNewWidth) {
  nNewWidth = std::max<int32_t>(nNewWidth, 0);
  if (nNewWidth == nControlAreaWidth) return;
  nControlAreaWidth = nNewWidth;
  // The height of the data window stays the same, so no further rows have to be prepared.
  Layout(false);
}

// ---- Repaint --------------------------------------------------------------------------------

void BrowseBox::InvalidateRows(int32_t nFirst, int32_t nLast) {
  // Computed in 64 bits because callers pass the greatest 32-bit number as the last row to mean
  // the end. Rows above the top one are cut off.
  const int64_t nTop = (int64_t{std::max(nFirst, nTopRow)} - nTopRow) * nRowHeight;
  const int64_t nBottom = (int64_t{nLast} - nTopRow + 1) * nRowHeight - 1;
  const int32_t nNewHeight = DataHeight();
  // Nothing is repainted when the rows lie wholly below or above the window.
  if (nTop >= nNewHeight || nBottom < nTop) return;
  aDataWindow.InvalidateRectNoErase(
      Rectangle(0, static_cast<int32_t>(nTop), DataWidth(),
                static_cast<int32_t>(std::min<int64_t>(nBottom, nNewHeight))));
}

void BrowseBox::InvalidateCursor() {
  // Without the row highlight or the cell cursor in the mode, nothing marks the cursor, so nothing
  // is invalidated either.
  if (nCurRow < 0) return;
  if (nMode & BROWSE_HIGHLIGHTROW) {
    InvalidateRows(nCurRow, nCurRow);
  } else if (nMode & BROWSE_CURSOR) {
    const Rectangle aCell = GetFieldRect(nCurRow, nCurColumnId);
    if (!aCell.IsEmpty()) aDataWindow.InvalidateRectNoErase(aCell);
  }
}

void BrowseBox::RowModified(int32_t nRow, uint16_t nColumnId) {
  if (nRow < 0 || nRow >= nRowCount) return;
  if (nColumnId == BROWSE_ALLCOLUMNS) {
    InvalidateRows(nRow, nRow);
  } else {
    const Rectangle aCell = GetFieldRect(nRow, nColumnId);
    // A cell that is scrolled out to the left or belongs to no column has no rectangle and needs
    // no painting.
    if (aCell.IsEmpty()) return;
    aDataWindow.InvalidateRectNoErase(aCell);
  }
  aDataWindow.Update();
}

void BrowseBox::InvalidateAll() {
  Invalidate();
  aDataWindow.InvalidateNoErase();
}

// ---- Hooks ----------------------------------------------------------------------------------

void BrowseBox::PaintField(OutputDevice&, const Rectangle&, uint16_t) {}
bool BrowseBox::IsRowAvailable(int32_t) { return true; }
// An override may change the row count; Layout and ScrollToRow clamp the top row again after the
// call.
void BrowseBox::PrepareRows(int32_t, int32_t) {}
// An override answering false stops MoveCursor before it changes the cursor or the selection.
bool BrowseBox::AllowCursorMove(int32_t, uint16_t) { return true; }
void BrowseBox::AfterCursorMove() {}
void BrowseBox::SelectionChanged() {}
void BrowseBox::ColumnResized(uint16_t) {}
void BrowseBox::StartScroll() {}
void BrowseBox::EndScroll() {}
void BrowseBox::FitColumnRequested() {}

// True while a tracking started by the box runs or the engine is in the middle of a selection.
bool BrowseBox::IsInOwnMouseAction() const {
  return bResizing || (aEngine.nFlags & SELENG_IN_SEL) != 0;
}
