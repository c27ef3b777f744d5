// The split window: nested sets of pixel, relative and percentage items laid out as tables of
// rectangles, in every alignment; its bars dragged by the machine's input script (one split at
// the end, or at every move with whole-window dragging), across neighbours up to a fixed item,
// spread with Shift, cancelled with Escape; the auto-size bar that resizes the window; the
// items' queries; and the bars, the border and the auto-size bar as painted.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/systemlook.h"
#include "controls/splitwindow.h"
#include "controltest.h"
#include "foundation/winversion.h"
#include "libraryfixture.h"
#include "win16.h"

namespace {

using controltest::Pump;
using controltest::Root;

struct Calls {
  int nStarts = 0, nSplits = 0, nResizes = 0;
  int32_t Started(SplitWindow*) { return ++nStarts; }
  int32_t Split(SplitWindow*) { return ++nSplits; }
  int32_t Resized(SplitWindow*) { return ++nResizes; }
};

class SplitWindowTest : public LibraryTest {
 public:
  void SetUp() override {
    LibraryTest::SetUp();
    pRoot = std::make_unique<Root>();
    pRoot->SetOutputSize(Size(400, 300));
    SetDragFull(false);
  }
  void TearDown() override {
    pSplit.reset();
    aWindows.clear();
    pRoot.reset();
    LibraryTest::TearDown();
  }
  // A split window of this output size at (10, 10) of the root, shown.
  SplitWindow& Make(uint16_t nStyle, WindowAlign eAlign, const Size& rSize) {
    pSplit = std::make_unique<SplitWindow>(pRoot.get(), nStyle);
    pSplit->SetAlign(eAlign);
    pSplit->SetPositionAndSize(Point(10, 10), rSize);
    pSplit->aStartSplitHdl = Link::Create<&Calls::Started>(&aCalls);
    pSplit->aSplitHdl = Link::Create<&Calls::Split>(&aCalls);
    pSplit->aSplitResizeHdl = Link::Create<&Calls::Resized>(&aCalls);
    pSplit->Show();
    return *pSplit;
  }
  // Docking window n (1-based) in an item of the same id.
  void Add(uint16_t nId, int32_t nSize, uint16_t nSetId = 0, uint16_t nBits = 0) {
    while (aWindows.size() < nId)
      aWindows.push_back(std::make_unique<DockingWindow>(pRoot.get(), 0));
    pSplit->InsertItem(nId, aWindows[nId - 1u].get(), nSize, SPLITWINDOW_APPEND, nSetId, nBits);
  }
  // Every window's rectangle in the split window, "x,y,w,h", or "-" while hidden.
  std::string Rects() const {
    std::string a;
    for (const auto& p : aWindows) {
      if (!a.empty()) a += " ";
      if (!p->IsVisible()) {
        a += "-";
        continue;
      }
      const Point aPos = p->GetPosition();
      const Size aSize = p->GetSize();
      a += std::to_string(aPos.X()) + "," + std::to_string(aPos.Y()) + "," +
           std::to_string(aSize.Width()) + "," + std::to_string(aSize.Height());
    }
    return a;
  }
  // The split window's pixels as white, light grey, grey (shadow), black or other.
  std::string Pixels(const std::vector<Point>& rPoints) const {
    pSplit->Invalidate();
    pSplit->Update();
    const win16::HDC hDC = win16::GetDC(pSplit->GetWindowHandle());
    std::string a;
    for (const Point& r : rPoints) {
      const uint32_t n =
          win16::GetPixel(hDC, static_cast<win16::INT>(r.X()), static_cast<win16::INT>(r.Y()));
      a += n == 0xFFFFFF ? 'w' : n == 0xC0C0C0 ? 'g' : n == 0x808080 ? 's' : n == 0 ? 'k' : '.';
    }
    win16::ReleaseDC(pSplit->GetWindowHandle(), hDC);
    return a;
  }
  static void SetDragFull(bool bOn) {
    uint32_t aWords[3] = {bOn ? SETTINGS_DRAGFULL : 0u, 0, 0};
    Application::SetSettings(aWords);
  }
  win16::POINT At(int32_t nX, int32_t nY) const {
    const Point a = pSplit->OutputToScreen(Point(nX, nY));
    return win16::POINT{static_cast<win16::INT>(a.X()), static_cast<win16::INT>(a.Y())};
  }
  // A press at the first point, moves to the others, the release at the last; keys held as
  // given (VK codes) around it.
  void Drag(std::vector<Point> aPoints, std::vector<win16::BYTE> aKeys = {}, bool bEscape = false) {
    win16::input::Script({win16::input::Wait(1000)});
    for (win16::BYTE k : aKeys) win16::input::Script({win16::input::KeyDown(k)});
    const win16::POINT aDown = At(aPoints[0].X(), aPoints[0].Y());
    win16::input::Script(
        {win16::input::MouseMove(aDown.x, aDown.y), win16::input::Down(aDown.x, aDown.y)});
    for (size_t n = 1; n < aPoints.size(); ++n) {
      const win16::POINT a = At(aPoints[n].X(), aPoints[n].Y());
      win16::input::Script({win16::input::MouseMove(a.x, a.y)});
    }
    if (bEscape)
      win16::input::Script(
          {win16::input::KeyDown(win16::VK_ESCAPE), win16::input::KeyUp(win16::VK_ESCAPE)});
    const win16::POINT aUp = At(aPoints.back().X(), aPoints.back().Y());
    win16::input::Script({win16::input::Up(aUp.x, aUp.y)});
    for (win16::BYTE k : aKeys) win16::input::Script({win16::input::KeyUp(k)});
    while (win16::input::FeedNext()) Pump();
    Pump();
  }

