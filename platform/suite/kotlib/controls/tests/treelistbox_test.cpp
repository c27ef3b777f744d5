// The tree list box: entries inserted, removed, walked and found by position; the selection
// by clicks and keys with its link; the double click; the entries' places while scrolled and
// the scrolling hook; the drop query per entry and the move of an entry within the list with
// its two questions; editing in place, taken and cancelled; the picture of entries with images.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controlstest.h"
#include "kotlib/controls/treelistbox.h"
#include "libraryfixture.h"
#include "output/virtualdevice.h"

namespace {

using controlstest::Feed;
using Log = std::vector<std::string>;
namespace input = win16::input;

// A list that writes each hook and link call into one log, so that the tests can compare the order
// of calls as well as their number. The answers it gives are fixed or set by the two flags, and
// bOwnQuestions switches the drop handling between a stand-alone field list and the base class.
class RecordingList : public TreeListBox {
 public:
  explicit RecordingList(Window* pOwner) : TreeListBox(pOwner, 0) {
    SetSelectHdl(Link::Create<&RecordingList::OnSelect>(this));
    SetDoubleClickHdl(Link::Create<&RecordingList::OnDoubleClick>(this));
  }
  void EntriesScrolled() override {
    aLog.push_back("scrolled " + std::to_string(GetTopEntryPos()));
  }
  bool QueryDropEntry(TreeListEntry* pEntry, DropEvent& rEvent) override {
    aLog.push_back("query " + Name(pEntry));
    if (bOwnQuestions) return TreeListBox::QueryDropEntry(pEntry, rEvent);
    // A field list: any entry but the first takes the drop.
    return pEntry && pEntry != First();
  }
  // The base class handles the drop when a list moves its own entries. Otherwise the entry is
  // looked up from the drop's position, and the false returned reaches the source of the drag as
  // DROP_NONE.
  bool ExecuteDrop(void* pDropEvent) override {
    if (bOwnQuestions) return TreeListBox::ExecuteDrop(pDropEvent);
    const auto& r = *static_cast<DropEvent*>(pDropEvent);
    aLog.push_back("drop " + Name(GetEntryAtPoint(Point(r.nX, r.nY))));
    return false;
  }
  // The first entry is whichever stands first at the time of the call, so after a move a different
  // entry is the fixed one.
  bool IsEntryMovable(const TreeListEntry* pEntry) override {
    aLog.push_back("movable " + Name(pEntry));
    return pEntry != First();
  }
  bool AllowMoveTo(const TreeListEntry* pEntry, const TreeListEntry* pTarget) override {
    aLog.push_back("move " + Name(pEntry) + " to " + Name(pTarget));
    return true;
  }
  // The entry still has its old text during this call, which is why the log can read "edited b as
  // xy". The returned flag decides whether the new text is kept.
  bool EditedEntry(TreeListEntry* pEntry, const String& rText) override {
    aLog.push_back("edited " + Name(pEntry) + " as " + rText.GetStr());
    return bTakeEdit;
  }

  static std::string Name(const TreeListEntry* p) { return p ? p->GetText().GetStr() : "none"; }
  std::string Texts() const {
    std::string a;
    for (TreeListEntry* p = First(); p; p = Next(p)) a += Name(p);
    return a;
  }
  // Names are joined in list order, not in the order they were selected: extending upwards from e
  // to c still reads "cde".
  std::string Selected() const {
    std::string a;
    for (TreeListEntry* p = FirstSelected(); p; p = NextSelected(p)) a += Name(p);
    return a;
  }

  Log aLog;
  // False: behave as a field list that accepts drops from elsewhere. True: leave drops to
  // TreeListBox, which asks IsEntryMovable and AllowMoveTo.
  bool bOwnQuestions = false;
  bool bTakeEdit = true;

