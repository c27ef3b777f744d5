// The edit browse box: the keys that leave a cell being edited, the decision whether a cell
// may be left, cells begun and ended as the cursor moves, clicks and scrolling while a cell
// is edited, the first layout, the fitting width, and the posted requests of a grid
// destroyed while a cell is active.
#include <algorithm>

#include "app/systemwindow.h"
#include "controls/edit.h"
#include "core/tbxresid.h"
#include "gridtest.h"

namespace {

using namespace gridtest;

TEST(EditKeyCommand, KeysAndModifiers) {
  struct Case {
    uint16_t nKey, nPlain, nShift, nCtrl;
  };
  const Case aCases[] = {
      {KEY_DOWN, 731, 724, 752},     {KEY_UP, 732, 725, 751},   {KEY_LEFT, 733, 0, 0},
      {KEY_RIGHT, 734, 0, 0},        {KEY_HOME, 745, 0, 744},   {KEY_END, 746, 0, 743},
      {KEY_PAGEUP, 736, 0, 742},     {KEY_PAGEDOWN, 735, 0, 741}, {KEY_TAB, 734, 733, 0},
      {KEY_RETURN, 0, 0, 0},         {KEY_A, 0, 0, 0},          {KEY_SPACE, 0, 0, 0},
  };
  for (const Case& c : aCases) {
    EXPECT_EQ(EditBrowseBox::EditKeyCommand(KeyCode(c.nKey)), c.nPlain) << c.nKey;
    EXPECT_EQ(EditBrowseBox::EditKeyCommand(KeyCode(c.nKey | KEY_SHIFT)), c.nShift) << c.nKey;
    EXPECT_EQ(EditBrowseBox::EditKeyCommand(KeyCode(c.nKey | KEY_CTRL)), c.nCtrl) << c.nKey;
    EXPECT_EQ(EditBrowseBox::EditKeyCommand(KeyCode(c.nKey | KEY_SHIFT | KEY_CTRL)), 0) << c.nKey;
    // Alt is not looked at.
    EXPECT_EQ(EditBrowseBox::EditKeyCommand(KeyCode(c.nKey | KEY_ALT)), c.nPlain) << c.nKey;
    EXPECT_EQ(EditBrowseBox::EditKeyCommand(KeyCode(c.nKey | KEY_ALT | KEY_CTRL)), c.nCtrl)
        << c.nKey;
  }
}

TEST_F(GridTest, ACellIsEditedWhereTheCursorGoesAndTheOldOneIsDeactivatedLater) {
  TestGrid& g = Make();
  ASSERT_TRUE(g.GoToRowColumnId(2, kEdit));
  ASSERT_TRUE(g.IsEditing());
  EXPECT_EQ(g.GetController(), g.xEdit.Get());
  EXPECT_TRUE(g.aEdit.IsVisible() && g.aEdit.IsEnabled());
  EXPECT_EQ(gridtest::Str(g.aEdit.GetText()), "edit 2");
  const Rectangle aCell = g.GetFieldRect(2, kEdit);
  EXPECT_EQ(g.aEdit.GetPosition(), aCell.TopLeft());
  EXPECT_EQ(g.aEdit.GetSize(), aCell.GetSize());
  Pump();  // the focus request
  EXPECT_TRUE(g.aEdit.HasFocus());
  EXPECT_TRUE(g.HasFocusInside());

  g.aLog.clear();
  ASSERT_TRUE(g.GoToRowColumnId(3, kEdit));
  EXPECT_FALSE(g.aEdit.IsVisible() && g.GetEditRow() != 3);
  // Deactivation is posted: the old cell hears of it once the messages run.
  EXPECT_EQ(g.aLog, (Log{"controller 3:5"}));
  Pump();
  EXPECT_EQ(g.aLog, (Log{"controller 3:5", "deactivated 2:5"}));
  EXPECT_EQ(gridtest::Str(g.aEdit.GetText()), "edit 3");
}

TEST_F(GridTest, RowMinusOneAndTheHandleColumnGetNoController) {
  TestGrid& g = Make();
  g.BeginCellEdit(-1, kText, true);
  g.BeginCellEdit(3, 0, true);
  EXPECT_FALSE(g.IsEditing());
  EXPECT_TRUE(g.aLog.empty()) << "the owner is not even asked";
  // A cell without a controller is not editable; nothing floats over it.
  g.nReadOnlyRow = 4;
  ASSERT_TRUE(g.GoToRowColumnId(4, kText));
  EXPECT_FALSE(g.IsEditing());
  EXPECT_FALSE(g.aMemo.IsVisible());
}

TEST_F(GridTest, LeftAtPositionZeroLeavesToTheHandleColumnAndElseReachesTheEdit) {
  TestGrid& g = Make();
  ASSERT_TRUE(g.GoToRowColumnId(1, kEdit));
  Pump();
  ASSERT_TRUE(g.aEdit.HasFocus());
  // Right at the end of the text moves on; the last column has no right neighbour.
  g.aEdit.SetSelection(Selection{2, 2});
  Key(win16::VK_LEFT);
  EXPECT_EQ(g.Cursor(), "1:5") << "the caret was not at 0: the edit takes the key";
  EXPECT_EQ(g.aEdit.GetSelection(), (Selection{1, 1}));
  g.aEdit.SetSelection(Selection{0, 3});
  Key(win16::VK_LEFT);
  EXPECT_EQ(g.Cursor(), "1:5") << "text selected";
  g.aEdit.SetSelection(Selection{0, 0});
  Key(win16::VK_LEFT);
  EXPECT_EQ(g.Cursor(), "1:4");
  // Shift+Ctrl+Down does nothing to the grid.
  Pump();
  Key(win16::VK_DOWN, win16::VK_SHIFT);
  const std::string aAfterShift = g.Cursor();
  win16::input::Script({win16::input::KeyDown(win16::VK_SHIFT)});
  Feed({win16::input::KeyDown(win16::VK_CONTROL), win16::input::KeyDown(win16::VK_DOWN),
        win16::input::KeyUp(win16::VK_DOWN), win16::input::KeyUp(win16::VK_CONTROL),
        win16::input::KeyUp(win16::VK_SHIFT)});
  EXPECT_EQ(g.Cursor(), aAfterShift);
  EXPECT_EQ(g.GetTopRow(), 0);
}

TEST_F(GridTest, TabMovesBetweenCellsWithOrWithoutACellBeingEdited) {
  TestGrid& g = Make();
  ASSERT_TRUE(g.GoToRowColumnId(0, kList));
  Pump();
  Key(win16::VK_TAB);
  EXPECT_EQ(g.Cursor(), "0:4");
  Key(win16::VK_TAB, win16::VK_SHIFT);
  EXPECT_EQ(g.Cursor(), "0:3");
  // On the handle column no cell is edited: the grid's own key input maps Tab.
  ASSERT_TRUE(g.GoToColumnId(0));
  Pump();
  ASSERT_FALSE(g.IsEditing());
  g.GrabFocus();
  Key(win16::VK_TAB);
  EXPECT_EQ(g.Cursor(), "0:1");
}

TEST_F(GridTest, LeavingACellAsked) {
  // The cell at 2:1 is edited. Columns selected (1) and rows selected (2) come from the
  // selection, a move to another row (4) or column (8) from the target. changed: the cell's
  // control reports a change; modified: the row was changed before.
  struct Case {
    uint16_t nFlags;
    bool bChanged, bModified, bSave, bCommit;
    bool bAllowed, bFocusBack, bSelectionCleared;
    const char* pLog;
  };
  const Case aCases[] = {
      {0, true, true, false, false, true, false, false, ""},
      {8, false, false, false, false, true, false, false, ""},
      {8, true, false, true, true, true, false, false, "save 2:1,commit 8"},
      {8, true, false, false, true, false, true, false, "save 2:1"},
      {4, true, false, true, false, false, true, false, "save 2:1,commit 4"},
      {12, true, false, true, true, true, false, false, "save 2:1,commit 12"},
      {4, false, true, true, false, false, true, false, "commit 4"},
      {4, false, true, true, true, true, false, false, "commit 4"},
      {6, true, false, true, false, false, true, true, "save 2:1,commit 6"},
      {9, true, false, true, false, false, true, true, "save 2:1,commit 9"},
      {2, true, false, false, false, false, true, false, "save 2:1"},
      {1, false, false, false, false, true, false, false, ""},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.nFlags);
    TestGrid& g = Make();
    ASSERT_TRUE(g.GoToRowColumnId(2, kText));
    Pump();
    if (c.nFlags & 1) g.SelectColumnId(kCheck);
    if (c.nFlags & 2) g.SelectRow(7);
    ASSERT_TRUE(g.IsEditing());
    if (c.bChanged) g.aMemo.GetEngine().GetView().SetModifyFlag();
    g.bRowModified = c.bModified;
    g.bSaveResult = c.bSave;
    g.bCommitResult = c.bCommit;
    MainWindow().GrabFocus();  // a refusal brings the focus back to the cell
    g.aLog.clear();
    const int32_t nRow = (c.nFlags & 4) ? 3 : 2;
    const uint16_t nColumn = (c.nFlags & 8) ? kCheck : kText;
    EXPECT_EQ(g.AllowCursorMove(nRow, nColumn), c.bAllowed);
    std::string aLog;
    for (const std::string& r : g.aLog) aLog += (aLog.empty() ? "" : ",") + r;
    EXPECT_EQ(aLog, c.pLog);
    EXPECT_EQ(g.aMemo.GetEngine().GetView().HasFocus(), c.bFocusBack);
    const bool bNoSelection = g.GetSelectRowCount() == 0 && g.GetSelectColumnCount() == 0;
    EXPECT_EQ(bNoSelection, (c.nFlags & 3) == 0 || c.bSelectionCleared);
    EXPECT_EQ(g.IsEditing(), !c.bAllowed || c.nFlags == 0);
    pGrid.reset();
    Pump();
  }
}

