// Floating windows: their own frame (widths, hit test, painting), the title buttons and the
// roll-up, their own size tracking, and the popup mode (the side that fits, closing on a
// click outside, tearing off, nested popups, the end request).
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/floatingwindow.h"
#include "app/systemlook.h"
#include "foundation/foundationdata.h"
#include "mousesteps.h"
#include "windowfixture.h"

namespace {

using namespace wintest;
constexpr uint16_t kToolStyle = WB_BORDER | WB_MOVEABLE | WB_SIZEABLE | WB_CLOSEABLE | WB_ROLLABLE;

// A floating window that records what its frame and popup mode tell it.
class ToolWindow : public FloatingWindow {
 public:
  ToolWindow(CallLog& rNewLog, Window* pNewParent, uint16_t nNewStyle)
      : FloatingWindow(pNewParent, nNewStyle), rLog(rNewLog) {}
  void OnTitleButton() override {
    rLog.push_back(std::string("OnTitleButton ") + (IsRolledUp() ? "up" : "down"));
  }
  int32_t OnEndRequest() override {
    rLog.push_back(std::string("OnEndRequest") + (IsPopupModeCancelled() ? " cancelled" : "") +
                   (IsTornOff() ? " tornoff" : ""));
    return FloatingWindow::OnEndRequest();
  }
  bool OnClose() override {
    rLog.push_back("OnClose");
    return FloatingWindow::OnClose();
  }
  void Resizing(Size& rSize) override {
    // Contents that come in steps of 10 pixels.
    rSize = Size(rSize.Width() / 10 * 10, rSize.Height() / 10 * 10);
  }
  void MouseButtonDown(const MouseEvent& r) override {
    rLog.push_back("MouseButtonDown " + std::to_string(r.aPos.X()) + "," +
                   std::to_string(r.aPos.Y()));
    FloatingWindow::MouseButtonDown(r);
  }

 private:
  CallLog& rLog;
};

class FloatingWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    pRoot = std::make_unique<RootWindow>(aLog, WB_APP | WB_MOVEABLE | WB_BORDER);
    pRoot->SetPositionAndSize(Point(0, 0), Size(640, 480));
    pRoot->Show();
  }
  // The windows go before the library ends.
  void TearDown() override {
    pRoot.reset();
    WindowTest::TearDown();
  }
  static win16::RECT WindowRect(const Window& r) {
    win16::RECT a;
    win16::GetWindowRect(r.GetWindowHandle(), &a);
    return a;
  }
  static win16::RECT ClientOnScreen(const Window& r) {
    win16::RECT a;
    win16::GetClientRect(r.GetWindowHandle(), &a);
    win16::POINT p{0, 0};
    win16::ClientToScreen(r.GetWindowHandle(), &p);
    return win16::RECT{p.x, p.y, static_cast<win16::INT>(p.x + a.right),
                       static_cast<win16::INT>(p.y + a.bottom)};
  }
  static intptr_t HitAt(const Window& r, int32_t nX, int32_t nY) {
    return win16::SendMessage(
        r.GetWindowHandle(), win16::WM_NCHITTEST, 0,
        win16::MAKELONG(static_cast<uint16_t>(nX), static_cast<uint16_t>(nY)));
  }
  static uint32_t ScreenPixel(int32_t nX, int32_t nY) {
    const win16::HDC hScreen = win16::GetDC(0);
    const uint32_t n =
        win16::GetPixel(hScreen, static_cast<win16::INT>(nX), static_cast<win16::INT>(nY));
    win16::ReleaseDC(0, hScreen);
    return n;
  }
  // A tool window of 100 x 60 output pixels at (200, 100).
  std::unique_ptr<ToolWindow> MakeTool(uint16_t nStyle = kToolStyle) {
    auto p = std::make_unique<ToolWindow>(aLog, pRoot.get(), nStyle);
    p->SetOutputSize(Size(100, 60));
    p->SetPosition(Point(200, 100));
    p->Show();
    Pump();
    return p;
  }

  void CheckPaintedFrame(bool b3D);

  std::unique_ptr<RootWindow> pRoot;
};