  Calls aCalls;
  std::unique_ptr<Root> pRoot;
  std::vector<std::unique_ptr<DockingWindow>> aWindows;
  std::unique_ptr<SplitWindow> pSplit;
};

constexpr uint16_t REL = SWIB_RELATIVESIZE;
constexpr uint16_t PCT = SWIB_PERCENTSIZE;

TEST_F(SplitWindowTest, SetsLayTheirItemsOutAsTables) {
  struct Case {
    const char* pName;
    WindowAlign eAlign;
    Size aSize;
    std::function<void(SplitWindowTest&)> fItems;
    const char* pRects;
  };
  const Case aCases[] = {
      // 188 left after two bars: 50 fixed, 138 shared 1:3, the pixel truncation given to the
      // first shared item.
      {"pixels and weights side by side", WINDOWALIGN_LEFT, Size(200, 120),
       [](SplitWindowTest& t) {
         t.Add(1, 50);
         t.Add(2, 1, 0, REL);
         t.Add(3, 3, 0, REL);
       },
       "0,0,50,120 56,0,35,120 97,0,103,120"},
      {"percentages and a weight one under the other", WINDOWALIGN_TOP, Size(200, 120),
       [](SplitWindowTest& t) {
         t.Add(1, 25, 0, PCT);
         t.Add(2, 50, 0, PCT);
         t.Add(3, 1, 0, REL);
       },
       "0,0,200,27 0,33,200,54 0,93,200,27"},
      {"percentages of 100 leave the weights nothing", WINDOWALIGN_TOP, Size(200, 120),
       [](SplitWindowTest& t) {
         t.Add(1, 60, 0, PCT);
         t.Add(2, 40, 0, PCT);
         t.Add(3, 1, 0, REL);
       },
       "0,0,200,65 0,71,200,43 -"},
      {"weights over 1000 beside a percentage get nothing", WINDOWALIGN_TOP, Size(200, 120),
       [](SplitWindowTest& t) {
         t.Add(1, 10, 0, PCT);
         t.Add(2, 600, 0, REL);
         t.Add(3, 600, 0, REL);
       },
       "0,0,200,108 - -"},
      {"weights of 0 get nothing", WINDOWALIGN_LEFT, Size(200, 120),
       [](SplitWindowTest& t) {
         t.Add(1, 50);
         t.Add(2, 1, 0, REL);
         t.pSplit->SetItemSize(2, 0);
       },
       "0,0,194,120 -"},
      {"pixel sizes stretched in proportion", WINDOWALIGN_LEFT, Size(200, 120),
       [](SplitWindowTest& t) {
         t.Add(1, 50);
         t.Add(2, 60);
       },
       "0,0,89,120 95,0,105,120"},
      {"pixel sizes squeezed in proportion", WINDOWALIGN_LEFT, Size(200, 120),
       [](SplitWindowTest& t) {
         t.Add(1, 150);
         t.Add(2, 100);
       },
       "0,0,116,120 122,0,78,120"},
      {"right alignment starts at the right edge", WINDOWALIGN_RIGHT, Size(200, 120),
       [](SplitWindowTest& t) {
         t.Add(1, 50);
         t.Add(2, 60);
       },
       "111,0,89,120 0,0,105,120"},
      {"bottom alignment starts at the bottom edge", WINDOWALIGN_BOTTOM, Size(200, 120),
       [](SplitWindowTest& t) {
         t.Add(1, 30);
         t.Add(2, 1, 0, REL);
       },
       "0,90,200,30 0,0,200,84"},
      {"a row of two over a fixed item", WINDOWALIGN_TOP, Size(200, 120),
       [](SplitWindowTest& t) {
         t.pSplit->InsertItem(10, 1, SPLITWINDOW_APPEND, 0, REL | SWIB_COLSET);
         t.Add(3, 40, 0, SWIB_FIXED);
         t.Add(1, 1, 10, REL);
         t.Add(2, 1, 10, REL);
       },
       "0,0,97,74 103,0,97,74 0,80,200,40"},
      {"columns of rows of columns", WINDOWALIGN_LEFT, Size(200, 120),
       [](SplitWindowTest& t) {
         t.Add(1, 1, 0, REL);
         t.pSplit->InsertItem(10, 1, SPLITWINDOW_APPEND, 0, REL);
         t.Add(2, 1, 10, REL);
         t.pSplit->InsertItem(11, 1, SPLITWINDOW_APPEND, 10, REL | SWIB_COLSET);
         t.Add(3, 1, 11, REL);
         t.Add(4, 1, 11, REL);
       },
       "0,0,97,120 103,0,97,57 103,63,46,57 155,63,45,57"},
      {"no room: every item empty", WINDOWALIGN_LEFT, Size(10, 120),
       [](SplitWindowTest& t) {
         t.Add(1, 1, 0, REL);
         t.Add(2, 1, 0, REL);
         t.Add(3, 1, 0, REL);
       },
       "- - -"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pName);
    pSplit.reset();
    aWindows.clear();
    Make(0, c.eAlign, c.aSize);
    c.fItems(*this);
    EXPECT_EQ(Rects(), c.pRects);
  }
}

TEST_F(SplitWindowTest, ChangesLayOutAgainAndWaitForTheUpdateMode) {
  Make(0, WINDOWALIGN_LEFT, Size(200, 120));
  pSplit->SetUpdateMode(false);
  Add(1, 50);
  Add(2, 1, 0, REL);
  EXPECT_EQ(Rects(), "- -");
  pSplit->SetUpdateMode(true);
  EXPECT_EQ(Rects(), "0,0,50,120 56,0,144,120");
  pSplit->SetSize(Size(300, 100));
  EXPECT_EQ(Rects(), "0,0,50,100 56,0,244,100");
  pSplit->SetItemSize(1, 100);
  EXPECT_EQ(Rects(), "0,0,100,100 106,0,194,100");
  pSplit->SetSplitSize(0, 10);
  EXPECT_EQ(Rects(), "0,0,100,100 110,0,190,100");
  pSplit->MoveItem(2, 0, 0);
  EXPECT_EQ(Rects(), "200,0,100,100 0,0,190,100");
  // One under the other the fixed item takes all but the bar; the weight gets nothing.
  pSplit->SetAlign(WINDOWALIGN_TOP);
  EXPECT_EQ(Rects(), "0,10,300,90 -");
}

TEST_F(SplitWindowTest, ItemsAnswerTheirQueriesAndGoBackWhenRemoved) {
  Make(0, WINDOWALIGN_TOP, Size(200, 120));
  pSplit->InsertItem(10, 1, SPLITWINDOW_APPEND, 0, REL | SWIB_COLSET);
  Add(3, 40, 0, SWIB_FIXED);
  Add(1, 1, 10, REL);
  Add(2, 1, 10, REL);
  // Refused: an id in use, id 0, a set that does not exist.
  Add(2, 10);
  pSplit->InsertItem(0, 10, SPLITWINDOW_APPEND, 0, 0);
  pSplit->InsertItem(20, 10, SPLITWINDOW_APPEND, 99, 0);
  EXPECT_EQ(pSplit->GetItemCount(0), 2);
  EXPECT_EQ(pSplit->GetItemCount(10), 2);
  EXPECT_EQ(pSplit->GetItemCount(99), 0);
  EXPECT_EQ(pSplit->GetSet(1), 10);
  EXPECT_EQ(pSplit->GetSet(10), 0);
  uint16_t nSet = 0, nPos = 0;
  EXPECT_TRUE(pSplit->GetSet(2, nSet, nPos));
  EXPECT_EQ(nSet, 10);
  EXPECT_EQ(nPos, 1);
  EXPECT_FALSE(pSplit->GetSet(7, nSet, nPos));
  EXPECT_EQ(pSplit->GetItemPos(3), 1);
  EXPECT_EQ(pSplit->GetItemPos(3, 10), SPLITWINDOW_ITEM_NOTFOUND);
  EXPECT_EQ(pSplit->GetItemId(1, 10), 2);
  EXPECT_EQ(pSplit->GetItemId(aWindows[1].get()), 2);
  EXPECT_EQ(pSplit->GetItemWindow(3), aWindows[2].get());
  EXPECT_EQ(pSplit->GetItemId(Point(150, 10)), 2);
  EXPECT_EQ(pSplit->GetItemId(Point(99, 10)), 1);  // the bar after an item counts to it
  EXPECT_EQ(pSplit->GetItemId(Point(5, 76)), 10);  // the bar of the set item
  EXPECT_EQ(pSplit->GetItemId(Point(5, 100)), 3);
  EXPECT_EQ(pSplit->GetItemId(Point(500, 100)), 0);
  // Sizes in other units after the layout: 97 of the 194 shared pixels.
  EXPECT_EQ(pSplit->GetItemSize(1), 1);
  EXPECT_EQ(pSplit->GetItemSize(1, REL), 1);
  EXPECT_EQ(pSplit->GetItemSize(1, 0), 97);
  EXPECT_EQ(pSplit->GetItemSize(1, PCT), 50);
  EXPECT_EQ(pSplit->GetItemSize(3, PCT), 40 * 100 / 74);  // of the set item's pixels
  EXPECT_EQ(pSplit->GetItemWindow(1)->GetDockParent(), pSplit.get());
  EXPECT_EQ(pSplit->GetItemWindow(1)->GetParent(), pSplit.get());

  // Removing an item gives its window back to its dock parent; a set goes with its items,
  // whose windows go back too.
  DockingWindow* pOne = aWindows[0].get();
  pSplit->RemoveItem(1);
  EXPECT_EQ(pOne->GetParent(), pRoot.get());
  EXPECT_EQ(pOne->GetDockParent(), pRoot.get());
  EXPECT_FALSE(pOne->IsVisible());
  EXPECT_EQ(Rects(), "- 0,0,200,74 0,80,200,40");
  pSplit->RemoveItem(10);
  EXPECT_FALSE(pSplit->IsItemValid(2));
  EXPECT_EQ(pSplit->GetItemCount(0), 1);
  EXPECT_EQ(aWindows[1]->GetParent(), pRoot.get());
  EXPECT_EQ(Rects(), "- - 0,0,200,120");
  pSplit->Clear();
  EXPECT_EQ(pSplit->GetItemCount(0), 0);
  EXPECT_FALSE(pSplit->IsItemValid(3));
}

TEST_F(SplitWindowTest, BarsDragAcrossNeighboursUpToAFixedItem) {
  struct Case {
    const char* pName;
    bool bFull;
    std::vector<Point> aPath;
    std::vector<win16::BYTE> aKeys;
    bool bEscape;
    const char* pRects;
    int nSplits;
  };
  const Case aCases[] = {
      {"one bar", false, {{52, 60}, {72, 60}}, {}, false, "0,0,70,120 76,0,49,120 131,0,69,120", 1},
      {"past the neighbour: it shrinks to 0, then the next",
       false,
       {{52, 60}, {152, 60}},
       {},
       false,
       "0,0,150,120 - 162,0,38,120",
       1},
      {"Shift spreads the shrinking",
       false,
       {{52, 60}, {152, 60}},
       {win16::VK_SHIFT},
       false,
       "0,0,150,120 156,0,19,120 181,0,19,120",
       1},
      {"back toward the start: the item before shrinks",
       false,
       {{127, 60}, {27, 60}},
       {},
       false,
       "0,0,19,120 - 31,0,169,120",
       1},
      {"clamped at the window's end",
       false,
       {{52, 60}, {300, 60}},
       {},
       false,
       "0,0,188,120 - -",
       1},
      {"Escape", false, {{52, 60}, {72, 60}}, {}, true, "0,0,50,120 56,0,69,120 131,0,69,120", 0},
      {"whole windows: every move splits",
       true,
       {{52, 60}, {62, 60}, {72, 60}},
       {},
       false,
       "0,0,70,120 76,0,49,120 131,0,69,120",
       2},
      {"whole windows: Escape puts the sizes back",
       true,
       {{52, 60}, {62, 60}, {72, 60}},
       {},
       true,
       "0,0,50,120 56,0,69,120 131,0,69,120",
       2},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pName);
    pSplit.reset();
    aWindows.clear();
    aCalls = Calls();
    Make(0, WINDOWALIGN_LEFT, Size(200, 120));
    Add(1, 50);
    Add(2, 1, 0, REL);
    Add(3, 1, 0, REL);
    ASSERT_EQ(Rects(), "0,0,50,120 56,0,69,120 131,0,69,120");
    SetDragFull(c.bFull);
    Drag(c.aPath, c.aKeys, c.bEscape);
    EXPECT_FALSE(pSplit->IsTracking());
    EXPECT_EQ(aCalls.nStarts, 1);
    EXPECT_EQ(aCalls.nSplits, c.nSplits);
    EXPECT_EQ(Rects(), c.pRects);
  }
  // A relative item keeps its share as a weight of the room left, not a weight of 0 or 1.
  pSplit.reset();
  aWindows.clear();
  SetDragFull(false);
  Make(0, WINDOWALIGN_LEFT, Size(200, 120));
  Add(1, 50);
  Add(2, 1, 0, REL);
  Add(3, 1, 0, REL);
  Drag({{52, 60}, {72, 60}});
  EXPECT_EQ(pSplit->GetItemSize(1), 70);
  EXPECT_EQ(pSplit->GetItemSize(2), 49 * 1000 / 118);
  EXPECT_EQ(pSplit->GetItemSize(3), 69 * 1000 / 118);
  // 118 more for the two shared items, 415:584 of 236, the truncated pixel to the first.
  pSplit->SetSize(Size(318, 120));
  EXPECT_EQ(Rects(), "0,0,70,120 76,0,99,120 181,0,137,120");
}