TEST_F(GridTest, AValueThatCannotBeWrittenKeepsTheCursorAndTheFocusInTheCell) {
  TestGrid& g = Make();
  ASSERT_TRUE(g.GoToRowColumnId(1, kText));
  Pump();
  Type("x");
  EXPECT_TRUE(g.xMemo->HasChanged());
  EXPECT_EQ(g.aLog.back(), "changed 1:1");
  g.bSaveResult = false;
  Key(win16::VK_DOWN);
  EXPECT_EQ(g.Cursor(), "1:1");
  EXPECT_TRUE(g.aMemo.GetEngine().GetView().HasFocus());
  g.bSaveResult = true;
  Key(win16::VK_DOWN);
  EXPECT_EQ(g.Cursor(), "2:1") << "Down in a multi-line cell moves the grid, not the caret";
}

TEST_F(GridTest, AClickOnACheckBoxOfAnotherRowMovesThereAndTogglesAtOnce) {
  TestGrid& g = Make();
  ASSERT_TRUE(g.GoToRowColumnId(1, kText));
  Pump();
  ASSERT_FALSE(g.aRows[2].bCheck);
  ClickCell(2, kCheck);
  EXPECT_EQ(g.Cursor(), "2:2");
  EXPECT_TRUE(g.aCheck.GetState());
  EXPECT_TRUE(g.xCheck->HasChanged());
  EXPECT_NE(std::find(g.aLog.begin(), g.aLog.end(), "changed 2:2"), g.aLog.end());
  // Clicking the box itself toggles it back; a read-only one keeps its state.
  ClickCell(2, kCheck);
  EXPECT_FALSE(g.aCheck.GetState());
  g.aCheck.bReadOnly = 1;
  ClickCell(2, kCheck);
  EXPECT_FALSE(g.aCheck.GetState());
  // Space toggles too.
  g.aCheck.bReadOnly = 0;
  Key(win16::VK_SPACE);
  EXPECT_TRUE(g.aCheck.GetState());
}