TEST_F(FloatingWindowTest, TheFrameIsItsOwnAndAnswersTheHitTestByZones) {
  auto pTool = MakeTool();
  int32_t nL = 0, nT = 0, nR = 0, nB = 0;
  pTool->GetFrameWidths(nL, nT, nR, nB);
  const SystemLook& rLook = GetSystemLook();
  const int32_t nBorder = pTool->Is3DLook() ? 3 : rLook.nBorderX;
  EXPECT_EQ(nL, nBorder);
  EXPECT_EQ(nT, nBorder + 13);
  const win16::RECT aW = WindowRect(*pTool), aC = ClientOnScreen(*pTool);
  EXPECT_EQ(aW.right - aW.left, 100 + 2 * nBorder);
  EXPECT_EQ(aW.bottom - aW.top, 60 + 2 * nBorder + 13);
  EXPECT_EQ(aC.left - aW.left, nL);
  EXPECT_EQ(aC.top - aW.top, nT);
  EXPECT_EQ(pTool->GetOutputSizePixel(), Size(100, 60));
  EXPECT_EQ(pTool->GetFrameWindow(), pRoot.get());

  const int32_t x0 = aW.left, y0 = aW.top, x1 = aW.right - 1, y1 = aW.bottom - 1;
  const int32_t nCaptionY = y0 + nBorder + 6;
  struct Case {
    int32_t nX, nY;
    intptr_t nHit;
  } aCases[] = {
      {x0 + nBorder + 5, nCaptionY, win16::HTBORDER},  // the close button
      {x1 - nBorder - 5, nCaptionY, win16::HTBORDER},  // the roll-up button
      {x0 + 50, nCaptionY, win16::HTCAPTION},          // between them
      {x0 + 50, y0 + 40, win16::HTCLIENT},
      {x0, y0 + 1, win16::HTTOPLEFT},
      {x1, y0, win16::HTTOPRIGHT},
      {x0 + 50, y0, win16::HTTOP},
      {x0, y1, win16::HTBOTTOMLEFT},
      {x1, y1, win16::HTBOTTOMRIGHT},
      {x0 + 50, y1, win16::HTBOTTOM},
      {x0, y0 + 40, win16::HTLEFT},
      {x1, y0 + 40, win16::HTRIGHT},
  };
  for (const Case& c : aCases) EXPECT_EQ(HitAt(*pTool, c.nX, c.nY), c.nHit) << c.nX << "," << c.nY;

  // Not sizeable: the frame is only a border; without a caption everything is.
  auto pFixed = std::make_unique<ToolWindow>(aLog, pRoot.get(), WB_BORDER | WB_MOVEABLE);
  pFixed->SetOutputSize(Size(50, 30));
  pFixed->SetPosition(Point(400, 300));
  const win16::RECT aF = WindowRect(*pFixed);
  EXPECT_EQ(HitAt(*pFixed, aF.left, aF.top + 20), win16::HTBORDER);
  EXPECT_EQ(HitAt(*pFixed, aF.left + 5, aF.top + nBorder + 6), win16::HTCAPTION);
  pFixed->ShowCaption(false);
  EXPECT_EQ(pFixed->GetOutputSizePixel(), Size(50, 30));
  EXPECT_EQ(WindowRect(*pFixed).bottom - WindowRect(*pFixed).top, 30 + 2 * nBorder);
  EXPECT_EQ(HitAt(*pFixed, aF.left + 20, aF.top + 20), win16::HTBORDER);
}

