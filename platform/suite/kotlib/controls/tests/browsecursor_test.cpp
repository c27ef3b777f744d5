// The browse box's cursor: the browse commands on a box of 100 rows and five columns, the keys
// that give them, the refusals (a row beyond the count, the owner's refusal, forward-only
// mode) and the hooks a move calls in order.
#include <gtest/gtest.h>

#include "browsetest.h"

namespace {

using browsetest::BrowseTest;
using browsetest::Log;

// Adds a way to put the cursor and the view in a known place, so that cases sharing one box do not
// depend on where the last one ended.
class BrowseCursorTest : public BrowseTest {
 protected:
  // The cursor on the cell with the view's top row at nTop (the row then lies in view).
  void Start(int32_t nRow, uint16_t nColumnId, int32_t nTop) {
    // Going to the last row of the wanted view and then to its first leaves nTop on top, whether
    // the view was above or below before. For nTop 10 and ten rows in view these are rows 19 and
    // 10; nRow lies between them, so the third move scrolls nothing.
    ASSERT_TRUE(pBox->GoToRowColumnId(nTop + kRows - 1, nColumnId));
    ASSERT_TRUE(pBox->GoToRow(nTop));
    ASSERT_TRUE(pBox->GoToRow(nRow));
    ASSERT_EQ(pBox->GetTopRow(), nTop);
    // The selection goes before the log is emptied, so that a report of its clearing does not show
    // up in the case's own log.
    pBox->ClearSelection();
    pBox->aLog.clear();
  }
};

TEST_F(BrowseCursorTest, EachCommandMovesTheCursorAndTheViewAsItSays) {
  auto& r = Make(100);
  struct Case {
    const char* pName;
    int32_t nRow;
    uint16_t nColumn;
    int32_t nTop;
    uint16_t nCommand;
    // What Dispatch answers: true also where only the view scrolled and the cursor stayed.
    bool bMoved;
    int32_t nToRow;
    uint16_t nToColumn;
    int32_t nToTop;
    // The rows selected afterwards, in ascending order with commas, or empty for none.
    const char* pSelected;
  };
  // Ten of the 100 rows are in view, so the top row goes no further than 90. A page down from row
  // 3 moves cursor and top by ten, to 13 and 10; from row 95 with the top at 90 the view cannot
  // move and the cursor stops at 99. Column 0 is the handle column: a step left reaches it, but
  // the first column and first cell commands go to column 1. Extending selects the row it starts
  // from as well as the one it reaches.
  const Case aCases[] = {
      {"down", 0, 1, 0, BROWSE_CURSORDOWN, true, 1, 1, 0, ""},
      {"down at the last row", 99, 1, 90, BROWSE_CURSORDOWN, false, 99, 1, 90, ""},
      {"down past the view scrolls a row", 9, 1, 0, BROWSE_CURSORDOWN, true, 10, 1, 1, ""},
      {"up", 5, 2, 0, BROWSE_CURSORUP, true, 4, 2, 0, ""},
      {"up at the first row", 0, 2, 0, BROWSE_CURSORUP, false, 0, 2, 0, ""},
      {"up past the view scrolls a row", 10, 2, 10, BROWSE_CURSORUP, true, 9, 2, 9, ""},
      {"left", 5, 3, 0, BROWSE_CURSORLEFT, true, 5, 2, 0, ""},
      {"left of the first column: the handle column", 5, 1, 0, BROWSE_CURSORLEFT, true, 5, 0, 0,
       ""},
      {"left of the handle column", 5, 0, 0, BROWSE_CURSORLEFT, false, 5, 0, 0, ""},
      {"right of the handle column", 5, 0, 0, BROWSE_CURSORRIGHT, true, 5, 1, 0, ""},
      {"right", 5, 4, 0, BROWSE_CURSORRIGHT, true, 5, 5, 0, ""},
      {"right of the last column", 5, 5, 0, BROWSE_CURSORRIGHT, false, 5, 5, 0, ""},
      {"page down: cursor and view", 3, 1, 0, BROWSE_PAGEDOWN, true, 13, 1, 10, ""},
      {"page down near the end", 95, 1, 90, BROWSE_PAGEDOWN, true, 99, 1, 90, ""},
      {"page up: cursor and view", 13, 1, 10, BROWSE_PAGEUP, true, 3, 1, 0, ""},
      {"page up near the start", 4, 1, 0, BROWSE_PAGEUP, true, 0, 1, 0, ""},
      {"last row", 5, 2, 0, BROWSE_LASTROW, true, 99, 2, 90, ""},
      {"first row", 50, 2, 45, BROWSE_FIRSTROW, true, 0, 2, 0, ""},
      {"last row and column", 5, 2, 0, BROWSE_LASTCELL, true, 99, 5, 90, ""},
      {"first row and column", 50, 3, 45, BROWSE_FIRSTCELL, true, 0, 1, 0, ""},
      {"first column", 5, 3, 0, BROWSE_FIRSTCOLUMN, true, 5, 1, 0, ""},
      {"first column from the handle column", 5, 0, 0, BROWSE_FIRSTCOLUMN, true, 5, 1, 0, ""},
      {"last column", 5, 3, 0, BROWSE_LASTCOLUMN, true, 5, 5, 0, ""},
      {"last column there already", 5, 5, 0, BROWSE_LASTCOLUMN, false, 5, 5, 0, ""},
      {"scroll up keeps the cursor", 15, 1, 10, BROWSE_SCROLLUP, true, 15, 1, 9, ""},
      {"scroll up at the top", 5, 1, 0, BROWSE_SCROLLUP, false, 5, 1, 0, ""},
      {"scroll down keeps the cursor", 15, 1, 10, BROWSE_SCROLLDOWN, true, 15, 1, 11, ""},
      {"scroll down at the end", 95, 1, 90, BROWSE_SCROLLDOWN, false, 95, 1, 90, ""},
      {"extend down", 5, 1, 0, BROWSE_SELECTDOWN, true, 6, 1, 0, "5,6"},
      {"extend up", 5, 1, 0, BROWSE_SELECTUP, true, 4, 1, 0, "4,5"},
      {"extend down at the last row", 99, 1, 90, BROWSE_SELECTDOWN, false, 99, 1, 90, ""},
      {"no command", 5, 1, 0, 700, false, 5, 1, 0, ""},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pName);
    // The box is the same for all cases, so each one sets up its own cursor, view and selection.
    Start(c.nRow, c.nColumn, c.nTop);
    EXPECT_EQ(r.Dispatch(c.nCommand), c.bMoved);
    EXPECT_EQ(r.GetCurRow(), c.nToRow);
    EXPECT_EQ(r.GetCurColumnId(), c.nToColumn);
    EXPECT_EQ(r.GetTopRow(), c.nToTop);
    EXPECT_EQ(r.Selected(), c.pSelected);
  }
}