 private:
  int32_t OnSelect(TreeListBox*) {
    aLog.push_back("select " + Selected());
    return 0;
  }
  int32_t OnDoubleClick(TreeListBox*) {
    aLog.push_back("double " + Name(GetCurEntry()));
    return 0;
  }
};

class TreeListTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    pRoot = std::make_unique<controlstest::Root>();
  }
  // The list goes before the root window that owns it, and both before the library.
  void TearDown() override {
    pList.reset();
    pRoot.reset();
    LibraryTest::TearDown();
  }
  // Entries named by the letters, in a list five entries high.
  RecordingList& Make(const std::string& rNames, int32_t nRows = 5) {
    // A second call within a test replaces the list, so a reference returned by an earlier call
    // must not be used any more.
    pList = std::make_unique<RecordingList>(pRoot.get());
    for (char c : rNames) pList->InsertEntry(String(std::string(1, c).c_str()));
    pList->SetPositionAndSize(Point(10, 10), Size(120, nRows * pList->GetEntryHeight()));
    pList->Show();
    controlstest::Pump();
    // Drops whatever the set-up itself logged, so a test sees its own actions only.
    pList->aLog.clear();
    return *pList;
  }
  // The middle of the n-th entry shown, in the list's pixels.
  Point EntryPoint(uint32_t nPos) const {
    // The position counts from the list's first entry, while the rectangle follows the scrolling.
    // With entry 15 at the top, EntryPoint(15) lies in the window's first row; an entry scrolled
    // out gives a point outside the window.
    return pList->GetEntryRect(pList->GetEntry(nPos)).Center();
  }
  void ClickEntry(uint32_t nPos, uint8_t nKey = 0) {
    const Point a = EntryPoint(nPos);
    controlstest::Click(*pList, a.X(), a.Y(), nKey);
  }

  std::unique_ptr<controlstest::Root> pRoot;
  std::unique_ptr<RecordingList> pList;
};

TEST_F(TreeListTest, EntriesAreInsertedRemovedAndWalkedByPosition) {
  auto& r = Make("");
  int nData = 7;
  // The order grows as b, ab, abd, abcd, abcde: without a position an entry is appended, and
  // position 1000, past the end, appends too.
  TreeListEntry* pB = r.InsertEntry("b", &nData);
  TreeListEntry* pA = r.InsertEntry("a", nullptr, 0);
  TreeListEntry* pD = r.InsertEntry("d");
  TreeListEntry* pC = r.InsertEntry("c", nullptr, 2);
  r.InsertEntry("e", nullptr, 1000);
  EXPECT_EQ(r.Texts(), "abcde");
  EXPECT_EQ(r.GetEntryCount(), 5u);
  EXPECT_EQ(r.GetEntryPos(pC), 2u);
  EXPECT_EQ(r.GetEntry(1), pB);
  EXPECT_EQ(pB->GetUserData(), &nData);
  EXPECT_EQ(r.GetEntry(5), nullptr);
  EXPECT_EQ(r.Next(r.GetEntry(4)), nullptr);
  EXPECT_EQ(r.GetEntryRect(pD),
            Rectangle(Point(0, 3 * r.GetEntryHeight()), Size(120, r.GetEntryHeight())));
  EXPECT_EQ(r.GetEntryAtPoint(Point(5, 3 * r.GetEntryHeight() + 1)), pD);

  // Selected first, so that the removal has to take the entry out of the selection as well.
  r.SelectEntry(pD);
  EXPECT_TRUE(r.RemoveEntry(pD));
  EXPECT_FALSE(r.RemoveEntry(pD)) << "no longer in the list";
  EXPECT_EQ(r.GetEntryPos(pD), TREELIST_ENTRY_NOTFOUND);
  EXPECT_EQ(r.Texts(), "abce");
  EXPECT_EQ(r.FirstSelected(), nullptr);
  EXPECT_TRUE(r.MoveEntry(pA, 10));
  EXPECT_EQ(r.Texts(), "bcea");
  r.Clear();
  EXPECT_EQ(r.GetEntryCount(), 0u);
  EXPECT_EQ(r.First(), nullptr);
  EXPECT_TRUE(r.aLog.empty()) << "the program's changes call no link";
}