TEST_F(FloatingWindowTest, TheRollUpButtonShrinksToTheCaptionAndBackToTheSameOuterSize) {
  auto pTool = MakeTool();
  const win16::RECT aBefore = WindowRect(*pTool);
  const int32_t nRollX = aBefore.right - 8, nButtonY = aBefore.top + 9;
  win16::input::Script({Down(nRollX, nButtonY), Up(nRollX, nButtonY)});
  RunScript();
  ASSERT_TRUE(pTool->IsRolledUp());
  int32_t nL = 0, nT = 0, nR = 0, nB = 0;
  pTool->GetFrameWidths(nL, nT, nR, nB);
  win16::RECT aRolled = WindowRect(*pTool);
  EXPECT_EQ(aRolled.right - aRolled.left, aBefore.right - aBefore.left);
  EXPECT_EQ(aRolled.bottom - aRolled.top, nT + nB);
  // The contents keep laying out for the unrolled size.
  EXPECT_EQ(pTool->GetOutputSizePixel(), Size(100, 60));
  // A rolled-up window is no longer sizeable by its border.
  EXPECT_EQ(HitAt(*pTool, aRolled.left, aRolled.top), win16::HTBORDER);

  // A double click on the caption rolls it down again.
  const int32_t nCaptionX = aBefore.left + 50;
  win16::input::Script({Down(nCaptionX, nButtonY), Up(nCaptionX, nButtonY),
                        Down(nCaptionX, nButtonY), Up(nCaptionX, nButtonY)});
  RunScript();
  EXPECT_FALSE(pTool->IsRolledUp());
  const win16::RECT aAfter = WindowRect(*pTool);
  EXPECT_EQ(aAfter.right - aAfter.left, aBefore.right - aBefore.left);
  EXPECT_EQ(aAfter.bottom - aAfter.top, aBefore.bottom - aBefore.top);
  EXPECT_EQ(Only({"OnTitleButton"}), (CallLog{"OnTitleButton up", "OnTitleButton down"}));

  // A roll-up output size applies at once while rolled up; setting a size rolls down first.
  pTool->RollUp();
  pTool->SetRollUpOutputSize(Size(40, 5));
  aRolled = WindowRect(*pTool);
  EXPECT_EQ(aRolled.right - aRolled.left, 40 + nL + nR);
  EXPECT_EQ(aRolled.bottom - aRolled.top, 5 + nT + nB);
  EXPECT_EQ(pTool->GetOutputSizePixel(), Size(40, 5));
  pTool->SetOutputSize(Size(120, 70));
  EXPECT_FALSE(pTool->IsRolledUp());
  EXPECT_EQ(pTool->GetOutputSizePixel(), Size(120, 70));
}

TEST_F(FloatingWindowTest, TheCloseButtonClosesOnlyWhenReleasedOverIt) {
  auto pTool = MakeTool();
  const win16::RECT aW = WindowRect(*pTool);
  const int32_t nCloseX = aW.left + 8, nButtonY = aW.top + 9;
  // Pressed, moved away and released elsewhere: nothing.
  win16::input::Script(
      {Down(nCloseX, nButtonY), MouseMove(nCloseX + 40, nButtonY), Up(nCloseX + 40, nButtonY)});
  RunScript();
  Machine().Advance(200);
  Pump();
  EXPECT_TRUE(Only({"OnClose"}).empty());
  EXPECT_TRUE(pTool->IsVisible());
  win16::input::Script({Down(nCloseX, nButtonY), Up(nCloseX, nButtonY)});
  RunScript();
  EXPECT_EQ(Only({"OnClose"}), CallLog{"OnClose"});
  EXPECT_FALSE(pTool->IsVisible());
}

TEST_F(FloatingWindowTest, TheFrameCaptionAndButtonsArePaintedByTheLibrary) {
  for (const bool b3D : {false, true}) {
    SCOPED_TRACE(b3D ? "3D look" : "flat look");
    Global().b3DLook = b3D ? 1 : 0;
    CheckPaintedFrame(b3D);
  }
}

