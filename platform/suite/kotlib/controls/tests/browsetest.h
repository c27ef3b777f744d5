// The browse box tests' owner: a box of generated rows that records its hooks as text, and a
// fixture that shows it on a window sized to a whole number of rows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controlstest.h"
#include "kotlib/controls/browsebox.h"
#include "libraryfixture.h"

namespace browsetest {

using Log = std::vector<std::string>;

class RecordingBox : public BrowseBox {
 public:
  RecordingBox(Window* pOwner, uint16_t nNewMode) : BrowseBox(pOwner, 0, nNewMode) {}

  bool IsRowAvailable(int32_t nRow) override {
    nSeekRow = nRow;
    if (bLogPaint) aLog.push_back("seek " + std::to_string(nRow));
    return nRow != nUnavailableRow;
  }
  void PaintField(OutputDevice& rDev, const Rectangle& rRect, uint16_t nColumnId) override {
    if (bLogPaint)
      aLog.push_back("cell " + std::to_string(nSeekRow) + ":" + std::to_string(nColumnId));
    if (bMarkCells) {
      // A black block in the cell's top left corner: the picture shows where cells were drawn.
      rDev.SetPen(Pen(Color(COL_BLACK)));
      rDev.SetFillBrush(Brush(Color(COL_BLACK), BRUSH_SOLID));
      rDev.DrawRect(Rectangle(rRect.TopLeft(), Size(2, 2)));
    }
  }
  void PrepareRows(int32_t nCount, int32_t nFirstRow) override {
    aLog.push_back("prepare " + std::to_string(nCount) + " from " + std::to_string(nFirstRow) +
                   " top " + std::to_string(GetTopRow()));
    if (nGrowTo > GetRowCount()) RowInserted(GetRowCount(), nGrowTo - GetRowCount(), false);
  }
  bool AllowCursorMove(int32_t nRow, uint16_t nColumnId) override {
    aLog.push_back("allow " + std::to_string(nRow) + ":" + std::to_string(nColumnId) + " sel " +
                   std::to_string(GetSelectRowCount()));
    return bAllow;
  }
  void AfterCursorMove() override {
    aLog.push_back("moved " + std::to_string(GetCurRow()) + ":" + std::to_string(GetCurColumnId()));
  }
  void SelectionChanged() override { aLog.push_back("selection " + Selected()); }
  void ColumnResized(uint16_t nId) override {
    aLog.push_back("resized " + std::to_string(nId) + " to " + std::to_string(GetColumnWidth(nId)));
  }
  void StartScroll() override { aLog.push_back("start scroll"); }
  void EndScroll() override { aLog.push_back("end scroll top " + std::to_string(GetTopRow())); }
  void FitColumnRequested() override { aLog.push_back("fit " + std::to_string(GetCurColumnId())); }

  // The selected rows, ascending, separated by commas.
  std::string Selected() {
    std::string a;
    for (int32_t n = FirstSelectedRow(); n >= 0; n = NextSelectedRow())
      a += (a.empty() ? "" : ",") + std::to_string(n);
    return a;
  }
  std::string Cursor() const {
    return std::to_string(GetCurRow()) + ":" + std::to_string(GetCurColumnId());
  }
  // The log's entries that start with one of the prefixes.
  Log Only(std::initializer_list<const char*> aPrefixes) const {
    Log a;
    for (const std::string& r : aLog)
      for (const char* p : aPrefixes)
        if (r.rfind(p, 0) == 0) {
          a.push_back(r);
          break;
        }
    return a;
  }

  Log aLog;
  bool bAllow = true;
  bool bLogPaint = false;
  bool bMarkCells = false;
  int32_t nSeekRow = -1;
  int32_t nUnavailableRow = -1;
  int32_t nGrowTo = 0;  // PrepareRows brings the rows up to this many
};

// Five data columns 1 to 5 of 40 pixels and a handle column of 12, in a box that shows
// exactly ten rows.
class BrowseTest : public LibraryTest {
 protected:
  static constexpr uint16_t kMode = BROWSE_HANDLECOLUMN | BROWSE_COLUMNSELECTION |
                                    BROWSE_MULTISELECTION | BROWSE_HANDLESELECTION | BROWSE_CURSOR;
  static constexpr int32_t kRows = 10;

  void SetUp() override {
    LibraryTest::SetUp();
    pRoot = std::make_unique<controlstest::Root>();
  }
  void TearDown() override {
    pBox.reset();
    pRoot.reset();
    LibraryTest::TearDown();
  }

  RecordingBox& Make(int32_t nRowCount, uint16_t nMode = kMode, int32_t nVisibleRows = kRows) {
    pBox = std::make_unique<RecordingBox>(pRoot.get(), nMode);
    RecordingBox& r = *pBox;
    r.InsertHandleColumn(12);
    for (uint16_t n = 1; n <= 5; ++n)
      r.InsertDataColumn(n, String(("C" + std::to_string(n)).c_str()), 40);
    if (nRowCount) r.RowInserted(0, nRowCount);
    const int32_t nBar = win16::GetSystemMetrics(win16::SM_CYHSCROLL);
    r.SetPositionAndSize(
        Point(0, 0), Size(320, r.GetHeaderHeight() + nVisibleRows * r.GetDataRowHeight() + nBar));
    r.Show();
    controlstest::Pump();
    r.Update();
    r.GetDataWindow().Update();
    r.aLog.clear();
    return r;
  }

  // A point in the middle of a cell, in the box's pixels (row -1: the title).
  Point CellPoint(int32_t nRow, uint16_t nColumnId) const {
    if (nRow < 0) {
      const Rectangle a = pBox->GetFieldRect(pBox->GetTopRow(), nColumnId);
      return Point(a.Center().X(), pBox->GetHeaderHeight() / 2);
    }
    const Rectangle a = pBox->GetFieldRect(nRow, nColumnId);
    return Point(a.Center().X(), a.Center().Y() + pBox->GetHeaderHeight());
  }
  void ClickCell(int32_t nRow, uint16_t nColumnId, uint8_t nKey = 0) {
    const Point a = CellPoint(nRow, nColumnId);
    controlstest::Click(*pBox, a.X(), a.Y(), nKey);
  }

  std::unique_ptr<controlstest::Root> pRoot;
  std::unique_ptr<RecordingBox> pBox;
};

}  // namespace browsetest