TEST_F(TreeListTest, ClicksAndKeysSelectAndTellTheLinkOncePerAction) {
  auto& r = Make("abcde");
  ClickEntry(1);
  EXPECT_EQ(r.Selected(), "b");
  ClickEntry(3);
  EXPECT_EQ(r.Selected(), "d");
  EXPECT_EQ(r.aLog, (Log{"select b", "select d"}));
  r.aLog.clear();
  ClickEntry(3);
  EXPECT_TRUE(r.aLog.empty()) << "nothing changed";
  // The cursor is on d from the last click: Up goes to c, End to e, and each key calls the link
  // once.
  controlstest::Key(win16::VK_UP);
  controlstest::Key(win16::VK_END);
  EXPECT_EQ(r.aLog, (Log{"select c", "select e"}));
  // Below the last entry nothing is hit.
  r.aLog.clear();
  auto& rShort = Make("ab");
  // Two entries fill two of the five rows, so this point lies in the empty part below b.
  controlstest::Click(rShort, 5, 4 * rShort.GetEntryHeight());
  EXPECT_EQ(rShort.Selected(), "b") << "the nearest entry, as a list does";

  auto& rMulti = Make("abcde");
  rMulti.SetSelectionMode(MULTIPLE_SELECTION);
  ClickEntry(1);
  ClickEntry(3, win16::VK_CONTROL);
  EXPECT_EQ(rMulti.Selected(), "bd");
  ClickEntry(4, win16::VK_SHIFT);
  EXPECT_EQ(rMulti.Selected(), "de") << "a range from the cursor on d, in place of the rest";
  // The cursor is already on the last entry, e, and cannot go down, but a key without Shift makes
  // e the new start of the range. Two steps up with Shift then give c to e; had d remained the
  // start, e would not be included.
  controlstest::Key(win16::VK_DOWN);
  controlstest::Key(win16::VK_UP, win16::VK_SHIFT);
  controlstest::Key(win16::VK_UP, win16::VK_SHIFT);
  EXPECT_EQ(rMulti.Selected(), "cde") << "Shift with the keys: from where the cursor was";
  // The cursor ended on c, and of the three selected entries only that one survives the change of
  // mode.
  rMulti.SetSelectionMode(SINGLE_SELECTION);
  EXPECT_EQ(rMulti.Selected(), "c");
}

TEST_F(TreeListTest, ADoubleClickOnAnEntryCallsItsLink) {
  auto& r = Make("abc");
  const Point a = EntryPoint(2);
  const win16::POINT s = controlstest::At(r, a.X(), a.Y());
  // Fed directly because Click waits 1000 after each release, which would keep the two presses
  // from pairing. The second press finds c selected already, hence a single "select c".
  Feed({input::Down(s.x, s.y), input::Up(s.x, s.y), input::Down(s.x, s.y), input::Up(s.x, s.y)});
  EXPECT_EQ(r.aLog, (Log{"select c", "double c"}));
  // Where no entry lies there is nothing to open.
  r.aLog.clear();
  const win16::POINT e = controlstest::At(r, 5, 4 * r.GetEntryHeight() + 2);
  // The wait separates the first press here from the double click above.
  Feed({input::Wait(1000), input::Down(e.x, e.y), input::Up(e.x, e.y), input::Down(e.x, e.y),
        input::Up(e.x, e.y)});
  EXPECT_EQ(std::count(r.aLog.begin(), r.aLog.end(), "double c"), 0);
}

TEST_F(TreeListTest, ScrolledEntriesKeepTheirPlacesOutsideTheWindowAndTellTheHook) {
  auto& r = Make("abcdefghijklmnopqrst");
  const int32_t h = r.GetEntryHeight();
  r.SetTopEntryPos(3);
  EXPECT_EQ(r.aLog, (Log{"scrolled 3"}));
  EXPECT_EQ(r.GetEntryRect(r.GetEntry(0)).Top(), -3 * h) << "above the window";
  EXPECT_EQ(r.GetEntryRect(r.GetEntry(10)).Top(), 7 * h) << "below it";
  EXPECT_EQ(r.GetEntryAtPoint(Point(5, 1)), r.GetEntry(3));
  // Setting the position it already has does not call the hook, as the log below shows.
  r.SetTopEntryPos(3);
  // With 20 entries and five rows the highest top position is 20 - 5 = 15, so 100 is cut to that.
  r.SetTopEntryPos(100);
  EXPECT_EQ(r.GetTopEntryPos(), 15u) << "the last five fill the window";
  EXPECT_EQ(r.aLog, (Log{"scrolled 3", "scrolled 15"}));
  // The cursor keys scroll to show the cursor.
  r.aLog.clear();
  // Entry 15, p, is in the top row, so Up to o has to scroll by one. The hook is called before the
  // select link.
  ClickEntry(15);
  controlstest::Key(win16::VK_UP);
  EXPECT_EQ(r.aLog, (Log{"select p", "scrolled 14", "select o"}));
  controlstest::Key(win16::VK_HOME);
  EXPECT_EQ(r.GetTopEntryPos(), 0u);
}