void FloatingWindowTest::CheckPaintedFrame(bool b3D) {
  auto pTool = MakeTool(static_cast<uint16_t>(kToolStyle | (b3D ? WB_3DLOOK : 0)));
  ASSERT_EQ(pTool->Is3DLook(), b3D);
  pTool->SetText("Tools");
  const FoundationData& rColors = *GetFoundationData();
  Global().bMainActive = 1;
  win16::SendMessage(pTool->GetWindowHandle(), win16::WM_NCPAINT, 1, 0);
  const win16::RECT aW = WindowRect(*pTool);
  EXPECT_EQ(ScreenPixel(aW.left, aW.top + 30), rColors.nFrameColor);
  EXPECT_EQ(ScreenPixel(aW.right - 1, aW.bottom - 1), rColors.nFrameColor);
  if (b3D) {
    EXPECT_EQ(ScreenPixel(aW.left + 1, aW.top + 30), rColors.nHighlightColor);
    EXPECT_EQ(ScreenPixel(aW.right - 2, aW.top + 30), rColors.nShadowColor);
    EXPECT_EQ(ScreenPixel(aW.left + 2, aW.top + 30), rColors.nFaceColor);
  }
  const int32_t nBorder = b3D ? 3 : 1;
  const int32_t nCapTop = aW.top + nBorder, nCapBottom = nCapTop + 13;
  // The caption: its colour where there is no text, the shadow line at its bottom and right.
  EXPECT_EQ(ScreenPixel(aW.left + nBorder + 14, nCapTop + 1), rColors.nActiveCaptionColor);
  EXPECT_EQ(ScreenPixel(aW.left + 50, nCapBottom - 1), rColors.nShadowColor);
  // The title drawn in the caption text colour, centred between the buttons.
  int nText = 0, nLeftmost = 10000, nRightmost = -1;
  for (int32_t x = aW.left + nBorder + 12; x < aW.right - nBorder - 12; ++x)
    for (int32_t y = nCapTop; y < nCapBottom - 1; ++y)
      if (ScreenPixel(x, y) == rColors.nCaptionTextColor) {
        ++nText;
        nLeftmost = std::min<int>(nLeftmost, x);
        nRightmost = std::max<int>(nRightmost, x);
      }
  EXPECT_GT(nText, 10);
  const int32_t nMid = (aW.left + aW.right) / 2;
  EXPECT_LE(std::abs((nLeftmost + nRightmost) / 2 - nMid), 3);
  // The close button: a light grey box with a black-outlined white bar; the roll-up button
  // raised, its symbol near the top while rolled down.
  EXPECT_EQ(ScreenPixel(aW.left + nBorder, nCapTop), 0xC0C0C0u);
  EXPECT_EQ(ScreenPixel(aW.left + nBorder + 6, (nCapTop + nCapBottom) / 2), 0xFFFFFFu);
  EXPECT_EQ(ScreenPixel(aW.left + nBorder + 2, (nCapTop + nCapBottom) / 2), 0u);
  const int32_t nRollL = aW.right - nBorder - 12;
  EXPECT_EQ(ScreenPixel(nRollL, nCapTop), 0xFFFFFFu);
  EXPECT_EQ(ScreenPixel(nRollL + 11, nCapBottom - 1), 0x808080u);
  EXPECT_EQ(ScreenPixel(nRollL + 3, nCapTop + 3), 0u);

  // Inactive: the inactive caption colour and no title in the active text colour.
  Global().bMainActive = 0;
  pTool->SetActiveFlag(false);
  win16::SendMessage(pTool->GetWindowHandle(), win16::WM_NCPAINT, 1, 0);
  EXPECT_EQ(ScreenPixel(aW.left + nBorder + 14, nCapTop + 1), rColors.nInactiveCaptionColor);
}

TEST_F(FloatingWindowTest, OwnSizeTrackingSnapsTheSizeAndEscapeKeepsTheOldOne) {
  auto pTool = MakeTool(kToolStyle | WB_OWNSIZETRACKING);
  const win16::RECT aW = WindowRect(*pTool);
  const int32_t nY = aW.top + 40;
  // The right border dragged 27 pixels: the contents take 20 of them.
  win16::input::Script({Down(aW.right - 1, nY), MouseMove(aW.right + 10, nY),
                        MouseMove(aW.right + 26, nY), Up(aW.right + 26, nY)});
  RunScript();
  EXPECT_EQ(pTool->GetOutputSizePixel(), Size(120, 60));
  EXPECT_EQ(WindowRect(*pTool).left, aW.left);
  // The top left corner dragged up and left, then Escape: nothing changes.
  const win16::RECT aNow = WindowRect(*pTool);
  win16::input::Script({Down(aNow.left, aNow.top), MouseMove(aNow.left - 30, aNow.top - 30),
                        win16::input::KeyDown(win16::VK_ESCAPE),
                        win16::input::KeyUp(win16::VK_ESCAPE), Up(aNow.left - 30, aNow.top - 30)});
  RunScript();
  EXPECT_EQ(WindowRect(*pTool).left, aNow.left);
  EXPECT_EQ(WindowRect(*pTool).top, aNow.top);
  EXPECT_EQ(pTool->GetOutputSizePixel(), Size(120, 60));
  // Dragged far to the left: no narrower than the minimum output size plus the frame.
  pTool->SetMinOutputSize(Size(50, 20));
  win16::input::Script(
      {Down(aNow.right - 1, nY), MouseMove(aNow.left - 100, nY), Up(aNow.left - 100, nY)});
  RunScript();
  EXPECT_EQ(pTool->GetOutputSizePixel(), Size(50, 60));
}