TEST_F(BrowseCursorTest, ExtendingGoesOnFromWhereItStartedAndAPlainMoveClearsIt) {
  auto& r = Make(100);
  Start(5, 1, 0);
  // Row 5 stays the fixed end of the range while the cursor, its other end, goes to 6 and 7.
  EXPECT_TRUE(r.Dispatch(BROWSE_SELECTDOWN));
  EXPECT_TRUE(r.Dispatch(BROWSE_SELECTDOWN));
  EXPECT_EQ(r.Selected(), "5,6,7");
  // The cursor goes from 7 over 6 and 5 to 4, and with the fixed end at 5 rows 4 and 5 remain.
  EXPECT_TRUE(r.Dispatch(BROWSE_SELECTUP));
  EXPECT_TRUE(r.Dispatch(BROWSE_SELECTUP));
  EXPECT_TRUE(r.Dispatch(BROWSE_SELECTUP));
  EXPECT_EQ(r.Selected(), "4,5") << "back across the start: the range turns round";
  r.aLog.clear();
  // The move is asked while the rows are still selected; the selection goes after it.
  EXPECT_TRUE(r.Dispatch(BROWSE_CURSORDOWN));
  // "sel 2" counts rows 4 and 5, still selected when the owner is asked; the last entry has no
  // rows after it because the selection is empty by then.
  EXPECT_EQ(r.Only({"allow", "moved", "selection"}),
            (Log{"allow 5:1 sel 2", "moved 5:1", "selection "}));
}

