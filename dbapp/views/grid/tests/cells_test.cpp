// The cell windows in a grid: the text cell's limits (typing and pasting past the maximum
// length, read-only), the list cells' popup (opening on the entry of the text, Escape, F4,
// choosing with the mouse) and the keys that leave them, and the cell font as the editor's
// character items.
#include "app/clipboard.h"
#include "gridtest.h"
#include "kotlib/uint16item.h"
#include "views/grid/cellfontitem.h"
#include "views/grid/listcellbutton.h"
#include "views/grid/listcellpopup.h"

namespace {

using namespace gridtest;

class CellTest : public GridTest {
 protected:
  void TearDown() override {
    // What a test put on the clipboard goes with it.
    EXPECT_TRUE(Clipboard::Clear());
    Pump();
    GridTest::TearDown();
  }
  // Edits the text cell of row 0 holding the text, the whole text selected.
  CellEditEngine& EditText(const char* pText, uint16_t nMax) {
    TestGrid& g = Make();
    g.aRows[0].aText = pText;
    g.aMemo.nMaxTextLen = nMax;
    EXPECT_TRUE(g.GoToRowColumnId(0, kText));
    Pump();
    EXPECT_TRUE(g.aMemo.GetEngine().GetView().HasFocus());
    return g.aMemo.GetEngine();
  }
  static void PutClipboard(const char* pText) {
    ASSERT_TRUE(Clipboard::Clear());
    ASSERT_TRUE(Clipboard::SetString(String(pText)));
  }
  static void Paste() { Key('V', win16::VK_CONTROL); }
};

TEST_F(CellTest, TypingAndPastingStopAtTheMaximumLength) {
  CellEditEngine& r = EditText("abcdefghi", 10);
  r.SetSelection(Selection{9, 9});
  Type("j");
  EXPECT_EQ(Str(r.GetText()), "abcdefghij");
  EXPECT_TRUE(pGrid->xMemo->HasChanged());
  const size_t nBeeps = Beeps();
  Type("k");
  EXPECT_EQ(Str(r.GetText()), "abcdefghij") << "the eleventh character";
  EXPECT_EQ(Beeps(), nBeeps + 1);
  // A paste that would make it 11 is refused whole; 3 over 3 selected fits.
  r.SetSelection(Selection{2, 4});
  PutClipboard("XYZ");
  Paste();
  EXPECT_EQ(Str(r.GetText()), "abcdefghij");
  EXPECT_EQ(Beeps(), nBeeps + 2);
  r.SetSelection(Selection{2, 5});
  Paste();
  EXPECT_EQ(Str(r.GetText()), "abXYZfghij");
  EXPECT_EQ(Beeps(), nBeeps + 2);
  // A full text takes a typed character over a selection.
  r.SetSelection(Selection{0, 1});
  Type("q");
  EXPECT_EQ(Str(r.GetText()), "qbXYZfghij");
}

TEST_F(CellTest, APasteIntoAnUnmodifiedCellReportsTheChangeAtOnce) {
  CellEditEngine& r = EditText("abc", MEMOCELL_NOLIMIT);
  ASSERT_FALSE(r.IsModified());
  PutClipboard("long pasted text, no limit");
  r.SetSelection(Selection{3, 3});
  pGrid->aLog.clear();
  Paste();
  EXPECT_EQ(Str(r.GetText()), "abclong pasted text, no limit");
  EXPECT_EQ(pGrid->aLog, (Log{"changed 0:1"}));
  // Without text on the clipboard a paste beeps and changes nothing.
  ASSERT_TRUE(Clipboard::Clear());
  const size_t nBeeps = Beeps();
  Paste();
  EXPECT_EQ(Beeps(), nBeeps + 1);
  EXPECT_EQ(Str(r.GetText()), "abclong pasted text, no limit");
}

TEST_F(CellTest, AReadOnlyCellRefusesChangesButMovesItsCaret) {
  CellEditEngine& r = EditText("abc", MEMOCELL_NOLIMIT);
  pGrid->aMemo.bReadOnly = 1;
  r.SetSelection(Selection{1, 1});
  const size_t nBeeps = Beeps();
  Type("x");
  Key(win16::VK_BACK);
  Key(win16::VK_DELETE);
  PutClipboard("y");
  Paste();
  EXPECT_EQ(Str(r.GetText()), "abc");
  EXPECT_EQ(Beeps(), nBeeps + 4);
  EXPECT_FALSE(pGrid->xMemo->HasChanged());
  Key(win16::VK_RIGHT);
  EXPECT_EQ(r.GetSelection(), (Selection{2, 2}));
}

TEST_F(CellTest, AClickOnATextCellOfAnotherRowPutsTheCaretThere) {
  TestGrid& g = Make();
  ASSERT_TRUE(g.GoToRowColumnId(1, kEdit));
  Pump();
  ClickCell(3, kText);
  EXPECT_EQ(g.Cursor(), "3:1");
  CellEditEngine& r = g.aMemo.GetEngine();
  EXPECT_TRUE(r.GetView().HasFocus());
  // The click lands in the middle of the cell, inside "text 3": the caret goes there, the
  // text is no longer wholly selected.
  const Selection aSel = r.GetSelection();
  EXPECT_EQ(aSel.nMin, aSel.nMax);
  EXPECT_GT(aSel.nMin, 0);
  EXPECT_LT(aSel.nMin, 6);
  EXPECT_FALSE(r.IsModified());
}

TEST_F(CellTest, ReturnNeverBreaksALineAndUpMovesTheGrid) {
  TestGrid& g = Make();
  g.aRows[3].aText = "one\r\ntwo";
  ASSERT_TRUE(g.GoToRowColumnId(3, kText));
  Pump();
  CellEditEngine& r = g.aMemo.GetEngine();
  r.SetSelection(Selection{7, 7});  // in the second line
  Key(win16::VK_RETURN);
  EXPECT_EQ(Str(r.GetText()), "one\r\ntwo");
  EXPECT_EQ(r.GetParagraphPos(), 2u);
  Key(win16::VK_UP);
  EXPECT_EQ(g.Cursor(), "2:1");
}

TEST_F(CellTest, HomeLeavesAnEditListCellAtOnceAndAMemoListCellOnlyFromItsStart) {
  TestGrid& g = Make();
  ASSERT_TRUE(g.GoToRowColumnId(0, kList));
  Pump();
  g.aList.GetEdit().SetSelection(Selection{2, 2});
  Key(win16::VK_HOME);
  EXPECT_EQ(g.Cursor(), "0:1") << "Home: the first data column";
  ASSERT_TRUE(g.GoToRowColumnId(0, kMemoList));
  Pump();
  CellEditEngine& r = g.aMemoList.GetMemo().GetEngine();
  ASSERT_TRUE(r.GetView().HasFocus());
  r.SetSelection(Selection{2, 2});
  Key(win16::VK_HOME);
  EXPECT_EQ(g.Cursor(), "0:4");
  EXPECT_EQ(r.GetSelection(), (Selection{0, 0})) << "the caret went home";
  Key(win16::VK_HOME);
  EXPECT_EQ(g.Cursor(), "0:1");
}

TEST_F(CellTest, ThePopupOpensOnTheEntryOfTheTextAndEscapeLeavesTheTextAsItWas) {
  TestGrid& g = Make();
  ASSERT_TRUE(g.GoToRowColumnId(1, kList));
  Pump();
  EditListCellWindow& rCell = g.aList;
  ASSERT_TRUE(rCell.GetEdit().HasFocus());
  Key(win16::VK_F4);
  ASSERT_TRUE(rCell.IsPopupOpen());
  EXPECT_EQ(Str(rCell.GetListBox().GetSelectEntry()), "Green");
  EXPECT_TRUE(rCell.IsListFocused());
  // The popup lies below the cell, as wide, 50 pixels higher.
  const Point aBelow = rCell.OutputToScreen(Point(0, rCell.GetOutputSizePixel().Height()));
  EXPECT_EQ(rCell.GetPopup().GetPosition(), aBelow);
  EXPECT_EQ(rCell.GetPopup().GetSize(),
            Size(rCell.GetSize().Width(), rCell.GetSize().Height() + LISTCELL_POPUP_EXTRA));
  // While the list has the focus the cursor keys stay in it.
  KeyEvent aDown;
  aDown.aKeyCode = KeyCode(KEY_DOWN);
  EXPECT_FALSE(g.xList->AllowsLeave(aDown));
  Key(win16::VK_ESCAPE);
  EXPECT_FALSE(rCell.IsPopupOpen());
  EXPECT_TRUE(rCell.GetEdit().HasFocus()) << "Escape gives the focus back";
  EXPECT_EQ(Str(rCell.GetEdit().GetText()), "Green");
  EXPECT_FALSE(g.xList->HasChanged());
  EXPECT_EQ(g.Cursor(), "1:3");
  EXPECT_TRUE(g.xList->AllowsLeave(aDown));
}

TEST_F(CellTest, AnEntryChosenWithTheMouseBecomesTheTextAndClosesThePopup) {
  TestGrid& g = Make();
  ASSERT_TRUE(g.GoToRowColumnId(1, kMemoList));
  Pump();
  MemoListCellWindow& rCell = g.aMemoList;
  g.aLog.clear();
  rCell.OpenPopup();
  Pump();
  ASSERT_TRUE(rCell.IsListFocused());
  EXPECT_EQ(Str(rCell.GetListBox().GetSelectEntry()), "Blue");
  // A click on the first entry.
  ListBox& rList = rCell.GetListBox();
  win16::POINT aAt{4, 3};
  win16::ClientToScreen(rList.GetWindowHandle(), &aAt);
  Feed({win16::input::Down(aAt.x, aAt.y), win16::input::Up(aAt.x, aAt.y),
        win16::input::Wait(1000)});
  EXPECT_FALSE(rCell.IsPopupOpen());
  EXPECT_EQ(Str(rCell.GetCellText()), "Red");
  EXPECT_TRUE(g.xMemoList->HasChanged());
  EXPECT_EQ(g.aLog, (Log{"changed 1:4"}));
  EXPECT_TRUE(rCell.GetMemo().GetEngine().GetView().HasFocus());
  // The button opens the popup.
  win16::POINT aButton{8, 4};
  win16::ClientToScreen(rCell.GetButton().GetWindowHandle(), &aButton);
  Feed({win16::input::Down(aButton.x, aButton.y), win16::input::Up(aButton.x, aButton.y),
        win16::input::Wait(1000)});
  EXPECT_TRUE(rCell.IsListFocused());
  // Pressing the button again: the list loses the focus to the press, whose close comes
  // after the press and gives the focus back to the cell; nothing opens again.
  Feed({win16::input::Down(aButton.x, aButton.y), win16::input::Up(aButton.x, aButton.y),
        win16::input::Wait(1000)});
  EXPECT_FALSE(rCell.IsPopupOpen());
  EXPECT_TRUE(rCell.GetMemo().GetEngine().GetView().HasFocus());
}

TEST_F(CellTest, TheCellFontBecomesTheEditorsCharacterItemsAndAlignmentMakesTheViewAnew) {
  TestGrid& g = Make();
  Font aFont(String("Arial"), Size(0, 20));
  aFont.SetWeight(8);
  aFont.SetItalic(1);
  aFont.SetUnderline(1);
  g.aMemo.SetText(String("kept"));
  g.aMemo.GetEngine().GetView().SetModifyFlag();
  g.aMemo.SetCellFont(aFont);
  CellEditEngine& r = g.aMemo.GetEngine();
  EXPECT_EQ(Str(r.GetFont().GetName()), "Arial");
  EXPECT_EQ(r.GetFont().GetSize().Height(), 20);
  EXPECT_EQ(r.GetFont().GetWeight(), 8);
  EXPECT_EQ(r.GetFont().GetItalic(), 1);
  EXPECT_EQ(r.GetFont().GetUnderline(), 1);
  EXPECT_TRUE(r.IsModified()) << "the font leaves the modified flag";
  EXPECT_EQ(r.GetControlWord() & CELLEDIT_CONTROL_CELL, CELLEDIT_CONTROL_CELL);
  const CellEditView* pOld = &r.GetView();
  EXPECT_TRUE(r.PutItem(UInt16Item(CELLEDIT_ITEM_ALIGNMENT, CELLEDIT_ALIGN_RIGHT)));
  EXPECT_NE(&r.GetView(), pOld);
  EXPECT_EQ(Str(r.GetText()), "kept");
  EXPECT_TRUE(r.IsModified());
  EXPECT_EQ(r.GetAlignment(), CELLEDIT_ALIGN_RIGHT);
  // Ids the editor does not have, or items of the wrong kind, are refused.
  EXPECT_FALSE(r.PutItem(UInt16Item(4008, 1)));
  EXPECT_FALSE(r.PutItem(UInt16Item(CELLEDIT_ITEM_FONT, 1)));
}

}  // namespace