// ---- Popup mode ---------------------------------------------------------------------------

class PopupTest : public FloatingWindowTest {
 protected:
  // A popup tool of 100 x 60 without its caption.
  std::unique_ptr<ToolWindow> MakePopup() {
    auto p =
        std::make_unique<ToolWindow>(aLog, pRoot.get(), WB_BORDER | WB_MOVEABLE | WB_CLOSEABLE);
    p->SetOutputSize(Size(100, 60));
    return p;
  }
  Point PosOf(const Window& r) const {
    const win16::RECT a = WindowRect(r);
    return Point(a.left, a.top);
  }
};

TEST_F(PopupTest, ThePopupOpensOnTheSideThatFits) {
  auto pPopup = MakePopup();
  // Opened, the popup loses its caption.
  const int32_t nBorder = pPopup->Is3DLook() ? 3 : 1;
  const int32_t nW = 100 + 2 * nBorder, nH = 60 + 2 * nBorder;
  const uint16_t* pWork = GetSystemLook().aWorkArea;
  const int32_t nLeft = pWork[0], nTop = pWork[1], nRight = pWork[2], nBottom = pWork[3];
  struct Case {
    const char* pName;
    Rectangle aAnchor;
    uint16_t nFlags;
    Point aPos;
  } aCases[] = {
      {"below", Rectangle(300, 200, 319, 219), 0, Point(300, 220)},
      {"above near the bottom", Rectangle(300, 740, 319, 759), 0, Point(300, 740 - nH)},
      {"below all the same", Rectangle(300, 740, 319, 759), POPUP_NOAUTOARRANGE, Point(300, 760)},
      {"left", Rectangle(300, 200, 319, 219), POPUP_LEFT, Point(300 - nW, 200)},
      {"right when left does not fit", Rectangle(10, 200, 29, 219), POPUP_LEFT, Point(30, 200)},
      {"above", Rectangle(300, 200, 319, 219), POPUP_UP, Point(300, 200 - nH)},
      {"below when above does not fit", Rectangle(300, 10, 319, 29), POPUP_UP, Point(300, 30)},
      {"below, moved back from the right edge", Rectangle(1000, 200, 1019, 219), 0,
       Point(1020 - nW, 220)},
      {"right, moved up from the bottom", Rectangle(300, 740, 319, 759), POPUP_RIGHT,
       Point(320, 760 - nH)},
      // A side fits when the popup reaches the work area's edge exactly.
      {"below to the bottom edge", Rectangle(300, 200, 319, nBottom - nH - 1), 0,
       Point(300, nBottom - nH)},
      {"above from the top edge", Rectangle(300, nTop + nH, 319, nTop + nH + 19), POPUP_UP,
       Point(300, nTop)},
      {"left from the left edge", Rectangle(nLeft + nW, 200, nLeft + nW + 19, 219), POPUP_LEFT,
       Point(nLeft, 200)},
      {"right to the right edge", Rectangle(nRight - nW - 20, 200, nRight - nW - 1, 219),
       POPUP_RIGHT, Point(nRight - nW, 200)},
  };
  for (const Case& c : aCases) {
    pPopup->StartPopupMode(c.aAnchor, c.nFlags | POPUP_NOANIMATION);
    EXPECT_TRUE(pPopup->IsInPopupMode()) << c.pName;
    EXPECT_TRUE(pPopup->IsVisible()) << c.pName;
    EXPECT_EQ(PosOf(*pPopup), c.aPos) << c.pName;
    EXPECT_EQ(win16::GetCapture(), pPopup->GetWindowHandle()) << c.pName;
    pPopup->EndPopupMode(0);
    Pump();
    EXPECT_FALSE(pPopup->IsInPopupMode()) << c.pName;
    EXPECT_FALSE(pPopup->IsVisible()) << c.pName;
    EXPECT_EQ(win16::GetCapture(), 0) << c.pName;
  }
}

