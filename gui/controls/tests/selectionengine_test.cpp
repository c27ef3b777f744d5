// The selection engine over a list of ten entries, ten pixels a row: presses, moves and
// releases with their modifiers in every selection mode, as the selection they leave and the
// calls they make; the deferred click of a press on a selected entry, the start of a drag,
// and the auto-scroll on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/keycode.h"
#include "controls/selectionengine.h"
#include "controltest.h"
#include "libraryfixture.h"

namespace {

using controltest::Pump;
using controltest::Root;

// Ten entries one under the other; the selection as a text of '.' and 'X', the calls as a log.
struct Entries : SelectionFunctionSet {
  std::string aSel = "..........";
  int nCursor = 0;
  int nAnchor = -1;
  std::string aRangeBase;  // the selection when the anchor was made
  std::vector<std::string> aLog;

  static int At(const Point& r) { return r.Y() < 0 ? 0 : r.Y() > 99 ? 9 : r.Y() / 10; }
  void Note(const std::string& a) { aLog.push_back(a); }

  void BeginDrag() override { Note("drag"); }
  void CreateAnchor() override {
    Note("anchor");
    nAnchor = nCursor;
    aRangeBase = aSel;
  }
  void DestroyAnchor() override {
    Note("noanchor");
    nAnchor = -1;
  }
  void SetCursorAtPoint(const Point& rPoint, bool bDontSelect) override {
    nCursor = At(rPoint);
    Note("cursor " + std::to_string(nCursor) + (bDontSelect ? " only" : ""));
    if (bDontSelect) return;
    if (nAnchor < 0) {
      aSel[static_cast<size_t>(nCursor)] = 'X';
      return;
    }
    aSel = aRangeBase;
    const int nLo = std::min(nAnchor, nCursor), nHi = std::max(nAnchor, nCursor);
    for (int n = nLo; n <= nHi; ++n) aSel[static_cast<size_t>(n)] = 'X';
  }
  bool IsSelectionAtPoint(const Point& rPoint) override {
    return aSel[static_cast<size_t>(At(rPoint))] == 'X';
  }
  void DeselectAtPoint(const Point& rPoint) override {
    Note("deselect " + std::to_string(At(rPoint)));
    aSel[static_cast<size_t>(At(rPoint))] = '.';
  }
  // Everything, the anchor's range with it.
  void DeselectAll() override {
    Note("none");
    aSel = "..........";
    nAnchor = -1;
  }
};

MouseEvent Mouse(int nRow, uint16_t nCode = MOUSE_LEFT, uint16_t nClicks = 1) {
  MouseEvent a;
  a.aPos = Point(5, nRow * 10 + 5);
  a.nCode = nCode;
  a.nClicks = nClicks;
  return a;
}

class SelectionEngineTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    pRoot = std::make_unique<Root>();
    pEngine = std::make_unique<SelectionEngine>(pRoot.get(), &aEntries);
    pEngine->aArea = Rectangle(0, 0, 99, 99);
  }
  // The windows go before the library ends.
  void TearDown() override {
    pEngine.reset();
    pRoot.reset();
    LibraryTest::TearDown();
  }

  // A press, optional moves to other rows, the release.
  void Click(int nRow, uint16_t nModifiers = 0, std::vector<int> aMoves = {}) {
    pEngine->ButtonDown(Mouse(nRow, static_cast<uint16_t>(MOUSE_LEFT | nModifiers)));
    for (int n : aMoves)
      pEngine->MouseMove(Mouse(n, static_cast<uint16_t>(MOUSE_LEFT | nModifiers)));
    pEngine->ButtonUp(Mouse(aMoves.empty() ? nRow : aMoves.back(), nModifiers));
  }

  Entries aEntries;
  std::unique_ptr<Root> pRoot;
  std::unique_ptr<SelectionEngine> pEngine;
};