TEST_F(GridTest, ScrollingWhileEditingHidesTheControlAndShowsItOverTheSameCell) {
  TestGrid& g = Make();
  ASSERT_TRUE(g.GoToRowColumnId(4, kEdit));
  Pump();
  ASSERT_TRUE(g.aEdit.HasFocus());
  ASSERT_TRUE(g.Dispatch(BROWSE_SCROLLDOWN));
  EXPECT_EQ(g.GetTopRow(), 1);
  EXPECT_EQ(g.Cursor(), "4:5");
  // Placed again over row 4, one row higher now; shown with the focus once the request runs.
  EXPECT_EQ(g.aEdit.GetPosition(), g.GetFieldRect(4, kEdit).TopLeft());
  EXPECT_EQ(g.aEdit.GetPosition().Y(), 3 * g.GetDataRowHeight());
  EXPECT_FALSE(g.aEdit.IsVisible()) << "hidden during the scroll";
  Pump();
  EXPECT_TRUE(g.aEdit.IsVisible());
  EXPECT_TRUE(g.aEdit.HasFocus());
  EXPECT_EQ(gridtest::Str(g.aEdit.GetText()), "edit 4");
}

TEST_F(GridTest, TheFirstResizeInitializesLaterOnesLayTheNavigationAreaOut) {
  struct LayoutGrid final : EditBrowseBox {
    explicit LayoutGrid(Window* p) : EditBrowseBox(p, 0, TestGrid::kMode) {}
    void InitializeGrid() override { ++nInit; }
    void LayoutNavigationArea(int32_t& rX, int32_t nAreaHeight) override {
      aAsked.push_back(rX);
      nAskedHeight = nAreaHeight;
      rX += 70;
    }
    void DrawCell(OutputDevice&, const Rectangle&, uint16_t) override {}
    int nInit = 0;
    std::vector<int32_t> aAsked;
    int32_t nAskedHeight = 0;
  };
  LayoutGrid aGrid(&MainWindow());
  aGrid.SetPositionAndSize(Point(0, 0), Size(300, 200));
  EXPECT_EQ(aGrid.nInit, 1);
  EXPECT_TRUE(aGrid.aAsked.empty());
  aGrid.SetSize(Size(320, 200));
  EXPECT_EQ(aGrid.nInit, 1);
  ASSERT_EQ(aGrid.aAsked.size(), 1u);
  EXPECT_EQ(aGrid.aAsked[0], aGrid.GetControlArea().Left());
  EXPECT_EQ(aGrid.nAskedHeight, aGrid.GetControlArea().GetHeight());
  EXPECT_EQ(aGrid.GetControlAreaWidth(), 70);
}