// The window rectangles a popup passes through as it opens.
std::vector<win16::RECT> aSteps;
uint16_t hWatched = 0;
bool WatchSteps(uint16_t hWnd, uint16_t nMsg, uint16_t, intptr_t, intptr_t&) {
  if (hWnd == hWatched && nMsg == win16::WM_WINDOWPOSCHANGED) {
    win16::RECT a;
    win16::GetWindowRect(hWnd, &a);
    aSteps.push_back(a);
  }
  return false;
}

TEST_F(PopupTest, WithTheAnimationSettingThePopupGrowsAwayFromTheAnchor) {
  auto pPopup = MakePopup();
  pPopup->ShowCaption(false);
  const uint32_t aAnimated[3] = {0x0002, 0, 0};
  Application::SetSettings(aAnimated);
  hWatched = pPopup->GetWindowHandle();
  aSteps.clear();
  Global().pMessageHook = &WatchSteps;
  // Below an anchor at the right edge: down from its top edge, and leftwards from its right.
  pPopup->StartPopupMode(Rectangle(1000, 200, 1019, 219), 0);
  Global().pMessageHook = nullptr;
  const win16::RECT aEnd = WindowRect(*pPopup);
  EXPECT_TRUE(pPopup->IsVisible());
  EXPECT_EQ(aEnd.top, 220);
  EXPECT_EQ(aEnd.right, 1020);
  // Every smaller step keeps the top and the right edge where they end.
  int nSmaller = 0;
  for (const win16::RECT& a : aSteps)
    if (a.bottom - a.top < aEnd.bottom - aEnd.top) {
      ++nSmaller;
      EXPECT_EQ(a.top, aEnd.top);
      EXPECT_NEAR(a.right, aEnd.right, 1);
      EXPECT_LT(a.right - a.left, aEnd.right - aEnd.left);
    }
  EXPECT_GE(nSmaller, 2);
  pPopup->EndPopupMode(0);
  Pump();
}

TEST_F(PopupTest, AClickOutsideCancelsAndTheOpeningReleaseKeepsItOpen) {
  auto pPopup = MakePopup();
  const Rectangle aAnchor(300, 200, 319, 219);
  pPopup->StartPopupMode(aAnchor, POPUP_NOANIMATION);
  EXPECT_FALSE(pPopup->HasCaption());
  // The button that opened it goes up on the anchor: it stays open.
  win16::input::Script({Up(305, 205)});
  RunScript();
  EXPECT_TRUE(pPopup->IsInPopupMode());
  EXPECT_TRUE(pPopup->IsVisible());
  // A click far outside closes it, cancelled, and the end request follows.
  win16::input::Script({Down(50, 400), Up(50, 400)});
  RunScript();
  EXPECT_FALSE(pPopup->IsVisible());
  EXPECT_TRUE(pPopup->IsPopupModeCancelled());
  EXPECT_FALSE(pPopup->IsInPopupMode());
  EXPECT_TRUE(pPopup->HasCaption());
  EXPECT_EQ(Only({"OnEndRequest"}), CallLog{"OnEndRequest cancelled"});
  // A click inside ends it without cancelling.
  aLog.clear();
  pPopup->StartPopupMode(aAnchor, POPUP_NOANIMATION);
  win16::input::Script({Down(350, 240), Up(350, 240)});
  RunScript();
  EXPECT_FALSE(pPopup->IsVisible());
  EXPECT_FALSE(pPopup->IsPopupModeCancelled());
  EXPECT_EQ(Only({"OnEndRequest"}), CallLog{"OnEndRequest"});
}