TEST_F(SelectionEngineTest, ClicksAndMovesSelectByModeAndModifiers) {
  struct Step {
    int nRow;
    uint16_t nModifiers;
    std::vector<int> aMoves;
  };
  struct Case {
    const char* pName;
    SelectionMode eMode;
    uint16_t nFlags;  // beside SELENG_EXPANDONMOVE
    std::vector<Step> aSteps;
    const char* pSelection;
  };
  const uint16_t S = KEY_SHIFT, C = KEY_CTRL;
  const Case aCases[] = {
      {"single click", SINGLE_SELECTION, 0, {{3, 0, {}}}, "...X......"},
      {"single: Ctrl is a plain click", SINGLE_SELECTION, 0, {{3, C, {}}}, "...X......"},
      // The client's single list replaces its one entry; the engine only moves the cursor.
      {"single: Shift is refused", SINGLE_SELECTION, 0, {{3, S, {}}}, ".........."},
      {"range: a click replaces", RANGE_SELECTION, 0, {{2, 0, {}}, {5, 0, {}}}, ".....X...."},
      {"range: Shift extends from the anchor",
       RANGE_SELECTION,
       0,
       {{2, 0, {}}, {5, S, {}}},
       "..XXXX...."},
      {"range: Shift again moves the range end",
       RANGE_SELECTION,
       0,
       {{2, 0, {}}, {5, S, {}}, {3, S, {}}},
       "..XX......"},
      {"range: Ctrl does nothing", RANGE_SELECTION, 0, {{2, 0, {}}, {5, C, {}}}, "..X......."},
      {"range: a drag selects from the press", RANGE_SELECTION, 0, {{2, 0, {4, 6}}}, "..XXXXX..."},
      {"range: a drag back shrinks the range", RANGE_SELECTION, 0, {{2, 0, {6, 4}}}, "..XXX....."},
      {"multiple: Ctrl toggles entries",
       MULTIPLE_SELECTION,
       0,
       {{1, 0, {}}, {4, C, {}}, {6, C, {}}, {4, C, {}}},
       ".X....X..."},
      {"multiple: Ctrl+Shift adds a range",
       MULTIPLE_SELECTION,
       0,
       {{1, 0, {}}, {4, C, {}}, {7, S | C, {}}},
       ".X..XXXX.."},
      {"multiple: Shift replaces by a range",
       MULTIPLE_SELECTION,
       0,
       {{1, 0, {}}, {4, C, {}}, {6, S, {}}},
       "....XXX..."},
      {"add mode: clicks add",
       MULTIPLE_SELECTION,
       SELENG_ADD_ALW,
       {{1, 0, {}}, {3, 0, {}}},
       ".X.X......"},
      {"add mode: Shift adds a range",
       MULTIPLE_SELECTION,
       SELENG_ADD_ALW,
       {{1, 0, {}}, {3, 0, {}}, {6, S, {}}},
       ".X.XXXX..."},
      {"no extending while moving", RANGE_SELECTION, 0x8000, {{2, 0, {4, 6}}}, "..X......."},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pName);
    aEntries = Entries();
    pEngine->Reset();
    pEngine->nFlags =
        c.nFlags == 0x8000 ? 0 : static_cast<uint16_t>(SELENG_EXPANDONMOVE | c.nFlags);
    pEngine->SetSelectionMode(c.eMode);
    for (const Step& s : c.aSteps) Click(s.nRow, s.nModifiers, s.aMoves);
    EXPECT_EQ(aEntries.aSel, c.pSelection);
    EXPECT_EQ(pEngine->nFlags & (SELENG_IN_SEL | SELENG_CMDEVT | SELENG_WAIT_UPEVT), 0);
    EXPECT_FALSE(pRoot->IsMouseCaptured());
  }
}

