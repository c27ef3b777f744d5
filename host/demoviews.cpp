/*
 * Checks the words of a demo request and builds the window they ask for: a browse box whose cell
 * texts are computed while painting, or a tree list filled with numbered entries. MakeDemoView
 * runs CheckDemoArguments itself before it reads the counts, so it can be called without an
 * earlier check. The browse box stores no cell data; it only remembers which row is being painted
 * and which row carries the cursor's mark.
 */
#include "demoviews.h"

#include <cstdlib>
#include <string>

#include "foundation/brush.h"
#include "foundation/pen.h"
#include "kotlib/controls/browsebox.h"
#include "kotlib/controls/treelistbox.h"
#include "output/virtualdevice.h"

namespace {

constexpr int32_t kMaxDemoRows = 1000000;
constexpr int32_t kMaxDemoColumns = 60;
constexpr int32_t kMaxDemoEntries = 10000;
constexpr int32_t kColumnWidth = 72;

// A browse box whose cell (r, c) reads "Rr Cc"; the handle column marks the cursor's row.
class DemoBrowseBox : public BrowseBox {
 public:
  DemoBrowseBox(Window* pDocument, int32_t nRows, int32_t nColumns)
      : BrowseBox(pDocument, 0,
                  BROWSE_HANDLECOLUMN | BROWSE_COLUMNSELECTION | BROWSE_MULTISELECTION |
                      BROWSE_HANDLESELECTION | BROWSE_CURSOR) {
    InsertHandleColumn(14);
    // The ids start at 1, the column the cursor is put on below, and PaintField prints them after
    // the "C".
    for (int32_t n = 1; n <= nColumns; ++n)
      InsertDataColumn(static_cast<uint16_t>(n), String(("Column " + std::to_string(n)).c_str()),
                       kColumnWidth);
    if (nRows > 0) RowInserted(0, nRows, false);
    GoToRowColumnId(0, 1);
  }
  // Keeps the row for PaintField, which is told only the column. Rows count from 0 here, so row 0
  // is painted as "R1".
  bool IsRowAvailable(int32_t nRow) override {
    nPaintRow = nRow;
    return true;
  }
  void PaintField(OutputDevice& rDev, const Rectangle& rRect, uint16_t nColumnId) override {
    if (nColumnId == BROWSE_HANDLECOLUMNID) {
      if (nPaintRow == GetCurRow()) rDev.DrawText(Point(rRect.Left() + 3, rRect.Top()), ">");
      return;
    }
    const std::string a = "R" + std::to_string(nPaintRow + 1) + " C" + std::to_string(nColumnId);
    rDev.DrawText(Point(rRect.Left() + 2, rRect.Top()), String(a.c_str()));
  }
  // GetCurRow already gives the new row, so the old one has to come from nMarkedRow. A move from
  // row 4 to row 7 repaints the handle cells of 4 and then 7.
  void AfterCursorMove() override {
    // The marker moves with the cursor.
    if (nMarkedRow >= 0) RowModified(nMarkedRow, BROWSE_HANDLECOLUMNID);
    nMarkedRow = GetCurRow();
    RowModified(nMarkedRow, BROWSE_HANDLECOLUMNID);
  }

 private:
  int32_t nPaintRow = -1;
  int32_t nMarkedRow = 0;
};

// Coloured squares for the entries, as a field list shows its kinds.
Image Square(Window& rWindow, ColorName eColor) {
  VirtualDevice aDev(rWindow);
  if (!aDev.SetOutputSizePixel(Size(12, 12))) return Image();
  aDev.SetPen(Pen(Color(COL_BLACK)));
  aDev.SetFillBrush(Brush(Color(eColor), BRUSH_SOLID));
  aDev.DrawRect(Rectangle(0, 0, 11, 11));
  return Image(aDev.SaveToBitmap(Point(0, 0), Size(12, 12)));
}

bool ToCount(const std::string& r, int32_t nMax, int32_t& rValue) {
  // Nine characters hold at most 999999999, which fits a 32-bit long, so strtol cannot overflow.
  // "12x" fails because the parse stops before the end of the word.
  if (r.empty() || r.size() > 9) return false;
  char* pEnd = nullptr;
  const long n = std::strtol(r.c_str(), &pEnd, 10);
  if (*pEnd || n < 0 || n > nMax) return false;
  rValue = static_cast<int32_t>(n);
  return true;
}

}  // namespace

bool CheckDemoArguments(const std::vector<std::string>& rArgs, std::string& rWhy) {
  const std::string aKind = rArgs.empty() ? std::string() : rArgs[0];
  int32_t nFirst = 0, nSecond = 0;
  if (aKind == "browsebox") {
    // ToCount lets 0 through, hence the extra lower bound for columns: "browsebox 0 1" is
    // accepted, "browsebox 5 0" is not.
    if (rArgs.size() != 3 || !ToCount(rArgs[1], kMaxDemoRows, nFirst) ||
        !ToCount(rArgs[2], kMaxDemoColumns, nSecond) || nSecond < 1) {
      rWhy = "needs ROWS (0 to " + std::to_string(kMaxDemoRows) + ") and COLS (1 to " +
             std::to_string(kMaxDemoColumns) + ")";
      return false;
    }
    return true;
  }
  if (aKind == "treelist") {
    if (rArgs.size() != 2 || !ToCount(rArgs[1], kMaxDemoEntries, nFirst)) {
      rWhy = "needs N (0 to " + std::to_string(kMaxDemoEntries) + ")";
      return false;
    }
    return true;
  }
  rWhy = "shows \"browsebox ROWS COLS\" or \"treelist N\"";
  return false;
}

std::unique_ptr<Window> MakeDemoView(Window* pDocument, const std::vector<std::string>& rArgs,
                                     std::string& rWhy) {
  if (!CheckDemoArguments(rArgs, rWhy)) return nullptr;
  // The results of ToCount can be ignored, as the same words have just passed the check. The row
  // limit does for the tree list too, whose count was already held to the smaller kMaxDemoEntries.
  int32_t nFirst = 0, nSecond = 0;
  (void)ToCount(rArgs[1], kMaxDemoRows, nFirst);
  if (rArgs[0] == "browsebox") {
    (void)ToCount(rArgs[2], kMaxDemoColumns, nSecond);
    return std::make_unique<DemoBrowseBox>(pDocument, nFirst, nSecond);
  }
  auto pList = std::make_unique<TreeListBox>(pDocument, 0);
  const Image aImages[] = {Square(*pList, COL_LIGHTBLUE), Square(*pList, COL_LIGHTGREEN),
                           Square(*pList, COL_YELLOW)};
  // The squares repeat in threes: entry 1 is green, entry 2 yellow and entry 3 blue.
  for (int32_t n = 1; n <= nFirst; ++n)
    pList->InsertEntry(String(("Entry " + std::to_string(n)).c_str()), aImages[n % 3]);
  pList->SetDragDropMode(TREELIST_DRAGWITHIN);
  pList->EnableDrop(true);
  // With "treelist 0" there is no first entry and nothing is selected.
  if (TreeListEntry* p = pList->First()) pList->SelectEntry(p);
  return pList;
}