TEST_F(PopupTest, DraggedAwayThePopupIsTornOffAndStaysOpen) {
  auto pPopup = MakePopup();
  pPopup->StartPopupMode(Rectangle(300, 200, 319, 219), POPUP_ALLOWTEAROFF | POPUP_NOANIMATION);
  const Point aStart = PosOf(*pPopup);  // (300, 220)
  // Pressed inside 10, 10 from the origin, dragged out below, released at (320, 400).
  win16::input::Script({Down(310, 230), MouseMove(330, 260), MouseMove(320, 400), Up(320, 400)});
  RunScript();
  EXPECT_EQ(aStart, Point(300, 220));
  EXPECT_TRUE(pPopup->IsVisible());
  EXPECT_TRUE(pPopup->IsTornOff());
  EXPECT_FALSE(pPopup->IsPopupModeCancelled());
  EXPECT_FALSE(pPopup->IsInPopupMode());
  EXPECT_TRUE(pPopup->HasCaption());
  // The pointer left the window at (320, 400), below its bottom edge: the window follows with
  // its bottom row under the pointer and its origin 20 pixels to the left of it.
  const int32_t nH = pPopup->GetSize().Height() - 13;
  EXPECT_EQ(PosOf(*pPopup), Point(300, 400 - nH + 1));
  EXPECT_EQ(Only({"OnEndRequest"}), CallLog{"OnEndRequest tornoff"});
  EXPECT_EQ(Global().aScreenTracking.bShown, 0);
  EXPECT_EQ(Global().aScreenTracking.nUses, 0);

  // Without tear-off, the same drag only ends the popup.
  aLog.clear();
  pPopup->StartPopupMode(Rectangle(300, 200, 319, 219), POPUP_NOANIMATION);
  win16::input::Script({Down(310, 230), MouseMove(320, 400), Up(320, 400)});
  RunScript();
  EXPECT_FALSE(pPopup->IsVisible());
  EXPECT_FALSE(pPopup->IsTornOff());
}

TEST_F(PopupTest, EndingAPopupEndsThoseAboveItAndAGoneWindowGetsNoEndRequest) {
  auto pLower = MakePopup();
  auto pUpper = MakePopup();
  pLower->StartPopupMode(Rectangle(300, 200, 319, 219), POPUP_NOANIMATION);
  pUpper->StartPopupMode(Rectangle(420, 220, 439, 239), POPUP_NOANIMATION);
  EXPECT_EQ(Global().pFloatingPopup, pUpper.get());
  pLower->EndPopupMode(0);
  EXPECT_EQ(Global().pFloatingPopup, nullptr);
  EXPECT_TRUE(pUpper->IsPopupModeCancelled());
  EXPECT_FALSE(pLower->IsPopupModeCancelled());
  EXPECT_FALSE(pUpper->IsVisible());
  // The upper one is destroyed before its end request arrives: only the lower one hears.
  pUpper.reset();
  Pump();
  EXPECT_EQ(Only({"OnEndRequest"}), CallLog{"OnEndRequest"});
  // Destroyed while open, a popup leaves the stack.
  pLower->StartPopupMode(Rectangle(300, 200, 319, 219), POPUP_NOANIMATION);
  pLower.reset();
  EXPECT_EQ(Global().pFloatingPopup, nullptr);
  EXPECT_EQ(win16::GetCapture(), 0);
}

// A tool box item that opens a popup, as the tool box answers for it.
class FakeToolBox : public PopupAnchor {
 public:
  explicit FakeToolBox(Window& rNewWindow) : rWindow(rNewWindow) {}
  uint16_t GetCurItemId() const override { return nCurId; }
  Rectangle GetItemRect(uint16_t nId) override {
    return nId == 7 ? Rectangle(20, 2, 43, 23) : Rectangle();
  }
  void StopItemTracking(bool bKeep) override { aCalls.push_back(bKeep ? "keep" : "release"); }
  bool IsHorizontal() const override { return bHorizontal; }
  bool IsFloatingMode() const override { return false; }
  uint16_t GetAlign() const override { return nAlign; }
  Window& GetAnchorWindow() override { return rWindow; }