TEST_F(TreeListTest, ADragFromElsewhereIsOfferedToEachEntryUnderTheMouse) {
  auto& r = Make("*abc");
  r.SetDragDropMode(TREELIST_DROPIN);
  r.EnableDrop(true);
  Window aSource(pRoot.get(), 0);
  aSource.SetPositionAndSize(Point(300, 10), Size(40, 40));
  aSource.Show();
  // Each drag passes over entry 1 before it reaches nEntry, so a query for a comes first in the
  // log.
  auto DragTo = [&](uint32_t nEntry) {
    DragServer::Clear();
    DragServer::AddString("field");
    const win16::POINT p = controlstest::At(aSource, 20, 20);
    Feed({input::Wait(1000), input::Down(p.x, p.y)});
    const win16::POINT a = controlstest::At(r, 30, EntryPoint(1).Y());
    const win16::POINT b = controlstest::At(r, 30, EntryPoint(nEntry).Y());
    // The steps are only queued, not fed as with Feed: they have to play while ExecuteDrag is
    // running, and that call returns only once the drag is over.
    input::Script({input::MouseMove(a.x, a.y), input::MouseMove(b.x, b.y), input::Up(b.x, b.y)});
    r.aLog.clear();
    return aSource.ExecuteDrag(Pointer(), Pointer(), DRAG_COPYABLE);
  };
  // The field list takes the drop but reports it not taken, as the query designer's do.
  EXPECT_EQ(DragTo(2), DROP_NONE);
  EXPECT_EQ(r.aLog, (Log{"query a", "query b", "drop b"}));
  DragTo(0);
  EXPECT_EQ(r.aLog.back(), "query *");
  EXPECT_EQ(std::count(r.aLog.begin(), r.aLog.end(), "drop *"), 0) << "the first entry refuses";
  // Without the mode the list takes no drops.
  r.SetDragDropMode(0);
  EXPECT_EQ(DragTo(2), DROP_NONE);
  EXPECT_TRUE(r.aLog.empty());
}

TEST_F(TreeListTest, AnEntryDraggedWithinItsListMovesWhenBothQuestionsAgree) {
  auto& r = Make("abcd");
  r.bOwnQuestions = true;
  r.SetDragDropMode(TREELIST_DRAGWITHIN);
  r.EnableDrop(true);
  auto Drag = [&](uint32_t nFrom, uint32_t nTo) {
    // Both points are taken before the drag, while the entries are still in their old places.
    const win16::POINT a = controlstest::At(r, 30, EntryPoint(nFrom).Y());
    const win16::POINT b = controlstest::At(r, 30, EntryPoint(nTo).Y());
    r.aLog.clear();
    Feed({input::Wait(1000), input::Down(a.x, a.y), input::MouseMove(b.x, b.y + 1),
          input::MouseMove(b.x, b.y), input::Up(b.x, b.y)});
  };
  // c goes to position 0 and pushes a and b down: abcd becomes cabd.
  Drag(2, 0);
  EXPECT_EQ(r.Texts(), "cabd");
  EXPECT_EQ(r.aLog.back(), "move c to a");
  EXPECT_EQ(r.GetDragEntry(), nullptr) << "no drag runs any more";
  // Now a goes from position 1 to 3, where d was, and d moves up: cabd becomes cbda. So an entry
  // dragged up lands before its target, one dragged down lands after it.
  Drag(1, 3);
  EXPECT_EQ(r.Texts(), "cbda") << "down: it takes the target's place";
  // The first entry may not be taken.
  Drag(0, 2);
  EXPECT_EQ(r.Texts(), "cbda");
  EXPECT_EQ(r.aLog.back(), "movable c");
}