TEST_F(SplitWindowTest, BarsBesideAFixedItemDoNotMove) {
  Make(0, WINDOWALIGN_LEFT, Size(200, 120));
  Add(1, 50);
  Add(2, 1, 0, REL);
  Add(3, 40, 0, SWIB_FIXED);
  const std::string aBefore = Rects();
  Drag({{158, 60}, {120, 60}});
  EXPECT_EQ(aCalls.nStarts, 0);
  EXPECT_EQ(Rects(), aBefore);
  // The movable bar stops where the fixed item begins.
  Drag({{52, 60}, {190, 60}});
  EXPECT_EQ(Rects(), "0,0,148,120 - 160,0,40,120");
  // The pointer shows which bars move.
  MouseEvent aMove;
  aMove.aPos = Point(150, 60);
  pSplit->MouseMove(aMove);
  EXPECT_EQ(pSplit->GetPointer(), Pointer(10));
  aMove.aPos = Point(157, 60);
  pSplit->MouseMove(aMove);
  EXPECT_EQ(pSplit->GetPointer(), Pointer(POINTER_ARROW));
}

TEST_F(SplitWindowTest, TheAutoSizeBarResizesTheWindow) {
  Make(WB_AUTOSIZE, WINDOWALIGN_TOP, Size(200, 120));
  Add(1, 30);
  Add(2, 40);
  // Items of pixels: the window takes their size and the bar below them (4 pixels).
  EXPECT_EQ(pSplit->GetOutputSizePixel(), Size(200, 80));
  EXPECT_EQ(Rects(), "0,0,200,30 0,36,200,40");
  EXPECT_EQ(aCalls.nResizes, 2);  // once for each item
  Drag({{100, 77}, {100, 87}});
  EXPECT_EQ(pSplit->GetOutputSizePixel(), Size(200, 90));
  EXPECT_EQ(Rects(), "0,0,200,30 0,36,200,50");
  // A bar between items grows its item and the window, the items after it keep their size.
  Drag({{100, 32}, {100, 42}});
  EXPECT_EQ(pSplit->GetOutputSizePixel(), Size(200, 100));
  EXPECT_EQ(Rects(), "0,0,200,40 0,46,200,50");
  // With Shift the items after it give the room instead.
  Drag({{100, 42}, {100, 52}}, {win16::VK_SHIFT});
  EXPECT_EQ(pSplit->GetOutputSizePixel(), Size(200, 100));
  EXPECT_EQ(Rects(), "0,0,200,50 0,56,200,40");
  EXPECT_EQ(aCalls.nSplits, 3);
  // The window grows no larger than its maximum.
  pSplit->SetMaxSizePixel(105);
  Drag({{100, 97}, {100, 117}});
  EXPECT_EQ(pSplit->GetOutputSizePixel(), Size(200, 105));
  EXPECT_EQ(Rects(), "0,0,200,50 0,56,200,45");

  // Docked at the bottom the window grows upward.
  pSplit.reset();
  aWindows.clear();
  Make(WB_AUTOSIZE, WINDOWALIGN_BOTTOM, Size(200, 120));
  Add(1, 30);
  EXPECT_EQ(pSplit->GetOutputSizePixel(), Size(200, 35));
  const Point aPos = pSplit->GetPosition();
  EXPECT_EQ(Rects(), "0,5,200,30");
  Drag({{100, 2}, {100, -8}});
  EXPECT_EQ(pSplit->GetOutputSizePixel(), Size(200, 45));
  EXPECT_EQ(pSplit->GetPosition(), Point(aPos.X(), aPos.Y() - 10));
  EXPECT_EQ(Rects(), "0,5,200,40");
}