TEST_F(BrowseCursorTest, TheKeysGiveTheCommandsAndShiftWithCtrlGivesNone) {
  auto& r = Make(100);
  // Key input goes to the window with the focus, so the box must have it before the first key.
  r.GrabFocus();
  struct Case {
    uint8_t nKey;
    uint8_t nModifier;
    const char* pCursor;
    int32_t nTop;
  };
  // Only the first key starts from this cell; each later one starts where the key before it left
  // the cursor and the view, so the order of the entries matters. Page down, for example, takes
  // 5:1 to 15:1 with top 10, and page up brings both back. Down with Ctrl then scrolls the view to
  // top 1 and leaves the cursor on 5:1.
  Start(5, 2, 0);
  const Case aCases[] = {
      {win16::VK_DOWN, 0, "6:2", 0},
      {win16::VK_UP, 0, "5:2", 0},
      {win16::VK_RIGHT, 0, "5:3", 0},
      {win16::VK_LEFT, 0, "5:2", 0},
      {win16::VK_END, 0, "5:5", 0},
      {win16::VK_HOME, 0, "5:1", 0},
      {win16::VK_NEXT, 0, "15:1", 10},
      {win16::VK_PRIOR, 0, "5:1", 0},
      {win16::VK_DOWN, win16::VK_CONTROL, "5:1", 1},
      {win16::VK_UP, win16::VK_CONTROL, "5:1", 0},
      {win16::VK_END, win16::VK_CONTROL, "99:5", 90},
      {win16::VK_HOME, win16::VK_CONTROL, "0:1", 0},
      {win16::VK_NEXT, win16::VK_CONTROL, "99:1", 90},
      {win16::VK_PRIOR, win16::VK_CONTROL, "0:1", 0},
      {win16::VK_DOWN, win16::VK_SHIFT, "1:1", 0},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(std::to_string(c.nKey) + "+" + std::to_string(c.nModifier));
    controlstest::Key(c.nKey, c.nModifier);
    EXPECT_EQ(r.Cursor(), c.pCursor);
    EXPECT_EQ(r.GetTopRow(), c.nTop);
  }
  // The last entry, down with Shift, extended the selection from row 0 to row 1.
  EXPECT_EQ(r.Selected(), "0,1");
  // Shift and Ctrl together map nothing.
  win16::input::Script({win16::input::KeyDown(win16::VK_SHIFT)});
  // Shift was pressed by an event of its own and is let go only after this key, so both modifiers
  // are down while the arrow arrives.
  controlstest::Key(win16::VK_DOWN, win16::VK_CONTROL);
  controlstest::Feed({win16::input::KeyUp(win16::VK_SHIFT)});
  EXPECT_EQ(r.Cursor(), "1:1");
}