TEST_F(TreeListTest, EditingInPlaceIsTakenByReturnOrLeavingAndCancelledByEscape) {
  auto& r = Make("abc");
  TreeListEntry* pB = r.GetEntry(1);
  ASSERT_TRUE(r.EditEntry(pB));
  EXPECT_TRUE(r.IsEditing());
  // What is typed replaces the old text, so the result is "xy" and not "bxy".
  Feed({input::Char('x'), input::Char('y'), input::KeyDown(win16::VK_RETURN),
        input::KeyUp(win16::VK_RETURN)});
  EXPECT_FALSE(r.IsEditing());
  EXPECT_EQ(r.Name(pB), "xy");
  EXPECT_EQ(r.aLog, (Log{"edited b as xy"}));
  EXPECT_TRUE(r.HasFocus()) << "the focus comes back to the list";

  r.aLog.clear();
  ASSERT_TRUE(r.EditEntry(pB));
  Feed({input::Char('q'), input::KeyDown(win16::VK_ESCAPE), input::KeyUp(win16::VK_ESCAPE)});
  EXPECT_EQ(r.Name(pB), "xy");
  EXPECT_TRUE(r.aLog.empty()) << "cancelled: not offered";

  ASSERT_TRUE(r.EditEntry(pB));
  Feed({input::Char('z')});
  r.GrabFocus();
  controlstest::Pump();
  EXPECT_EQ(r.Name(pB), "z") << "leaving the edit takes its text";

  // EditedEntry now returns false, so the typed "w" is offered but dropped.
  r.bTakeEdit = false;
  ASSERT_TRUE(r.EditEntry(pB));
  Feed({input::Char('w'), input::KeyDown(win16::VK_RETURN), input::KeyUp(win16::VK_RETURN)});
  EXPECT_EQ(r.Name(pB), "z") << "the owner refused the text";
  EXPECT_FALSE(r.EditEntry(nullptr));
}

TEST_F(TreeListTest, EntriesShowTheirImagesAndTheSelectionIsHighlighted) {
  auto& r = Make("");
  VirtualDevice aDev(r);
  ASSERT_TRUE(aDev.SetOutputSizePixel(Size(6, 6)));
  aDev.SetPen(Pen(Color(COL_BLACK)));
  aDev.SetFillBrush(Brush(Color(COL_BLACK), BRUSH_SOLID));
  aDev.DrawRect(Rectangle(0, 0, 5, 5));
  const Image aBlack(aDev.SaveToBitmap(Point(0, 0), Size(6, 6)));
  r.InsertEntry("I", aBlack);
  r.InsertEntry("I", aBlack);
  r.SelectEntry(r.GetEntry(1));
  // Paints the list at once, since Picture reads the pixels from the screen.
  r.Update();
  // The rows expected below hold for this height only: 2 + 4 + 6 + 1 + 5 = 18 lines an entry, 36
  // for both. The image of 6 starts at line (18 - 6) / 2 = 6, and the text at column 2 + 6 + 4 =
  // 12.
  ASSERT_EQ(r.GetEntryHeight(), 18) << "the test font's line of 16 and 2";
  // The image 2 from the left and centred; the text ("I", a block of the font) 4 right of it.
  std::string aExpected;
  auto Rows = [&](int n, const char* p) {
    for (int i = 0; i < n; ++i) aExpected += std::string(p) + "\n";
  };
  Rows(2, "                  ");
  Rows(4, "            ####  ");
  Rows(6, "  ######    ####  ");
  Rows(1, "            ####  ");
  Rows(5, "                  ");
  Rows(2, "HHHHHHHHHHHHHHHHHH");
  // The selected text reads as blanks, not 'h': LookChar tests the window's colour before the
  // highlighted text's, and the picture expects the two to be the same. The image stays black on
  // the highlight.
  Rows(4, "HHHHHHHHHHHH    HH");
  Rows(6, "HH######HHHH    HH");
  Rows(1, "HHHHHHHHHHHH    HH");
  Rows(5, "HHHHHHHHHHHHHHHHHH");
  EXPECT_EQ(controlstest::Picture(r, Rectangle(0, 0, 17, 35)), aExpected);
}

}  // namespace
