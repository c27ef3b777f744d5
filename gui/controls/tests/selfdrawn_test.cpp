// The control base (focus handlers and rectangle) and the dispatch of the library-drawn
// controls: what the image button, the menu button and the image radio button do with the
// keyboard, the mouse, the check messages and the click request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/control.h"
#include "app/windowdispatch.h"
#include "controls/selfdrawn.h"
#include "libraryfixture.h"
#include "pixelmask.h"
#include "win16.h"

namespace {

using Log = std::vector<std::string>;

class Parent : public Window {
 public:
  Parent() : Window(WindowType::WorkWindow, nullptr, WB_MOVEABLE | WB_BORDER) {}
};

// A library-drawn kind as the dispatch sees it; it logs what it is asked to do.
class FakeKind : public Control, public SelfDrawnControl {
 public:
  FakeKind(Log& rNewLog, WindowType eNewType, Window* pNewParent, uint16_t nNewStyle = 0)
      : Control(eNewType, pNewParent, nNewStyle), rLog(rNewLog) {}
  int32_t Click() override {
    rLog.push_back("Click");
    return 0;
  }
  void PaintSelfDrawn() override { ++nPaints; }
  // With bOwnPaint the class paints everything itself: Paint does not reach the default.
  void Paint(const Rectangle& rRect) override {
    if (!bOwnPaint) Control::Paint(rRect);
  }
  void SelfDrawnMouseMove(const Point& r) override { Note("Move", r); }
  void SelfDrawnButtonDown(const Point& r) override { Note("Down", r); }
  void SelfDrawnButtonUp(const Point& r) override { Note("Up", r); }
  void CheckSelfDrawn() override {
    rLog.push_back("Check");
    win16::SendMessage(GetWindowHandle(), win16::BM_SETCHECK, 1, 0);
  }
  void RunPopupMenu() override { rLog.push_back("Popup"); }
  int nPaints = 0;
  bool bOwnPaint = false;

 private:
  void Note(const char* p, const Point& r) {
    rLog.push_back(std::string(p) + " " + std::to_string(r.X()) + "," + std::to_string(r.Y()));
  }
  Log& rLog;
};

class SelfDrawnTest : public LibraryTest {
 protected:
  static void Pump() {
    win16::MSG aMsg;
    while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) {
      win16::TranslateMessage(&aMsg);
      win16::DispatchMessage(&aMsg);
    }
  }
  // A key pressed and released on the window, as the keyboard sends it, characters included.
  static void Key(uint16_t hWnd, uint16_t nKey) {
    win16::PostMessage(hWnd, win16::WM_KEYDOWN, nKey, 1);
    Pump();
    win16::PostMessage(hWnd, win16::WM_KEYUP, nKey, static_cast<win16::LPARAM>(0xC0000001));
    Pump();
  }
  void SetUp() override {
    LibraryTest::SetUp();
    pParent = std::make_unique<Parent>();
  }
  // The windows go before the library ends.
  void TearDown() override {
    pParent.reset();
    LibraryTest::TearDown();
  }
  void ShowParent() {
    pParent->SetPositionAndSize(Point(0, 0), Size(200, 100));
    pParent->Show();
    Pump();
  }
  std::unique_ptr<Parent> pParent;
  Window& aParent() { return *pParent; }
  Log aLog;
};

TEST_F(SelfDrawnTest, FocusLinksRunBeforeTheWindowsOwnHandling) {
  ShowParent();
  struct Handler {
    int32_t Gained(Control* p) { return aSeen.push_back(p), 1; }
    int32_t Lost(Control* p) { return aSeen.push_back(p), 2; }
    std::vector<Control*> aSeen;
  } aHandler;
  Control aControl(&aParent(), 0);
  aControl.Show();
  aControl.SetGetFocusHdl(Link::Create<&Handler::Gained>(&aHandler));
  aControl.SetLoseFocusHdl(Link::Create<&Handler::Lost>(&aHandler));
  aControl.GrabFocus();
  Pump();
  ASSERT_EQ(aHandler.aSeen.size(), 1u);
  aParent().GrabFocus();
  Pump();
  EXPECT_EQ(aHandler.aSeen, (std::vector<Control*>{&aControl, &aControl}));
}