// Sizes beyond what a native window can take stop at its 16-bit limit, whichever way the
// window grows; they never wrap round to a negative size.
TEST_F(SplitWindowTest, AnAutoSizeWindowGrowsNoFurtherThanANativeWindowCan) {
  for (const WindowAlign eAlign : {WINDOWALIGN_TOP, WINDOWALIGN_LEFT, WINDOWALIGN_BOTTOM}) {
    pSplit.reset();
    aWindows.clear();
    Make(WB_AUTOSIZE, eAlign, Size(200, 120));
    Add(1, 40000);
    win16::RECT aNative{};
    win16::GetWindowRect(pSplit->GetWindowHandle(), &aNative);
    // Down to the last screen coordinate, or up to the largest size or the first coordinate.
    const bool bAtLimit = eAlign == WINDOWALIGN_TOP    ? aNative.bottom == 32767
                          : eAlign == WINDOWALIGN_LEFT ? aNative.right == 32767
                                                       : aNative.bottom - aNative.top == 32767 ||
                                                             aNative.top == -32768;
    EXPECT_TRUE(bAtLimit) << eAlign;
    EXPECT_EQ(pSplit->GetSize(), Size(aNative.right - aNative.left, aNative.bottom - aNative.top));
    const Size aOut = pSplit->GetOutputSizePixel();
    EXPECT_GT(aOut.Width(), 0) << eAlign;
    EXPECT_GT(aOut.Height(), 0) << eAlign;
    EXPECT_TRUE(aWindows[0]->IsVisible()) << eAlign;
    EXPECT_GT(aWindows[0]->GetSize().Height(), 0) << eAlign;
    EXPECT_GT(aWindows[0]->GetSize().Width(), 0) << eAlign;
  }
}