TEST_F(BrowseCursorTest, AMoveAsksTheOwnerThenReportsAndARefusalKeepsTheCell) {
  auto& r = Make(100);
  Start(2, 1, 0);
  r.bAllow = false;
  // The cell exists, so the owner is asked; its refusal leaves one "allow" entry and no "moved".
  EXPECT_FALSE(r.GoToRowColumnId(3, 2));
  EXPECT_EQ(r.Cursor(), "2:1");
  EXPECT_EQ(r.aLog, (Log{"allow 3:2 sel 0"}));
  r.bAllow = true;
  r.aLog.clear();
  EXPECT_TRUE(r.GoToRowColumnId(3, 2));
  EXPECT_EQ(r.aLog, (Log{"allow 3:2 sel 0", "moved 3:2"}));
  r.aLog.clear();
  // A move to the current cell counts as done and answers true, but runs no hook.
  EXPECT_TRUE(r.GoToRowColumnId(3, 2)) << "the same cell";
  EXPECT_TRUE(r.aLog.empty()) << "is not asked about";

  struct Refused {
    const char* pName;
    int32_t nRow;
    uint16_t nColumn;
  };
  // These fail before the owner is asked: it would allow them now, yet the log stays empty. The
  // second row is the largest int32_t, so a check that added to it would overflow.
  const Refused aRefused[] = {
      {"a row beyond the count", 100, 1},
      {"a row far beyond", 0x7FFFFFFF, 1},
      {"a negative row", -1, 1},
      {"a column not in use", 4, 9},
  };
  for (const Refused& c : aRefused) {
    SCOPED_TRACE(c.pName);
    r.aLog.clear();
    EXPECT_FALSE(r.GoToRowColumnId(c.nRow, c.nColumn));
    EXPECT_EQ(r.Cursor(), "3:2");
    EXPECT_TRUE(r.aLog.empty());
  }
  // The calls that take only a row or only a column refuse in the same way.
  EXPECT_FALSE(r.GoToRow(100));
  EXPECT_FALSE(r.GoToColumnId(9));
  EXPECT_TRUE(win16::input::Beeps().empty()) << "the caller beeps";
}

TEST_F(BrowseCursorTest, ForwardOnlyRefusesEveryMoveBackwardsAndTheUsersBeep) {
  auto& r = Make(100, kMode | BROWSE_FORWARDONLY);
  r.GrabFocus();
  // From row 20 there are rows above both the cursor and the view, so that each backward command
  // below would have somewhere to go if the mode did not stop it.
  ASSERT_TRUE(r.GoToRowColumnId(20, 1));
  const int32_t nTop = r.GetTopRow();
  // A direct call is refused without a sound; the beeps counted below come from dispatched
  // commands, a key and a click.
  EXPECT_FALSE(r.GoToRow(19));
  EXPECT_TRUE(win16::input::Beeps().empty());
  // The last of these would move only the view, and that is refused as well.
  for (const uint16_t nCommand : {BROWSE_CURSORUP, BROWSE_PAGEUP, BROWSE_FIRSTROW, BROWSE_FIRSTCELL,
                                  BROWSE_SELECTUP, BROWSE_SCROLLUP}) {
    SCOPED_TRACE(nCommand);
    EXPECT_FALSE(r.Dispatch(nCommand));
    EXPECT_EQ(r.Cursor(), "20:1");
    EXPECT_EQ(r.GetTopRow(), nTop);
  }
  // The beeps add up over the whole test: six for the commands, a seventh for the key and an
  // eighth for the click at the end.
  EXPECT_EQ(win16::input::Beeps().size(), 6u);
  controlstest::Key(win16::VK_UP);
  EXPECT_EQ(win16::input::Beeps().size(), 7u);
  // Forward and sideways go on as ever.
  EXPECT_TRUE(r.Dispatch(BROWSE_CURSORDOWN));
  // One column right and one back left: a step to the left is not a move backwards, so only the
  // row has changed, from 20 to 21.
  EXPECT_TRUE(r.Dispatch(BROWSE_CURSORRIGHT));
  EXPECT_TRUE(r.Dispatch(BROWSE_CURSORLEFT));
  EXPECT_EQ(r.Cursor(), "21:1");
  // A click on a row above is a move backwards too.
  ClickCell(r.GetTopRow(), 2);
  EXPECT_EQ(r.Cursor(), "21:1");
  EXPECT_EQ(win16::input::Beeps().size(), 8u);
}