TEST_F(SelfDrawnTest, FocusRectangleIsDrawnOnceAndMovedByRemovingTheOldOne) {
  ShowParent();
  Control aControl(&aParent(), 0);
  aControl.SetPositionAndSize(Point(0, 0), Size(12, 8));
  aControl.SetBackgroundBrush(Brush(Color(COL_WHITE), BRUSH_SOLID));
  aControl.Show();
  aControl.Update();
  Pump();
  const uint16_t hWnd = aControl.GetWindowHandle();
  auto Pixels = [&] {
    const win16::HDC hDC = win16::GetDC(hWnd);
    auto a = PixelMask(hDC, 12, 8, BlackAsHash);
    win16::ReleaseDC(hWnd, hDC);
    return a;
  };
  const auto aBlank = Pixels();
  aControl.ShowFocus(Rectangle(1, 1, 6, 5));
  const auto aFirst = Pixels();
  EXPECT_NE(aFirst, aBlank);
  // The same rectangle again draws nothing (a second XOR would wipe it out).
  aControl.ShowFocus(Rectangle(1, 1, 6, 5));
  EXPECT_EQ(Pixels(), aFirst);
  aControl.ShowFocus(Rectangle(3, 2, 10, 6));
  aControl.HideFocus();
  EXPECT_EQ(Pixels(), aBlank);
  EXPECT_FALSE(aControl.IsFocusShown());
  aControl.ShowFocus(Rectangle(3, 2, 10, 6));
  aControl.ShowFocus(Rectangle(1, 1, 6, 5));
  EXPECT_EQ(Pixels(), aFirst);
}

TEST_F(SelfDrawnTest, ImageRadioButtonChecksByFocusAndSpaceAndKeepsItsTabStop) {
  ShowParent();
  FakeKind aRadio(aLog, WindowType::ImageRadioButton, &aParent());
  aRadio.Show();
  const uint16_t hWnd = aRadio.GetWindowHandle();
  EXPECT_EQ(win16::SendMessage(hWnd, win16::BM_GETCHECK, 0, 0), 0);
  // Gaining the focus checks it; losing it again does not.
  aRadio.GrabFocus();
  Pump();
  EXPECT_EQ(aLog, (Log{"Check"}));
  EXPECT_EQ(win16::SendMessage(hWnd, win16::BM_GETCHECK, 0, 0), 1);
  EXPECT_NE(win16::GetWindowLong(hWnd, win16::GWL_STYLE) & win16::WS_TABSTOP, 0);
  EXPECT_EQ(win16::SendMessage(hWnd, win16::BM_SETCHECK, 0, 0), 1);
  EXPECT_EQ(win16::GetWindowLong(hWnd, win16::GWL_STYLE) & win16::WS_TABSTOP, 0);
  aLog.clear();
  const int nPaints = aRadio.nPaints;
  aParent().GrabFocus();
  Pump();
  EXPECT_EQ(aLog, Log{});
  EXPECT_GT(aRadio.nPaints, nPaints);
  // Space: pressed on the key-down, checked and clicked once on the key-up; Return is not its
  // key.
  aRadio.GrabFocus();
  Pump();
  aLog.clear();
  Key(hWnd, win16::VK_SPACE);
  EXPECT_EQ(aLog, (Log{"Check", "Click"}));
  EXPECT_EQ(aRadio.bPressed, 0);
  aLog.clear();
  Key(hWnd, win16::VK_RETURN);
  EXPECT_EQ(aLog, Log{});
  // The mouse goes to the kind's handlers with the point.
  win16::SendMessage(hWnd, win16::WM_LBUTTONDOWN, 0, 0x00030002);
  win16::SendMessage(hWnd, win16::WM_MOUSEMOVE, 0, 0x00040005);
  win16::SendMessage(hWnd, win16::WM_LBUTTONUP, 0, 0x00040005);
  EXPECT_EQ(aLog, (Log{"Down 2,3", "Move 5,4", "Up 5,4"}));
}