TEST_F(GridTest, TheFittingWidthAsksTheVisibleRowsThatExist) {
  TestGrid& g = Make(0);
  EXPECT_EQ(g.FittingColumnWidth(kText), 20) << "no rows";
  EXPECT_EQ(g.nWidthAsked, 0);
  g.RowInserted(0, 2);
  // Two rows of five visible: 10 and 20 pixels wide, + 4.
  EXPECT_EQ(g.FittingColumnWidth(kText), 24);
  EXPECT_EQ(g.nWidthAsked, 2);
  g.RowInserted(2, 20);
  g.nWidthAsked = 0;
  ASSERT_TRUE(g.GoToRow(9));
  EXPECT_EQ(g.GetTopRow(), 5);
  EXPECT_EQ(g.FittingColumnWidth(kText), 10 * 10 + 4);
  EXPECT_EQ(g.nWidthAsked, kVisibleRows);
  // Fitting the current column follows an editing control.
  ASSERT_TRUE(g.GoToColumnId(kEdit));
  g.FitColumnRequested();
  EXPECT_EQ(g.GetColumnWidth(kEdit), 104);
  EXPECT_EQ(g.aEdit.GetSize().Width(), g.GetFieldRect(9, kEdit).GetWidth());
}

TEST_F(GridTest, TheFocusIsTrackedAcrossTheGridAndItsCells) {
  TestGrid& g = Make();
  MainWindow().GrabFocus();
  Pump();
  g.aLog.clear();
  g.bLogFocus = true;
  ASSERT_TRUE(g.GoToRowColumnId(1, kEdit));
  g.GrabFocus();
  Pump();
  // The grid's focus went on to the cell's control: the focus stayed inside throughout.
  EXPECT_TRUE(g.aEdit.HasFocus());
  MainWindow().GrabFocus();
  Pump();
  Log aFocus;
  for (const std::string& r : g.aLog)
    if (r.rfind("focus", 0) == 0) aFocus.push_back(r);
  EXPECT_EQ(aFocus, (Log{"focus entered", "focus left"}));
}

