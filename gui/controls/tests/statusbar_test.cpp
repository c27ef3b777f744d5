// The status bar: the layout of its items at the right or from the left with shares of the
// free width, the texts of the items and of the status line, user-drawn items, the progress
// bar's blocks and the help shown for items.
//
// The test font is 8 pixels a character and 16 high: the bar is 21 high, its items run from
// row 2 to row 19.
#include "controls/statusbar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/globaldata.h"
#include "app/help.h"
#include "app/helpevent.h"
#include "app/helptextwindow.h"
#include "app/windowfactory.h"
#include "controltest.h"
#include "resourcefixture.h"

namespace {

using controltest::Root;

std::string ShowRect(const Rectangle& r) {
  return std::to_string(r.Left()) + "," + std::to_string(r.Top()) + "," +
         std::to_string(r.Right()) + "," + std::to_string(r.Bottom());
}

// The pixels of a rectangle of a window, one character each.
std::string Pixels(Window& rWindow, const Rectangle& r, PixelChar pChar) {
  const win16::HDC hDC = win16::GetDC(rWindow.GetWindowHandle());
  std::string a;
  for (int32_t y = r.Top(); y <= r.Bottom(); ++y) {
    for (int32_t x = r.Left(); x <= r.Right(); ++x)
      a += pChar(win16::GetPixel(hDC, static_cast<win16::INT>(x), static_cast<win16::INT>(y)));
    a += '\n';
  }
  win16::ReleaseDC(rWindow.GetWindowHandle(), hDC);
  return a;
}

win16::COLORREF nHighlight = 0;
char HighlightAsHash(win16::COLORREF n) { return n == nHighlight ? '#' : '.'; }

// A user-drawn item's calls.
class DrawingBar : public StatusBar {
 public:
  using StatusBar::StatusBar;
  void UserDraw(const StatusBarUserDrawEvent& rEvent) override {
    aCalls.push_back(ShowRect(rEvent.aRect) + " id " + std::to_string(rEvent.nItemId) + " data " +
                     std::to_string(GetItemData(rEvent.nItemId)));
  }
  std::vector<std::string> aCalls;
};

// The application's help: texts by id, and the ids help was started for.
class RecordingHelp : public Help {
 public:
  bool Start(uint32_t nHelpId) override {
    aStarted.push_back(nHelpId);
    return true;
  }
  String GetHelpText(uint32_t nHelpId) override {
    return nHelpId == 77 ? String("Help of 77") : String();
  }
  std::vector<uint32_t> aStarted;
};

class StatusBarTest : public restest::ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    pRoot = std::make_unique<Root>();
    nHighlight = win16::GetSysColor(win16::COLOR_HIGHLIGHT);
  }
  void TearDown() override {
    pRoot.reset();
    ResourceTest::TearDown();
  }
  // A shown bar of the width, painted.
  template <class T = StatusBar>
  std::unique_ptr<T> Make(uint16_t nStyle, int32_t nWidth) {
    auto p = std::make_unique<T>(pRoot.get(), nStyle);
    p->SetOutputSize(Size(nWidth, p->GetOutputSizePixel().Height()));
    p->Show();
    return p;
  }
  static void Paint(Window& r) {
    controltest::Pump();
    r.Update();
  }
  std::unique_ptr<Root> pRoot;
};

TEST_F(StatusBarTest, ItemsAtTheRightOrFromTheLeftWithTheFreeWidthShared) {
  auto pBar = Make(0, 300);
  EXPECT_EQ(pBar->GetBarStyle() & SB_RIGHTITEMS, SB_RIGHTITEMS);
  pBar->InsertItem(1, 50, 0);
  pBar->InsertItem(2, 30, SIB_LEFT | SIB_OUT, 6);
  // Bits 0 give a centred, sunken item; widths keep 2 more.
  EXPECT_EQ(pBar->GetItemBits(1), SIB_CENTER | SIB_IN);
  EXPECT_EQ(pBar->GetItemWidth(1), 52);
  EXPECT_EQ(pBar->GetItemOffset(2), 6);
  // The size counts every item and the offsets between them.
  EXPECT_EQ(pBar->CalcWindowSizePixel(), Size(10 + 52 + 4 + 32, 21));
  // Until the layout ran, no positions.
  EXPECT_TRUE(pBar->GetItemRect(1).IsEmpty());
  EXPECT_EQ(pBar->GetItemId(Point(250, 10)), 0);
  Paint(*pBar);
  // 5 + 52 + 4 + 32 from the right edge; the rectangles one pixel narrower at each side.
  EXPECT_EQ(ShowRect(pBar->GetItemRect(1)), "208,2,258,19");
  EXPECT_EQ(ShowRect(pBar->GetItemRect(2)), "264,2,294,19");
  EXPECT_EQ(pBar->GetItemId(Point(250, 10)), 1);
  EXPECT_EQ(pBar->GetItemId(Point(100, 10)), 0);
  // A left-aligned text starts one pixel in; centred texts share the rest.
  pBar->SetItemText(1, "ab");
  pBar->SetItemText(2, "ab");
  EXPECT_EQ(pBar->GetItemTextPos(1).X(), 207 + (259 - 16 - 207) / 2);
  EXPECT_EQ(pBar->GetItemTextPos(2).X(), 264);
  EXPECT_EQ(pBar->GetItemTextPos(2).Y(), 2 + (19 - 16 - 2) / 2 + 1);

  // From the left, two auto-size items share the free width; the odd pixel goes to the first.
  auto pLeft = Make(SB_LEFTITEMS, 300);
  pLeft->InsertItem(1, 50, SIB_AUTOSIZE);
  pLeft->InsertItem(2, 30);
  pLeft->InsertItem(3, 20, SIB_AUTOSIZE);
  Paint(*pLeft);
  EXPECT_EQ(ShowRect(pLeft->GetItemRect(1)), "6,2,144,19");
  EXPECT_EQ(ShowRect(pLeft->GetItemRect(2)), "150,2,180,19");
  EXPECT_EQ(ShowRect(pLeft->GetItemRect(3)), "186,2,293,19");
  // A hidden item leaves its place to the others.
  pLeft->HideItem(2);
  Paint(*pLeft);
  EXPECT_TRUE(pLeft->GetItemRect(2).IsEmpty());
  EXPECT_EQ(ShowRect(pLeft->GetItemRect(3)), "168,2,293,19");
  pLeft->RemoveItem(1);
  pLeft->Clear();
  EXPECT_EQ(pLeft->GetItemCount(), 0);
  EXPECT_EQ(pLeft->GetItemPos(3), STATUSBAR_ITEM_NOTFOUND);
}

