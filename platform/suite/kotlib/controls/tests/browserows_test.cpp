// The browse box's rows: the owner offered each row before its cells are painted, rows
// inserted and removed keeping the cursor and the selection on the same rows, the selection
// made by clicks through the selection engine, and the row selection's ranges themselves.
#include <gtest/gtest.h>

#include "browsetest.h"
#include "kotlib/controls/rowselection.h"

namespace {

using browsetest::BrowseTest;
using browsetest::Log;

TEST_F(BrowseTest, EveryPaintedRowIsOfferedRightBeforeItsCells) {
  auto& r = Make(100);
  r.bLogPaint = true;
  ASSERT_TRUE(r.GoToRow(40));
  r.aLog.clear();
  r.GetDataWindow().Invalidate();
  r.GetDataWindow().Update();
  Log aPaint = r.Only({"seek", "cell"});
  ASSERT_EQ(aPaint.size(), 10u * 7u) << "ten rows, each offered, then its handle and five cells";
  for (int32_t n = 0; n < 10; ++n) {
    const std::string aRow = std::to_string(31 + n);
    EXPECT_EQ(aPaint[n * 7u], "seek " + aRow);
    for (uint16_t c = 0; c <= 5; ++c)
      EXPECT_EQ(aPaint[n * 7u + 1 + c], "cell " + aRow + ":" + std::to_string(c));
  }

  // Only the rows that need it, and a row the owner has not got is painted empty.
  r.nUnavailableRow = 35;
  r.aLog.clear();
  r.RowModified(35);
  r.RowModified(36, 2);
  EXPECT_EQ(r.Only({"seek", "cell"}), (Log{"seek 35", "seek 36", "cell 36:2"}));
}

TEST_F(BrowseTest, InsertedAndRemovedRowsKeepTheCursorAndTheSelectionOnTheSameRows) {
  struct Case {
    const char* pName;
    bool bInsert;
    int32_t nAt, nCount;
    int32_t nCursor;        // where the cursor then stands
    const char* pSelected;  // before: rows 3, 4, 5 and 8
  };
  const Case aCases[] = {
      {"inserted before all", true, 0, 2, 8, "5,6,7,10"},
      {"inserted inside the range", true, 4, 1, 7, "3,5,6,9"},
      {"inserted behind all", true, 9, 5, 6, "3,4,5,8"},
      {"inserted at the end", true, 20, 3, 6, "3,4,5,8"},
      {"removed before all", false, 0, 2, 4, "1,2,3,6"},
      {"removed from the range", false, 4, 1, 5, "3,4,7"},
      {"removed with the cursor: it lands on the next row", false, 5, 2, 5, "3,4,6"},
      {"removed to the end: the cursor on the last row", false, 5, 100, 4, "3,4"},
      {"removed behind all", false, 9, 3, 6, "3,4,5,8"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pName);
    auto& r = Make(20);
    ASSERT_TRUE(r.GoToRowColumnId(6, 2));
    for (int32_t n : {3, 4, 5, 8}) r.SelectRow(n);
    r.aLog.clear();
    EXPECT_TRUE(c.bInsert ? r.RowInserted(c.nAt, c.nCount) : r.RowRemoved(c.nAt, c.nCount));
    EXPECT_EQ(r.GetCurRow(), c.nCursor);
    EXPECT_EQ(r.GetCurColumnId(), 2);
    EXPECT_EQ(r.Selected(), c.pSelected);
    EXPECT_TRUE(r.Only({"allow", "moved"}).empty()) << "the owner reported it: no cursor hooks";
  }

  auto& r = Make(3);
  ASSERT_TRUE(r.GoToRow(1));
  EXPECT_FALSE(r.RowInserted(4, 1)) << "beyond the count";
  EXPECT_FALSE(r.RowInserted(-1, 1));
  EXPECT_FALSE(r.RowInserted(0, 0));
  EXPECT_FALSE(r.RowRemoved(3, 1));
  EXPECT_EQ(r.GetRowCount(), 3);
  EXPECT_TRUE(r.RowRemoved(0, 3));
  EXPECT_EQ(r.GetCurRow(), -1) << "no row left";
  EXPECT_TRUE(r.RowInserted(0, 5));
  EXPECT_EQ(r.GetCurRow(), -1) << "new rows bring no cursor of their own";
  EXPECT_EQ(r.GetRowCount(), 5);
}

TEST_F(BrowseTest, ClicksInTheHandleColumnSelectThroughTheSelectionEngine) {
  auto& r = Make(30);
  struct Step {
    int32_t nRow;
    uint8_t nKey;
    const char* pSelected;
  };
  const Step aSteps[] = {
      {2, 0, "2"},
      {5, win16::VK_SHIFT, "2,3,4,5"},
      {3, win16::VK_SHIFT, "2,3"},
      {7, win16::VK_CONTROL, "2,3,7"},
      {2, win16::VK_CONTROL, "3,7"},
      {9, win16::VK_CONTROL, "3,7,9"},
      {4, 0, "4"},
  };
  for (const Step& s : aSteps) {
    SCOPED_TRACE(std::to_string(s.nRow) + " key " + std::to_string(s.nKey));
    r.aLog.clear();
    ClickCell(s.nRow, 0, s.nKey);
    EXPECT_EQ(r.Selected(), s.pSelected);
    EXPECT_EQ(r.GetCurRow(), s.nRow);
    EXPECT_EQ(r.GetCurColumnId(), 0);
    EXPECT_EQ(r.Only({"selection"}), (Log{std::string("selection ") + s.pSelected}))
        << "once per click";
  }
  // The selection is made before the cursor moves: the owner is asked with it.
  r.aLog.clear();
  ClickCell(6, 0, win16::VK_SHIFT);
  EXPECT_EQ(r.Only({"allow", "moved", "selection"}),
            (Log{"allow 6:0 sel 3", "moved 6:0", "selection 4,5,6"}));

  // A plain click on a cell moves the cursor there and clears the selection; Shift selects.
  r.aLog.clear();
  ClickCell(7, 3);
  EXPECT_EQ(r.Cursor(), "7:3");
  EXPECT_EQ(r.Selected(), "");
  EXPECT_EQ(r.Only({"allow", "moved", "selection"}),
            (Log{"allow 7:3 sel 3", "moved 7:3", "selection "}));
  ClickCell(9, 2, win16::VK_SHIFT);
  EXPECT_EQ(r.Selected(), "7,8,9");
  EXPECT_EQ(r.Cursor(), "9:2");
}

TEST_F(BrowseTest, WithoutTheCellCursorAClickInACellSelectsItsRow) {
  auto& r = Make(30, BROWSE_HANDLECOLUMN | BROWSE_MULTISELECTION);
  ClickCell(4, 2);
  EXPECT_EQ(r.Selected(), "4");
  ClickCell(6, 5, win16::VK_SHIFT);
  EXPECT_EQ(r.Selected(), "4,5,6");
  EXPECT_EQ(r.Cursor(), "6:5");
  // Without the handle column's selection a click there only moves the cursor.
  ClickCell(8, 0);
  EXPECT_EQ(r.Selected(), "");
  EXPECT_EQ(r.GetCurRow(), 8);
  // A single selection box keeps one row.
  auto& rSingle = Make(30, BROWSE_HANDLECOLUMN | BROWSE_HANDLESELECTION);
  ClickCell(3, 0);
  ClickCell(5, 0, win16::VK_CONTROL);
  ClickCell(7, 0, win16::VK_SHIFT);
  EXPECT_EQ(rSingle.Selected(), "5");
}

TEST_F(BrowseTest, ATitleClickSelectsItsColumnAndTheRowSelectionGoes) {
  auto& r = Make(30);
  r.SelectRow(3);
  r.aLog.clear();
  ClickCell(-1, 2);
  EXPECT_EQ(r.GetSelectColumnCount(), 1);
  EXPECT_TRUE(r.IsColumnSelected(2));
  EXPECT_EQ(r.Selected(), "");
  EXPECT_EQ(r.GetCurColumnId(), 2);
  EXPECT_EQ(r.Only({"selection"}), (Log{"selection "}));
  ClickCell(-1, 4, win16::VK_CONTROL);
  EXPECT_EQ(r.GetSelectColumnCount(), 2);
  ClickCell(-1, 5);
  EXPECT_EQ(r.GetSelectColumnCount(), 1);
  EXPECT_TRUE(r.IsColumnSelected(5));
  // Removing a selected, current column leaves neither.
  r.aLog.clear();
  EXPECT_TRUE(r.RemoveColumn(5));
  EXPECT_EQ(r.GetSelectColumnCount(), 0);
  EXPECT_EQ(r.GetCurColumnId(), 0);
  EXPECT_EQ(r.Only({"selection"}), (Log{"selection "}));
  // Without the mode a title click selects nothing.
  r.SetMode(static_cast<uint16_t>(r.GetMode() & ~BROWSE_COLUMNSELECTION));
  ClickCell(-1, 3);
  EXPECT_EQ(r.GetSelectColumnCount(), 0);
}

TEST_F(BrowseTest, TheProgrammaticSelectionAndItsIteration) {
  auto& r = Make(50);
  r.SelectAll();
  EXPECT_EQ(r.GetSelectRowCount(), 50);
  EXPECT_EQ(r.Only({"selection"}).size(), 1u);
  r.ClearSelection();
  r.SelectRow(7);
  r.SelectRow(2);
  r.SelectRow(60);  // beyond the count: nothing
  EXPECT_EQ(r.Selected(), "2,7");
  // Removing the rows while walking: the walk goes on with the row behind the removed one.
  int32_t nRemoved = 0;
  for (int32_t n = r.FirstSelectedRow(); n >= 0; n = r.FirstSelectedRow()) {
    ASSERT_TRUE(r.RowRemoved(n));
    ++nRemoved;
  }
  EXPECT_EQ(nRemoved, 2);
  EXPECT_EQ(r.GetRowCount(), 48);
  r.aLog.clear();
  r.ClearSelection();
  EXPECT_TRUE(r.aLog.empty()) << "nothing changed, nothing reported";
}

TEST_F(BrowseTest, ColumnsRefuseWhatTheyCannotTakeAndKeepTheHandleColumnFirst) {
  auto& r = Make(5);
  EXPECT_FALSE(r.InsertDataColumn(0, "handle", 10)) << "the handle column's id";
  EXPECT_FALSE(r.InsertDataColumn(BROWSE_INVALIDID, "none", 10));
  EXPECT_FALSE(r.InsertDataColumn(3, "again", 10)) << "an id in use";
  EXPECT_FALSE(r.InsertDataColumn(9, "thin", 0));
  EXPECT_FALSE(r.InsertDataColumn(9, "negative", -4));
  EXPECT_FALSE(r.SetColumnWidth(2, 0));
  EXPECT_FALSE(r.SetColumnWidth(9, 20)) << "no such column";
  EXPECT_FALSE(r.InsertHandleColumn(0));
  EXPECT_FALSE(r.RemoveColumn(9));
  EXPECT_EQ(r.GetColumnWidth(9), 0);
  EXPECT_EQ(r.GetColumnWidth(2), 40);
  EXPECT_EQ(r.GetColumnCount(), 6);
  // Position 0 is the handle column's: a column put there comes right after it.
  EXPECT_TRUE(r.InsertDataColumn(9, "first", 30, 0));
  EXPECT_EQ(r.GetColumnId(0), 0);
  EXPECT_EQ(r.GetColumnId(1), 9);
  EXPECT_EQ(r.GetColumnPos(1), 2);
  EXPECT_EQ(r.GetColumnId(7), BROWSE_INVALIDID);
  EXPECT_EQ(r.GetColumnPos(42), BROWSE_INVALIDPOS);
  EXPECT_STREQ(r.GetColumnTitle(9).GetStr(), "first");
  // A new width is told to the owner, so that cells it edits follow; the same width is not.
  r.aLog.clear();
  EXPECT_TRUE(r.SetColumnWidth(9, 35));
  EXPECT_TRUE(r.SetColumnWidth(9, 35));
  EXPECT_EQ(r.Only({"resized"}), (Log{"resized 9 to 35"}));
  // The handle column's second insert only changes its width.
  EXPECT_TRUE(r.InsertHandleColumn(20));
  EXPECT_EQ(r.GetColumnCount(), 7);
  EXPECT_EQ(r.GetFieldRect(0, 9).Left(), 20);
  EXPECT_TRUE(r.RemoveColumn(0));
  EXPECT_FALSE(r.HasHandleColumn());
  EXPECT_EQ(r.GetFieldRect(0, 9).Left(), 0);
}

TEST(RowSelection, RangesMergeSplitAndMoveWithTheRows) {
  RowSelection a;
  EXPECT_TRUE(a.SelectRange(10, 19, true));
  EXPECT_TRUE(a.SelectRange(20, 29, true)) << "adjoining: one range";
  EXPECT_FALSE(a.SelectRange(12, 15, true)) << "inside: nothing new";
  EXPECT_EQ(a.GetSelectCount(), 20);
  EXPECT_TRUE(a.Select(15, false));
  EXPECT_EQ(a.GetSelectCount(), 19);
  EXPECT_FALSE(a.IsSelected(15));
  EXPECT_EQ(a.Next(14), 16);
  a.Insert(0, 5);
  EXPECT_EQ(a.First(), 15);
  EXPECT_TRUE(a.Remove(15, 10)) << "rows 15 to 24 went, 20 among them was not selected";
  EXPECT_EQ(a.First(), 15);
  EXPECT_EQ(a.GetSelectCount(), 10);
  EXPECT_FALSE(a.Remove(40, 5));
  // The whole int range costs one range and counts without overflow.
  RowSelection b;
  EXPECT_TRUE(b.SelectRange(0, 0x7FFFFFFF, true));
  EXPECT_EQ(b.GetSelectCount(), 0x7FFFFFFF);
  EXPECT_EQ(b.Next(0x7FFFFFFF), -1);
  EXPECT_FALSE(b.SelectRange(-5, -1, true));
  b.Insert(10, 100);
  EXPECT_FALSE(b.IsSelected(10));
  EXPECT_TRUE(b.IsSelected(110));
}

}  // namespace