// Without a cell being edited the grid (or its data window) itself holds the focus: it is
// told when the focus comes and when it goes all the same.
TEST_F(GridTest, TheFocusLeavingTheGridItselfIsNoticed) {
  TestGrid& g = Make();
  g.nReadOnlyRow = 1;
  ASSERT_TRUE(g.GoToRowColumnId(1, kEdit));
  MainWindow().GrabFocus();
  Pump();
  ASSERT_FALSE(g.HasFocusInside());
  g.aLog.clear();
  g.bLogFocus = true;
  // The focus goes to the grid's parent, to a sibling, and to another top-level window.
  Edit aSibling(&MainWindow(), 0);
  aSibling.Show();
  WorkWindow aOther(nullptr, WB_MOVEABLE);
  aOther.Show();
  Log aExpected;
  for (Window* pGoal : {static_cast<Window*>(&MainWindow()), static_cast<Window*>(&aSibling),
                        static_cast<Window*>(&aOther)}) {
    for (Window* p : {static_cast<Window*>(&g), static_cast<Window*>(&g.GetDataWindow())}) {
      p->GrabFocus();
      Pump();
      EXPECT_TRUE(g.HasFocusInside());
      pGoal->GrabFocus();
      Pump();
      EXPECT_FALSE(g.HasFocusInside());
      aExpected.insert(aExpected.end(), {"focus entered", "focus left"});
    }
  }
  Log aFocus;
  for (const std::string& r : g.aLog)
    if (r.rfind("focus", 0) == 0) aFocus.push_back(r);
  EXPECT_EQ(aFocus, aExpected);
}

TEST_F(GridTest, TheModulesGridsAreMadeFromTheirWindowResources) {
  struct ResourceGrid final : EditBrowseBox {
    ResourceGrid(Window* p, uint16_t nId, uint16_t nBrowseMode)
        : EditBrowseBox(p, TbxResId(nId), nBrowseMode) {}
    void DrawCell(OutputDevice&, const Rectangle&, uint16_t) override {}
  };
  ResourceGrid aData(&MainWindow(), DATAGRID_RESOURCE, DATAGRID_MODE);
  ResourceGrid aDesign(&MainWindow(), TABLEDESIGN_RESOURCE, TABLEDESIGN_MODE);
  EXPECT_EQ(aData.GetMode(), 0x20B);
  EXPECT_EQ(aDesign.GetMode(), 0x0B);
  EXPECT_EQ(aData.GetIndicatorImages().GetImageCount(), 4);
  EXPECT_EQ(aData.GetIndicatorImages().GetImageSize(), Size(9, 9));
  EXPECT_EQ(aData.GetGridLineColor(), Color(COL_LIGHTGRAY));
  EXPECT_TRUE(App().aExceptions.empty());
}

TEST_F(GridTest, AGridDestroyedWithACellActiveWithdrawsItsRequests) {
  TestGrid& g = Make();
  ASSERT_TRUE(g.GoToRowColumnId(1, kText));
  ASSERT_TRUE(g.GoToRowColumnId(2, kText));
  // A focus request and a deactivation are waiting.
  ASSERT_TRUE(g.IsEditing());
  pGrid.reset();
  Pump();  // nothing calls back into the grid that is gone
  // A list cell with its popup open and its close posted, the focus in its edit.
  TestGrid& h = Make();
  ASSERT_TRUE(h.GoToRowColumnId(2, kList));
  Pump();
  h.aList.OpenPopup();
  h.aList.RequestClose(true);
  h.aList.GetEdit().GrabFocus();
  ASSERT_TRUE(h.aList.GetListBox().bRequested);
  pGrid.reset();
  Pump();
  SUCCEED();
}

}  // namespace
