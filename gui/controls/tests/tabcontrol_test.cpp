// The tab control: the tabs' rectangles in one and in several rows, shortened texts, the page
// area; switching pages with the page windows shown, hidden and told in order; switching by
// the mouse and the arrow keys through the machine's script; pages from resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/dialog.h"
#include "app/idlehandler.h"
#include "app/timer.h"
#include "controls/button.h"
#include "controls/edit.h"
#include "controls/fixed.h"
#include "controls/tabcontrol.h"
#include "controls/tabdialog.h"
#include "controltest.h"
#include "resourcefixture.h"
#include "win16.h"

namespace {

namespace input = win16::input;

using Log = std::vector<std::string>;

class LoggedPage : public TabPage {
 public:
  LoggedPage(Window* pNewParent, Log& rNewLog, const char* pNewName)
      : TabPage(pNewParent, 0), rLog(rNewLog), aName(pNewName) {
    SetSize(Size(150, 80));
  }
  void ActivatePage() override { rLog.push_back(aName + " on"); }
  void DeactivatePage() override { rLog.push_back(aName + " off"); }

 private:
  Log& rLog;
  std::string aName;
};

class TabControlTest : public restest::ResourceTest {
 protected:
  // The width of a text as the tabs measure it.
  static int32_t TextWidth(TabControl& rTabs, const char* pText) {
    return rTabs.GetTextSize(String(pText)).Width();
  }
  static void Place(TabControl& rTabs, int32_t nW, int32_t nH) {
    rTabs.SetPositionAndSize(Point(5, 5), Size(nW, nH));
    rTabs.Show();
  }
};

TEST_F(TabControlTest, OneRowKeepsTheMeasuredWidthsAndThePageAreaLiesBelowIt) {
  controltest::Root aRoot;
  TabControl aTabs(&aRoot, 0);
  Place(aTabs, 280, 150);
  // Without pages every position is the inner rectangle.
  EXPECT_EQ(aTabs.GetTabRect(TAB_PAGE_AREA), Rectangle(3, 3, 3 + 274 - 1, 3 + 144 - 1));
  const char* aTexts[] = {"~One", "T~wo", "Thr~~ee"};
  for (uint16_t n = 0; n < 3; ++n)
    aTabs.InsertPage(static_cast<uint16_t>(n + 1), String(aTexts[n]));
  EXPECT_EQ(aTabs.GetCurPageId(), 1);
  const char* aShown[] = {"One", "Two", "Thr~ee"};
  int32_t nX = 2;
  for (uint16_t n = 0; n < 3; ++n) {
    const Rectangle r = aTabs.GetTabRect(n);
    EXPECT_EQ(r.Left(), nX) << n;
    EXPECT_EQ(r.Top(), 2);
    EXPECT_EQ(r.GetWidth(), TextWidth(aTabs, aShown[n]) + 6) << n;
    nX = r.Right() + 1;
  }
  const Rectangle aTab = aTabs.GetTabRect(0);
  EXPECT_EQ(aTabs.GetTabRect(TAB_PAGE_AREA),
            Rectangle(3, aTab.Bottom() + 3, 3 + 274 - 1,
                      aTab.Bottom() + 3 + 150 - aTab.Bottom() - 6 - 1));
  // A position that is not valid gives the empty rectangle.
  const Rectangle aNone = aTabs.GetTabRect(7);
  EXPECT_EQ(aNone.Right(), RECT_EMPTY);
  EXPECT_EQ(aNone.Bottom(), RECT_EMPTY);
  EXPECT_STREQ(aTabs.GetPageText(3).GetStr(), "Thr~~ee");
  // The current tab stands two pixels out of the row: its left edge is drawn two pixels
  // further left and up than the others'.
  aTabs.Invalidate();
  aTabs.Update();
  const uint16_t hWnd = aTabs.GetWindowHandle();
  const win16::HDC hDC = win16::GetDC(hWnd);
  const win16::COLORREF nEdge = aTabs.Is3DLook() ? 0xFFFFFF : 0x000000;
  const Rectangle aSecond = aTabs.GetTabRect(1);
  EXPECT_EQ(win16::GetPixel(hDC, static_cast<win16::INT>(aTab.Left() - 2),
                            static_cast<win16::INT>(aTab.Top() + 1)),
            nEdge);
  EXPECT_EQ(win16::GetPixel(hDC, static_cast<win16::INT>(aSecond.Left()),
                            static_cast<win16::INT>(aSecond.Top() + 2)),
            nEdge);
  EXPECT_NE(win16::GetPixel(hDC, static_cast<win16::INT>(aSecond.Left()),
                            static_cast<win16::INT>(aSecond.Top())),
            nEdge);
  win16::ReleaseDC(hWnd, hDC);
  EXPECT_EQ(aTabs.GetPagePos(9), TAB_PAGE_NOTFOUND);
  EXPECT_EQ(aTabs.GetPageId(5), 0);
}

TEST_F(TabControlTest, SeveralRowsFillTheWidthAndTheCurrentRowLiesNextToThePage) {
  controltest::Root aRoot;
  TabControl aTabs(&aRoot, 0);
  Place(aTabs, 100, 150);
  const int32_t nW = 99;
  for (uint16_t n = 1; n <= 6; ++n) aTabs.InsertPage(n, String("Page"));
  auto Rows = [&] {
    std::vector<int32_t> aTops;
    for (uint16_t n = 0; n < 6; ++n) aTops.push_back(aTabs.GetTabRect(n).Top());
    return aTops;
  };
  // A row is as high as a tab less one.
  const int32_t nRowH = aTabs.GetTextSize(String("Page")).Height() + 6 - 1;
  // Rows by list order; the first (current) row comes last.
  const std::vector<int32_t> aTops = Rows();
  ASSERT_EQ(aTops.front(), aTops[1]);
  EXPECT_GT(aTops.front(), aTops.back());
  EXPECT_EQ(aTops.front() % nRowH, 0);
  // Every row spans the width.
  int32_t nRowStart = 0;
  for (uint16_t n = 0; n < 6; ++n) {
    const Rectangle r = aTabs.GetTabRect(n);
    if (n == 0 || r.Top() != aTabs.GetTabRect(static_cast<uint16_t>(n - 1)).Top())
      nRowStart = r.Left();
    if (n == 5 || aTabs.GetTabRect(static_cast<uint16_t>(n + 1)).Top() != r.Top()) {
      EXPECT_EQ(r.Right() - nRowStart + 1, nW) << n;
    }
  }
  // A click on a tab of the upper row moves that row next to the page.
  const Rectangle aLast = aTabs.GetTabRect(5);
  win16::POINT aAt{static_cast<win16::INT>(aLast.Left() + 2),
                   static_cast<win16::INT>(aLast.Top() + 2)};
  win16::ClientToScreen(aTabs.GetWindowHandle(), &aAt);
  input::Script({input::Down(aAt.x, aAt.y), input::Up(aAt.x, aAt.y)});
  while (input::FeedNext()) controltest::Pump();
  EXPECT_EQ(aTabs.GetCurPageId(), 6);
  EXPECT_GT(aTabs.GetTabRect(5).Top(), aTabs.GetTabRect(0).Top());
}

TEST_F(TabControlTest, ATextTooWideIsShortenedToItsLongestFittingStart) {
  controltest::Root aRoot;
  TabControl aTabs(&aRoot, 0);
  Place(aTabs, 60, 60);
  aTabs.InsertPage(1, String("A rather long page title"));
  const Rectangle r = aTabs.GetTabRect(0);
  EXPECT_LT(r.GetWidth() + 4, 59);
  // Narrower than "..." in a tab: a dot in a tab one pixel wide.
  TabControl aThin(&aRoot, 0);
  Place(aThin, 12, 40);
  aThin.InsertPage(1, String("Title"));
  EXPECT_EQ(aThin.GetTabRect(0).GetWidth(), 1);
}

TEST_F(TabControlTest, SwitchingShowsTheNewPageAndHidesTheOldWithTheirHandlersInOrder) {
  controltest::Root aRoot;
  Log aLog;
  TabControl aTabs(&aRoot, 0);
  Place(aTabs, 200, 150);
  aTabs.InsertPage(1, String("One"));
  aTabs.InsertPage(2, String("Two"));
  aTabs.InsertPage(3, String("Three"));
  LoggedPage aOne(&aRoot, aLog, "one"), aTwo(&aRoot, aLog, "two"), aThree(&aRoot, aLog, "three");
  aTabs.SetTabPage(1, &aOne);
  aTabs.SetTabPage(2, &aTwo);
  aTabs.SetTabPage(3, &aThree);
  EXPECT_TRUE(aOne.IsVisible());
  EXPECT_FALSE(aTwo.IsVisible());
  const Rectangle aArea = aTabs.GetTabRect(TAB_PAGE_AREA);
  EXPECT_EQ(aOne.GetPosition(), Point(5 + aArea.Left(), 5 + aArea.Top()));
  aTabs.SetCurPageId(2);
  EXPECT_FALSE(aOne.IsVisible());
  EXPECT_TRUE(aTwo.IsVisible());
  EXPECT_EQ(aLog, (Log{"one on", "one off", "two on"}));
  aTabs.SetCurPageId(9);  // no such page
  EXPECT_EQ(aTabs.GetCurPageId(), 2);
  // Removing the current page hides its window and the next one takes over.
  aLog.clear();
  aTabs.RemovePage(2);
  EXPECT_FALSE(aTwo.IsVisible());
  EXPECT_EQ(aTabs.GetCurPageId(), 3);
  EXPECT_TRUE(aThree.IsVisible());
  EXPECT_EQ(aLog, (Log{"three on"}));
  aTabs.Clear();
  EXPECT_EQ(aTabs.GetCurPageId(), 0);
  EXPECT_FALSE(aThree.IsVisible());
}

TEST_F(TabControlTest, ArrowKeysWrapAndARefusingHandlerKeepsThePage) {
  controltest::Root aRoot;
  TabControl aTabs(&aRoot, 0);
  Place(aTabs, 200, 150);
  for (uint16_t n = 1; n <= 3; ++n) aTabs.InsertPage(n, String("Tab"));
  struct Handlers {
    int32_t Deactivate(TabControl*) { return bAllow ? 1 : 0; }
    int32_t Activate(TabControl* p) {
      aSeen.push_back(p->GetCurPageId());
      return 0;
    }
    bool bAllow = true;
    std::vector<uint16_t> aSeen;
  } aHandlers;
  aTabs.aDeactivateHdl = Link::Create<&Handlers::Deactivate>(&aHandlers);
  aTabs.aActivateHdl = Link::Create<&Handlers::Activate>(&aHandlers);
  aTabs.GrabFocus();
  auto Key = [&](uint8_t nKey) {
    input::Script({input::KeyDown(nKey), input::KeyUp(nKey)});
    while (input::FeedNext()) controltest::Pump();
    return aTabs.GetCurPageId();
  };
  EXPECT_EQ(Key(win16::VK_LEFT), 3);   // from the first to the last
  EXPECT_EQ(Key(win16::VK_RIGHT), 1);  // and round again
  EXPECT_EQ(Key(win16::VK_RIGHT), 2);
  // The activate handler already sees the new page.
  EXPECT_EQ(aHandlers.aSeen, (std::vector<uint16_t>{3, 1, 2}));
  aHandlers.bAllow = false;
  EXPECT_EQ(Key(win16::VK_RIGHT), 2);
  EXPECT_EQ(aHandlers.aSeen.size(), 3u);
}

TEST_F(TabControlTest, PagesComeFromTheResourceWithTheirValues) {
  // Control part: window part, then the flag word, the page count and the page items.
  SetProgramResources(
      "resource TabControl 1 { word 0 word 0x0036 0 0 long 0 long 5 long 5 long 200 long 120\n"
      "  word 0x0001 word 2\n"
      "  embed TabPageItem 0 { word 0x000B word 4 string \"~First\" word 77 }\n"
      "  embed TabPageItem 0 { word 0x0002 string \"Second\" }\n"
      "}\n");
  controltest::Root aRoot;
  TabControl aTabs(&aRoot, ResourceId(1));
  ASSERT_EQ(aTabs.GetPageCount(), 2);
  EXPECT_EQ(aTabs.GetPageId(0), 4);
  EXPECT_EQ(aTabs.GetPageResourceValue(4), 77);
  EXPECT_EQ(aTabs.GetPageId(1), 1);  // the default id
  EXPECT_STREQ(aTabs.GetPageText(1).GetStr(), "Second");
  EXPECT_EQ(aTabs.GetCurPageId(), 4);
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(TabControlTest, ATabDialogLaysItsWindowsOutAroundTheTabControlEachRun) {
  controltest::Root aRoot;
  TabDialog aDialog(&aRoot, WB_MOVEABLE);
  FixedText aLabel(&aDialog, 0);
  aLabel.SetSize(Size(100, 14));
  aLabel.SetText(String("Settings"));
  aLabel.Show();
  TabControl aTabs(&aDialog, 0);
  aTabs.SetSize(Size(200, 120));
  aTabs.InsertPage(1, String("One"));
  aTabs.Show();
  OKButton aOK(&aDialog, WB_DEFBUTTON);
  aOK.SetText(String("OK"));
  aOK.Show();
  CancelButton aCancel(&aDialog, 0);
  aCancel.SetText(String("Cancel"));
  aCancel.Show();
  // While it runs the separator lies under the strip, across the dialog.
  struct Look : Timer {
    explicit Look(TabDialog& r) : rDialog(r) {
      SetTimeout(50);
      Start();
    }
    int32_t OnTimeout() override {
      if (const FixedLine* p = rDialog.GetSeparator())
        aSeparator = Rectangle(p->GetPosition(), p->GetSize());
      rDialog.EndDialog(7);
      return 0;
    }
    TabDialog& rDialog;
    Rectangle aSeparator;
  } aLook(aDialog);
  input::Script({input::Wait(100)});
  EXPECT_EQ(aDialog.Execute(), 7);
  EXPECT_EQ(aDialog.GetSeparator(), nullptr);
  EXPECT_EQ(aLook.aSeparator,
            Rectangle(Point(0, 22), Size(aDialog.GetOutputSizePixel().Width(), 2)));
  // The strip above: the label's height and 8.
  const int32_t nStrip = 14 + 8;
  EXPECT_EQ(aTabs.GetPosition(), Point(5, nStrip + 5));
  EXPECT_EQ(aLabel.GetPosition(), Point(5, (nStrip - 14) / 2));
  const int32_t nButtonW = std::max(30, aCancel.GetTextSize(String("Cancel")).Width() + 18);
  EXPECT_EQ(aOK.GetSize().Width(), nButtonW);
  EXPECT_EQ(aCancel.GetSize(), aOK.GetSize());
  EXPECT_EQ(aOK.GetPosition().Y(), 120 + nStrip + 10);
  EXPECT_EQ(aCancel.GetPosition().X() - aOK.GetPosition().X(), nButtonW + 5);
  // The dialog got the output size of its parts (as a dialog given that size has it).
  ModalDialog aSame(&aRoot, WB_MOVEABLE);
  const int32_t nRows = 1;
  aSame.SetOutputSize(Size(
      200 + 10, 120 + nStrip + 10 + nRows * (aOK.GetSize().Height() + 5) -
                    (aDialog.Is3DLook() ? win16::GetSystemMetrics(win16::SM_CYDLGFRAME) - 2 : 0)));
  EXPECT_EQ(aDialog.GetOutputSizePixel(), aSame.GetOutputSizePixel());
  EXPECT_EQ(input::ExhaustedCount(), 0);
}

TEST_F(TabControlTest, TabGoesThroughTheCurrentPageAndTheArrowsSwitchIt) {
  controltest::Root aRoot;
  ModelessDialog aDialog(&aRoot, WB_MOVEABLE);
  aDialog.SetSize(Size(300, 250));
  struct Field : Edit {
    explicit Field(Window* p) : Edit(p, WB_BORDER) {
      SetSize(Size(80, 14));
      Show();
    }
  };
  Field aFirst(&aDialog);
  TabControl aTabs(&aDialog, 0);
  aTabs.SetPositionAndSize(Point(5, 30), Size(220, 150));
  aTabs.InsertPage(1, String("One"));
  aTabs.InsertPage(2, String("Two"));
  aTabs.Show();
  Log aLog;
  LoggedPage aOne(&aDialog, aLog, "one"), aTwo(&aDialog, aLog, "two");
  Field aOnOne(&aOne), aOnTwo(&aTwo);
  aTabs.SetTabPage(1, &aOne);
  aTabs.SetTabPage(2, &aTwo);
  OKButton aOK(&aDialog, 0);
  aOK.SetPositionAndSize(Point(230, 200), Size(50, 14));
  aOK.Show();
  aDialog.Show();
  EXPECT_NE(aDialog.nLookBits & WL_OWNNAVIGATION, 0);
  win16::SetFocus(aFirst.GetWindowHandle());
  controltest::Pump();
  auto Key = [&](uint8_t nKey) {
    input::Script({input::KeyDown(nKey), input::KeyUp(nKey)});
    win16::MSG aMsg;
    for (;;) {
      while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) DispatchOneMessage(&aMsg);
      if (!input::FeedNext()) break;
    }
    const uint16_t hFocus = win16::GetFocus();
    for (const auto& [pName, p] : {std::pair<const char*, Window*>{"first", &aFirst},
                                   {"tabs", &aTabs},
                                   {"one", &aOnOne},
                                   {"two", &aOnTwo},
                                   {"ok", &aOK}})
      if (p->GetWindowHandle() == hFocus) return std::string(pName);
    return std::string("other");
  };
  EXPECT_EQ(Key(win16::VK_TAB), "tabs");
  EXPECT_EQ(Key(win16::VK_TAB), "one");  // the current page's controls follow the tab control
  EXPECT_EQ(Key(win16::VK_TAB), "ok");
  EXPECT_EQ(Key(win16::VK_TAB), "first");
  EXPECT_EQ(Key(win16::VK_TAB), "tabs");
  EXPECT_EQ(Key(win16::VK_RIGHT), "tabs");
  EXPECT_EQ(aTabs.GetCurPageId(), 2);
  EXPECT_TRUE(aTwo.IsVisible());
  EXPECT_FALSE(aOne.IsVisible());
  EXPECT_EQ(Key(win16::VK_TAB), "two");
  EXPECT_EQ(input::ExhaustedCount(), 0);
}

}  // namespace