TEST_F(BrowseCursorTest, ScrollingAnnouncesTheRowsBeforeTheTopMovesAndMayGrowTheCount) {
  auto& r = Make(30);
  // The owner raises the row count to 40 when the box announces rows to it.
  r.nGrowTo = 40;
  ASSERT_TRUE(r.GoToRow(0));
  r.aLog.clear();
  EXPECT_TRUE(r.Dispatch(BROWSE_PAGEDOWN));
  // The announcement names ten rows from row 10 while the top is still 0; only after it does the
  // scroll start, and the cursor's move is reported last. The column is 0 because only a row was
  // ever set.
  EXPECT_EQ(r.aLog, (Log{"allow 10:0 sel 0", "prepare 10 from 10 top 0", "start scroll",
                         "end scroll top 10", "moved 10:0"}));
  EXPECT_EQ(r.GetRowCount(), 40) << "the owner found more rows while the box scrolled";
  r.aLog.clear();
  EXPECT_TRUE(r.Dispatch(BROWSE_LASTROW));
  // The last row follows the grown count: 39 of 40 rows, with the top at 40 - 10 = 30.
  EXPECT_EQ(r.Cursor(), "39:0");
  EXPECT_EQ(r.GetTopRow(), 30);
}

TEST_F(BrowseCursorTest, ColumnsScrollSidewaysToShowTheCursorAndTheHandleColumnStays) {
  auto& r = Make(20);
  // Room for the handle column and two data columns and a bit.
  r.SetSize(
      Size(12 + 2 * 40 + 10 + win16::GetSystemMetrics(win16::SM_CXVSCROLL), r.GetSize().Height()));
  // The handle column takes 12 pixels and each data column 40, so the 90 pixels left hold two
  // whole columns and 10 pixels of a third.
  ASSERT_TRUE(r.GoToRowColumnId(0, 1));
  r.aLog.clear();
  EXPECT_TRUE(r.Dispatch(BROWSE_CURSORRIGHT));
  EXPECT_EQ(r.GetFirstVisibleColumn(), 0) << "column 2 fits";
  EXPECT_TRUE(r.Dispatch(BROWSE_CURSORRIGHT));
  // Column 3 would end at 120 of the 90 pixels, so the view moves on by one column and shows 2 and
  // 3. The value counts the data columns scrolled away and is not a column id.
  EXPECT_EQ(r.GetFirstVisibleColumn(), 1);
  // One pair for two moves: the first step to the right scrolled nothing. Sideways scrolling runs
  // the same hooks as scrolling rows, with the top row unchanged.
  EXPECT_EQ(r.Only({"start", "end"}), (Log{"start scroll", "end scroll top 0"}));
  EXPECT_TRUE(r.GetFieldRect(0, 1).IsEmpty()) << "scrolled away to the left";
  EXPECT_EQ(r.GetFieldRect(0, 2).Left(), 12) << "right of the handle column";
  EXPECT_EQ(r.GetFieldRect(0, 0).Left(), 0);
  EXPECT_TRUE(r.Dispatch(BROWSE_LASTCOLUMN));
  EXPECT_EQ(r.GetFirstVisibleColumn(), 3) << "the last two shown";
  // Column 4 now covers 12 to 51 and column 5 starts at 52, so 57 falls in column 5.
  EXPECT_EQ(r.GetColumnAtPoint(Point(12 + 45, r.GetHeaderHeight() + 2)), 5);
  EXPECT_EQ(r.GetColumnAtPoint(Point(3, r.GetHeaderHeight() + 2)), 0);
  EXPECT_EQ(r.GetRowAtPoint(Point(3, 2)), -1) << "the titles";
  EXPECT_TRUE(r.Dispatch(BROWSE_FIRSTCOLUMN));
  EXPECT_EQ(r.GetFirstVisibleColumn(), 0);
}

}  // namespace