TEST_F(SelectionEngineTest, PressesItDoesNotTakeAnswerFalseAndLeaveTheSelection) {
  pEngine->SetSelectionMode(MULTIPLE_SELECTION);
  Click(2);
  aEntries.aLog.clear();
  struct Case {
    const char* pName;
    MouseEvent aEvent;
    uint16_t nAdded;
    bool bUsed;
  };
  const Case aCases[] = {
      {"double click", Mouse(5, MOUSE_LEFT, 2), 0, false},
      {"right button", Mouse(5, MOUSE_RIGHT), 0, false},
      {"Alt", Mouse(5, MOUSE_LEFT | KEY_ALT), 0, false},
      {"Alt added by the client", Mouse(5), KEY_ALT, false},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pName);
    pEngine->nAddModifiers = c.nAdded;
    EXPECT_EQ(pEngine->ButtonDown(c.aEvent), c.bUsed);
    EXPECT_FALSE(pRoot->IsMouseCaptured());
  }
  EXPECT_EQ(aEntries.aSel, "..X.......");
  EXPECT_TRUE(aEntries.aLog.empty());

  // Refused Shift in single mode and Ctrl in range mode differ in their answer only.
  pEngine->nAddModifiers = 0;
  pEngine->SetSelectionMode(SINGLE_SELECTION);
  EXPECT_FALSE(pEngine->ButtonDown(Mouse(5, MOUSE_LEFT | KEY_SHIFT)));
  pEngine->SetSelectionMode(RANGE_SELECTION);
  EXPECT_TRUE(pEngine->ButtonDown(Mouse(5, MOUSE_LEFT | KEY_CTRL)));
  EXPECT_FALSE(pRoot->IsMouseCaptured());
  EXPECT_FALSE(pEngine->MouseMove(Mouse(6)));
  EXPECT_EQ(aEntries.aSel, "..X.......");

  // Without a function set nothing is used.
  pEngine->SetFunctionSet(nullptr);
  EXPECT_FALSE(pEngine->ButtonDown(Mouse(5)));
  EXPECT_FALSE(pEngine->ButtonUp(Mouse(5)));
}

TEST_F(SelectionEngineTest, AddedModifiersCountAsHeld) {
  pEngine->SetSelectionMode(RANGE_SELECTION);
  Click(2);
  pEngine->nAddModifiers = KEY_SHIFT;
  Click(5);
  EXPECT_EQ(aEntries.aSel, "..XXXX....");
  pEngine->Reset();
  EXPECT_EQ(pEngine->nAddModifiers, 0);
  Click(7);
  EXPECT_EQ(aEntries.aSel, ".......X..");
}

TEST_F(SelectionEngineTest, APressOnASelectedEntryWaitsForTheDragOrTheRelease) {
  pEngine->SetSelectionMode(MULTIPLE_SELECTION);
  pEngine->nFlags |= SELENG_DRG_ENAB;
  Click(1);
  Click(4, KEY_CTRL);
  ASSERT_EQ(aEntries.aSel, ".X..X.....");

  // Released without a drag: the click applies at the release.
  aEntries.aLog.clear();
  EXPECT_TRUE(pEngine->ButtonDown(Mouse(4)));
  EXPECT_EQ(pEngine->nFlags & SELENG_WAIT_UPEVT, SELENG_WAIT_UPEVT);
  EXPECT_FALSE(pRoot->IsMouseCaptured());
  EXPECT_FALSE(pEngine->MouseMove(Mouse(6)));
  EXPECT_EQ(aEntries.aSel, ".X..X.....");
  EXPECT_TRUE(pEngine->ButtonUp(Mouse(6)));
  EXPECT_EQ(aEntries.aSel, "....X.....");
  EXPECT_EQ(aEntries.aLog, (std::vector<std::string>{"none", "cursor 4"}));

  // In add mode the deferred click deselects the entry.
  Click(6, KEY_CTRL);
  pEngine->nFlags |= SELENG_ADD_ALW;
  aEntries.aLog.clear();
  pEngine->ButtonDown(Mouse(4));
  EXPECT_EQ(aEntries.aSel, "....X.X...");
  pEngine->ButtonUp(Mouse(4));
  EXPECT_EQ(aEntries.aSel, "......X...");
  EXPECT_EQ(aEntries.aLog, (std::vector<std::string>{"noanchor", "deselect 4", "cursor 4 only"}));
  pEngine->nFlags &= static_cast<uint16_t>(~SELENG_ADD_ALW);

  // A drag command while waiting: the drag begins, no click follows.
  Click(6, KEY_CTRL);
  aEntries.aLog.clear();
  pEngine->ButtonDown(Mouse(6, MOUSE_LEFT | KEY_SHIFT | KEY_CTRL));
  CommandEvent aDrag;
  aDrag.aPos = Point(5, 65);
  aDrag.nCommand = COMMAND_STARTDRAG;
  aDrag.bMouseEvent = 1;
  pEngine->Command(aDrag);
  EXPECT_EQ(aEntries.aLog, (std::vector<std::string>{"anchor", "cursor 6", "drag"}));
  EXPECT_EQ(pEngine->GetLastEvent().aPos, Point(5, 65));
  EXPECT_EQ(pEngine->nFlags & (SELENG_IN_SEL | SELENG_CMDEVT | SELENG_WAIT_UPEVT), 0);
  aEntries.aLog.clear();
  pEngine->ButtonUp(Mouse(6));
  EXPECT_TRUE(aEntries.aLog.empty());

  // A drag command over an entry that is not selected begins nothing; a context menu command
  // keeps the press from becoming a click.
  pEngine->ButtonDown(Mouse(4));
  aDrag.aPos = Point(5, 85);
  pEngine->Command(aDrag);
  EXPECT_EQ(pEngine->nFlags & SELENG_CMDEVT, 0);
  EXPECT_EQ(std::count(aEntries.aLog.begin(), aEntries.aLog.end(), "drag"), 0);
  pEngine->ButtonUp(Mouse(4));
  const std::string aBefore = aEntries.aSel;
  pEngine->ButtonDown(Mouse(4));
  CommandEvent aMenu;
  aMenu.nCommand = COMMAND_CONTEXTMENU;
  pEngine->Command(aMenu);
  pEngine->ButtonUp(Mouse(4));
  EXPECT_EQ(aEntries.aSel, aBefore);
}