TEST_F(SplitWindowTest, SplitItemBeforeTheFirstLayoutKeepsTheWish) {
  pSplit = std::make_unique<SplitWindow>(pRoot.get(), 0);
  pSplit->SetAlign(WINDOWALIGN_LEFT);
  pSplit->SetPositionAndSize(Point(10, 10), Size(200, 120));
  Add(1, 50);
  Add(2, 1, 0, REL);
  pSplit->SplitItem(1, 80);
  EXPECT_EQ(pSplit->GetItemSize(1), 80);
  pSplit->Show();
  EXPECT_EQ(Rects(), "0,0,80,120 86,0,114,120");
  // The last item moves the bar before it.
  pSplit->SplitItem(2, 100);
  EXPECT_EQ(Rects(), "0,0,94,120 100,0,100,120");
}

TEST_F(SplitWindowTest, BarsArePaintedWithTheirLines) {
  Make(0, WINDOWALIGN_LEFT, Size(200, 120));
  Add(1, 50);
  Add(2, 1, 0, REL);
  pSplit->SetItemBackground(0, Brush(Color(COL_LIGHTGRAY), BRUSH_SOLID));
  // The highlight, the face, the shadow and the black edge of the bar from 50 to 55.
  EXPECT_EQ(Pixels({{50, 60}, {51, 60}, {52, 60}, {53, 60}, {54, 60}, {55, 60}}), "wgggsk");
}

TEST_F(SplitWindowTest, TheBorderAndTheAutoSizeBarArePainted) {
  ASSERT_FALSE(IsNewLook());  // the machine's Windows 3.1 draws the old look
  Make(WB_SPLITBORDER | WB_AUTOSIZE, WINDOWALIGN_TOP, Size(200, 120));
  pSplit->SetItemBackground(0, Brush(Color(COL_LIGHTGRAY), BRUSH_SOLID));
  Add(1, 30);
  // The top border of 1, the item, the auto-size bar of 4 below it, the bottom border of 2.
  ASSERT_EQ(pSplit->GetOutputSizePixel(), Size(200, 37));
  EXPECT_EQ(Rects(), "0,1,200,30");
  // Highlight at the top, the bar's highlight under the item, the face, shadow and black.
  EXPECT_EQ(Pixels({{100, 0}, {100, 31}, {100, 32}, {100, 34}, {100, 35}, {100, 36}}), "wwggsk");
}

}  // namespace