TEST_F(StatusBarTest, TextsOfItemsAndOfTheStatusLine) {
  auto pBar = Make(0, 300);
  pBar->InsertItem(1, 60);
  Paint(*pBar);
  const Rectangle aItem = pBar->GetItemRect(1);
  const Rectangle aInside(aItem.Left() + 1, aItem.Top() + 1, aItem.Right() - 1, aItem.Bottom() - 1);
  // A shorter text replaces a longer one without leftovers: as painted afresh.
  pBar->SetItemText(1, "abcdef");
  pBar->SetItemText(1, "ab");
  const std::string aReplaced = Pixels(*pBar, aInside, BlackAsHash);
  pBar->Invalidate();
  Paint(*pBar);
  EXPECT_EQ(aReplaced, Pixels(*pBar, aInside, BlackAsHash));
  EXPECT_NE(aReplaced.find('#'), std::string::npos);

  // The status text shows its first line only, 6 pixels in; drawn at once, it leaves no trace
  // of a longer text before it.
  const Rectangle aText(0, 0, 150, 20);
  pBar->SetText("abcdefgh");
  pBar->SetText("ab\ncd");
  const std::string aFirstLine = Pixels(*pBar, aText, BlackAsHash);
  EXPECT_EQ(pBar->GetText(), String("ab\ncd"));
  pBar->SetText("ab");
  pBar->Invalidate();
  Paint(*pBar);
  EXPECT_EQ(aFirstLine, Pixels(*pBar, aText, BlackAsHash));
  // Its ink starts at column 6.
  const std::string aLeft = Pixels(*pBar, Rectangle(0, 0, 5, 20), BlackAsHash);
  EXPECT_EQ(aLeft.find('#'), std::string::npos);

  // With the items hidden the text area runs to the end, and the items are not drawn.
  pBar->HideItems();
  Paint(*pBar);
  EXPECT_EQ(Pixels(*pBar, aInside, BlackAsHash).find('#'), std::string::npos);
}

TEST_F(StatusBarTest, UserDrawnItemsAreDrawnOnPaintAndWhenTheirDataChanges) {
  auto pBar = Make<DrawingBar>(SB_LEFTITEMS, 200);
  pBar->InsertItem(4, 40, SIB_USERDRAW | SIB_FLAT);
  Paint(*pBar);
  // The inner rectangle: the item's less one pixel at each side.
  ASSERT_EQ(pBar->aCalls.size(), 1u);
  EXPECT_EQ(pBar->aCalls[0], "6,3,46,18 id 4 data 0");
  pBar->SetItemData(4, 9);
  ASSERT_EQ(pBar->aCalls.size(), 2u);
  EXPECT_EQ(pBar->aCalls[1], "6,3,46,18 id 4 data 9");
  // Hidden: the data is kept, nothing is drawn.
  pBar->HideItem(4);
  pBar->SetItemData(4, 10);
  EXPECT_EQ(pBar->aCalls.size(), 2u);
  EXPECT_EQ(pBar->GetItemData(4), 10u);
}