TEST_F(SelfDrawnTest, ImageButtonClicksOncePerKeyAndOnTheClickRequest) {
  ShowParent();
  FakeKind aButton(aLog, WindowType::ImageButton, &aParent());
  aButton.Show();
  const uint16_t hWnd = aButton.GetWindowHandle();
  aButton.GrabFocus();
  Pump();
  aLog.clear();
  for (const uint16_t nKey : {win16::VK_RETURN, win16::VK_SPACE}) {
    win16::PostMessage(hWnd, win16::WM_KEYDOWN, nKey, 1);
    Pump();
    EXPECT_EQ(aButton.bPressed, 1);
    EXPECT_EQ(aButton.bKeyPressed, 1);
    win16::PostMessage(hWnd, win16::WM_KEYUP, nKey, static_cast<win16::LPARAM>(0xC0000001));
    Pump();
    EXPECT_EQ(aButton.bPressed, 0);
  }
  EXPECT_EQ(aLog, (Log{"Click", "Click"}));
  // The click request releases a pressed button and clicks it.
  aLog.clear();
  win16::SendMessage(hWnd, win16::BM_SETSTATE, 1, 0);
  EXPECT_EQ(aButton.bPressed, 1);
  win16::SendMessage(hWnd, kControlCommandMessage, 0, 0);
  EXPECT_EQ(aButton.bPressed, 0);
  EXPECT_EQ(aLog, (Log{"Click"}));
}

TEST_F(SelfDrawnTest, RepeatingImageButtonClicksOnTheKeyDown) {
  ShowParent();
  FakeKind aButton(aLog, WindowType::ImageButton, &aParent(), 0x4000);
  aButton.Show();
  aButton.GrabFocus();
  Pump();
  aLog.clear();
  win16::PostMessage(aButton.GetWindowHandle(), win16::WM_KEYDOWN, win16::VK_SPACE, 1);
  Pump();
  EXPECT_EQ(aLog, (Log{"Click"}));
  win16::PostMessage(aButton.GetWindowHandle(), win16::WM_KEYUP, win16::VK_SPACE,
                     static_cast<win16::LPARAM>(0xC0000001));
  Pump();
  EXPECT_EQ(aLog, (Log{"Click"}));
}

TEST_F(SelfDrawnTest, MenuButtonRunsItsMenuOncePerKeyAndOnTheMouse) {
  ShowParent();
  FakeKind aMenu(aLog, WindowType::MenuButton, &aParent());
  aMenu.Show();
  const uint16_t hWnd = aMenu.GetWindowHandle();
  aMenu.GrabFocus();
  Pump();
  aLog.clear();
  Key(hWnd, win16::VK_RETURN);
  Key(hWnd, win16::VK_SPACE);
  // Down only with Ctrl or Shift.
  Key(hWnd, win16::VK_DOWN);
  EXPECT_EQ(aLog, (Log{"Popup", "Popup"}));
  aParent().GrabFocus();
  Pump();
  win16::SendMessage(hWnd, win16::WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(aLog, (Log{"Popup", "Popup", "Popup"}));
  EXPECT_EQ(win16::GetFocus(), hWnd);
}

TEST_F(SelfDrawnTest, SelfDrawnKindIsPaintedWhereItsPaintReachedTheDefault) {
  ShowParent();
  FakeKind aButton(aLog, WindowType::ImageButton, &aParent());
  aButton.Show();
  aButton.Update();
  Pump();
  const int nPaints = aButton.nPaints;
  aButton.Invalidate();
  aButton.Update();
  EXPECT_EQ(aButton.nPaints, nPaints + 1);
  aButton.bOwnPaint = true;
  aButton.Invalidate();
  aButton.Update();
  EXPECT_EQ(aButton.nPaints, nPaints + 1);
  // A plain control of another type paints nothing of its own and takes no key.
  Control aPlain(&aParent(), 0);
  intptr_t nResult = 0;
  EXPECT_FALSE(HandleSelfDrawnControlInput(aPlain, aPlain.GetWindowHandle(), win16::WM_KEYDOWN,
                                           win16::VK_SPACE, 0, nResult));
}

}  // namespace