  Window& rWindow;
  uint16_t nCurId = 7;
  bool bHorizontal = true;
  uint16_t nAlign = 0;
  std::vector<std::string> aCalls;
};

TEST_F(PopupTest, AToolBoxItemOpensThePopupBesideItAndIsReleasedAtTheEnd) {
  RecordingWindow aBox(aLog, "box", pRoot.get(), WB_BORDER);
  aBox.SetPositionAndSize(Point(100, 300), Size(200, 26));
  aBox.Show();
  const Point aItem = aBox.OutputToScreen(Point(20, 2));
  FakeToolBox aToolBox(aBox);
  auto pPopup = MakePopup();
  pPopup->ShowCaption(false);
  struct Case {
    bool bHorizontal;
    uint16_t nAlign;
    Point aPos;
  } aCases[] = {
      {true, 1, Point(aItem.X(), aItem.Y() + 22)},                          // below
      {true, 0, Point(aItem.X(), aItem.Y() - pPopup->GetSize().Height())},  // above
      {false, 0, Point(aItem.X() + 24, aItem.Y())},                         // right
      {false, 2, Point(aItem.X() - pPopup->GetSize().Width(), aItem.Y())},  // left
  };
  for (const Case& c : aCases) {
    aToolBox.bHorizontal = c.bHorizontal;
    aToolBox.nAlign = c.nAlign;
    aToolBox.aCalls.clear();
    pPopup->StartPopupModeFromToolBox(aToolBox, POPUP_NOANIMATION);
    EXPECT_EQ(PosOf(*pPopup), c.aPos);
    pPopup->EndPopupMode(POPUPEND_CANCEL);
    EXPECT_EQ(aToolBox.aCalls, (std::vector<std::string>{"keep", "release"}));
  }
  Pump();
  aToolBox.nCurId = 0;
  pPopup->StartPopupModeFromToolBox(aToolBox, POPUP_NOANIMATION);
  EXPECT_FALSE(pPopup->IsInPopupMode());
  Pump();
}

}  // namespace

namespace {

TEST_F(FloatingWindowTest, TheFocusGoesToAControlOrBackWhereItCameFrom) {
  // A tool window that activates itself passes the focus to its first tab stop, or to the
  // control that had it last.
  auto pTool = MakeTool(kToolStyle | WB_OWNACTIVATION);
  RecordingWindow aLabel(aLog, "label", pTool.get(), 0);
  RecordingWindow aFirst(aLog, "first", pTool.get(), WB_TABSTOP);
  RecordingWindow aSecond(aLog, "second", pTool.get(), WB_TABSTOP);
  for (RecordingWindow* p : {&aLabel, &aFirst, &aSecond}) p->Show();
  win16::SetFocus(pTool->GetWindowHandle());
  EXPECT_EQ(win16::GetFocus(), aFirst.GetWindowHandle());
  pTool->hFocusMemory = aSecond.GetWindowHandle();
  win16::SetFocus(pTool->GetWindowHandle());
  EXPECT_EQ(win16::GetFocus(), aSecond.GetWindowHandle());

  // Another tool window hands a focus that came from outside the main window's tree back
  // (the message names the window that lost it).
  auto pOther = MakeTool();
  win16::SendMessage(pOther->GetWindowHandle(), win16::WM_SETFOCUS, aFirst.GetWindowHandle(), 0);
  Pump();
  EXPECT_EQ(win16::GetFocus(), aFirst.GetWindowHandle());
  // From inside the main window's tree it stays.
  win16::SetFocus(pOther->GetWindowHandle());
  win16::SendMessage(pOther->GetWindowHandle(), win16::WM_SETFOCUS, pRoot->GetWindowHandle(), 0);
  Pump();
  EXPECT_EQ(win16::GetFocus(), pOther->GetWindowHandle());
}

}  // namespace