TEST_F(StatusBarTest, ProgressBlocksFillByPercentAndTheLastBlinksAboveAHundred) {
  // Too narrow for 10 blocks of 11: 5 blocks of 20 percent.
  auto pNarrow = Make(0, 150);
  pNarrow->StartProgressMode(String());
  EXPECT_EQ(pNarrow->GetBlockSize(), 11);
  EXPECT_EQ(pNarrow->GetPercentStep(), 2000);
  EXPECT_EQ(ShowRect(pNarrow->GetProgressRect()), "11,2,92,19");
  pNarrow->EndProgressMode();
  EXPECT_FALSE(pNarrow->IsProgressMode());
  pNarrow.reset();

  pRoot->SetSize(Size(500, 200));
  auto pBar = Make(0, 400);
  pBar->StartProgressMode("ab");
  EXPECT_EQ(pBar->GetPercentStep(), 500);
  const int32_t nLeft = 6 + 16 + 5;
  EXPECT_EQ(ShowRect(pBar->GetProgressRect()),
            "27,2," + std::to_string(20 * 16 - 5 + nLeft + 6) + ",19");
  // Block k: 12 pixels square at 3 in, every 16 pixels; row 10 runs through all of them.
  auto Blocks = [&] {
    std::string a;
    for (int32_t k = 0; k < 20; ++k) {
      const int32_t nX = nLeft + 3 + k * 16;
      const std::string aBlock = Pixels(*pBar, Rectangle(nX, 5, nX + 11, 16), HighlightAsHash);
      a += aBlock.find('.') == std::string::npos   ? '#'
           : aBlock.find('#') == std::string::npos ? '.'
                                                   : '?';
    }
    return a;
  };
  EXPECT_EQ(Blocks(), "....................");
  pBar->SetProgressValue(50);
  EXPECT_EQ(Blocks(), "##########..........");
  // Going back draws nothing.
  pBar->SetProgressValue(40);
  EXPECT_EQ(Blocks(), "##########..........");
  // Above a hundred all blocks are there, the last one coming and going.
  pBar->SetProgressValue(120);
  EXPECT_EQ(Blocks(), "###################.");
  pBar->SetProgressValue(125);
  EXPECT_EQ(Blocks(), "####################");
  pBar->SetProgressValue(130);
  EXPECT_EQ(Blocks(), "###################.");
  // The gaps stay empty.
  const int32_t nGap = nLeft + 3 + 12;
  EXPECT_EQ(Pixels(*pBar, Rectangle(nGap, 5, nGap + 3, 16), HighlightAsHash).find('#'),
            std::string::npos);
  pBar->EndProgressMode();
  EXPECT_EQ(Blocks(), "....................");
}

TEST_F(StatusBarTest, HelpForItems) {
  RecordingHelp aHelp;
  GetGlobalData()->pHelp = &aHelp;
  auto pBar = Make(0, 300);
  pBar->InsertItem(1, 50);
  pBar->InsertItem(2, 10);
  pBar->SetHelpText(1, "Explains one");
  pBar->SetItemText(2, "wider");
  pBar->SetHelpId(2, 77);
  Paint(*pBar);
  const Rectangle aOne = pBar->GetItemRect(1);
  const Point aAtOne = pBar->OutputToScreen(aOne.Center());
  auto Shown = [] {
    auto* p = static_cast<HelpTextWindow*>(GetGlobalData()->pHelpWindow);
    return p ? p->GetText() : String();
  };
  HelpEvent aEvent;
  aEvent.aPos = aAtOne;
  aEvent.nMode = HELPMODE_BALLOON;
  pBar->RequestHelp(aEvent);
  EXPECT_EQ(Shown(), String("Explains one"));
  // An empty help text comes from the help by the item's id.
  aEvent.aPos = pBar->OutputToScreen(pBar->GetItemRect(2).Center());
  pBar->RequestHelp(aEvent);
  EXPECT_EQ(Shown(), String("Help of 77"));
  EXPECT_EQ(pBar->GetHelpText(2), String("Help of 77"));
  // Quick help shows a text wider than its item.
  aEvent.nMode = HELPMODE_QUICK;
  pBar->RequestHelp(aEvent);
  EXPECT_EQ(Shown(), String("wider"));
  // Context help starts the help by the item's id.
  aEvent.nMode = HELPMODE_CONTEXT;
  pBar->RequestHelp(aEvent);
  EXPECT_EQ(aHelp.aStarted, std::vector<uint32_t>{77});
  CloseHelpWindow(true);
  GetGlobalData()->pHelp = nullptr;
}

TEST_F(StatusBarTest, FromAResourceWithTheTopLine) {
  SetProgramResources("resource StatusBar 1 { word 0 word 0 0 0x0001 long 0 }\n");
  StatusBar aBar(pRoot.get(), ResourceId(1));
  EXPECT_TRUE(aBar.IsVisible());
  // The separating line moves texts one down and makes the bar one higher.
  EXPECT_EQ(aBar.GetTextOffset(), 4);
  EXPECT_EQ(aBar.GetOutputSizePixel().Height(), 22);
  EXPECT_EQ(aBar.GetBarStyle(), SB_TOPLINE | SB_RIGHTITEMS);
  Paint(aBar);
  EXPECT_EQ(Pixels(aBar, Rectangle(0, 0, 9, 0), BlackAsHash), "##########\n");
  std::unique_ptr<Window> pMade(
      CreateChildFromResource(pRoot.get(), WindowType::StatusBar, ResourceId(1)));
  EXPECT_NE(dynamic_cast<StatusBar*>(pMade.get()), nullptr);
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