TEST_F(SelectionEngineTest, SingleModeWithDragSelectsAtOnceAndNeverClicksOnRelease) {
  pEngine->nFlags |= SELENG_DRG_ENAB;
  Click(3);
  EXPECT_EQ(aEntries.aSel, "...X......");
  aEntries.aLog.clear();
  pEngine->ButtonDown(Mouse(3));
  pEngine->ButtonUp(Mouse(3));
  EXPECT_TRUE(aEntries.aLog.empty());
}

TEST_F(SelectionEngineTest, OutsideTheVisibleAreaTheTimerRepeatsTheMove) {
  pEngine->SetSelectionMode(RANGE_SELECTION);
  pEngine->aArea = Rectangle(0, 0, 99, 49);
  pEngine->ButtonDown(Mouse(2));
  pEngine->MouseMove(Mouse(3));
  EXPECT_TRUE(pEngine->IsAutoScrolling());
  aEntries.aLog.clear();
  // Outside: the move is stored but the cursor waits for the timer.
  EXPECT_TRUE(pEngine->MouseMove(Mouse(7)));
  EXPECT_TRUE(aEntries.aLog.empty());
  for (int n = 0; n < 3; ++n) {
    Machine().Advance(50);
    Pump();
  }
  EXPECT_EQ(aEntries.aLog, (std::vector<std::string>{"cursor 7", "cursor 7", "cursor 7"}));
  // Inside again, the move goes through and the timer no longer replays it.
  pEngine->MouseMove(Mouse(4));
  aEntries.aLog.clear();
  Machine().Advance(50);
  Pump();
  EXPECT_TRUE(aEntries.aLog.empty());
  pEngine->ButtonUp(Mouse(4));
  EXPECT_FALSE(pEngine->IsAutoScrolling());
  EXPECT_EQ(aEntries.aSel, "..XXX.....");

  // An empty area: every tick replays the last move while selecting.
  pEngine->aArea = Rectangle();
  pEngine->ButtonDown(Mouse(1));
  pEngine->MouseMove(Mouse(2));
  aEntries.aLog.clear();
  for (int n = 0; n < 2; ++n) {
    Machine().Advance(50);
    Pump();
  }
  EXPECT_EQ(aEntries.aLog.size(), 2u);
  // A drag command is ignored while the timer runs.
  CommandEvent aDrag;
  aDrag.nCommand = COMMAND_STARTDRAG;
  pEngine->Command(aDrag);
  EXPECT_EQ(pEngine->nFlags & SELENG_CMDEVT, 0);
  pEngine->ButtonUp(Mouse(2));
}

TEST_F(SelectionEngineTest, TheCaptureFollowsTheWindow) {
  Root aOther;
  pEngine->SetSelectionMode(RANGE_SELECTION);
  pEngine->ButtonDown(Mouse(2));
  EXPECT_TRUE(pRoot->IsMouseCaptured());
  pEngine->SetWindow(&aOther);
  EXPECT_TRUE(aOther.IsMouseCaptured());
  pEngine->Reset();
  EXPECT_FALSE(aOther.IsMouseCaptured());
  EXPECT_EQ(pEngine->nFlags & (SELENG_IN_SEL | SELENG_HAS_ANCH), 0);
  pEngine->SetWindow(pRoot.get());
}

}  // namespace
