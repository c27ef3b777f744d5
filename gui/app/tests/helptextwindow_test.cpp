// The quick-help window: shown after the delay for the window under the pointer, hidden when
// the pointer leaves it; the balloon's lines; the box kept inside the desktop.
#include <string>

#include "app/help.h"
#include "app/helptextwindow.h"
#include "windowfixture.h"

namespace {

using namespace wintest;

class HelpTextWindowTest : public WindowTest {
 protected:
  void TearDown() override {
    CloseHelpWindow(true);
    WindowTest::TearDown();
  }
  static HelpTextWindow* Shared() {
    return static_cast<HelpTextWindow*>(GetGlobalData()->pHelpWindow);
  }
};

TEST_F(HelpTextWindowTest, QuickHelpShowsAfterTheDelayAndHidesWhenThePointerLeaves) {
  RootWindow aRoot(aLog);
  aRoot.SetPositionAndSize(Point(10, 10), Size(300, 200));
  aRoot.Show();
  RecordingWindow aButton(aLog, "button", &aRoot, WB_BORDER);
  aButton.SetPositionAndSize(Point(20, 20), Size(80, 30));
  aButton.SetQuickHelpText("Saves the file");
  aButton.Show();
  RecordingWindow aPlain(aLog, "plain", &aRoot, WB_BORDER);
  aPlain.SetPositionAndSize(Point(150, 20), Size(80, 30));
  aPlain.Show();
  win16::SetActiveWindow(aRoot.GetWindowHandle());
  Pump();
  Help::EnableQuickHelp();

  const Point aOn = aButton.OutputToScreen(Point(40, 15));
  win16::input::Script(
      {win16::input::MouseMove(static_cast<int16_t>(aOn.X()), static_cast<int16_t>(aOn.Y())),
       win16::input::Wait(790)});
  RunScript();
  ASSERT_NE(Shared(), nullptr);
  EXPECT_STREQ(Shared()->GetText().GetStr(), "Saves the file");
  EXPECT_FALSE(Shared()->IsVisible());
  win16::input::Script({win16::input::Wait(20)});
  RunScript();
  EXPECT_TRUE(Shared()->IsVisible());
  const Point aBox = Shared()->GetPosition();
  EXPECT_EQ(aBox.X(), aOn.X() - 4);
  EXPECT_GT(aBox.Y(), aOn.Y());

  // Over a window without a quick-help text the box goes at once.
  const Point aOff = aPlain.OutputToScreen(Point(40, 15));
  win16::input::Script(
      {win16::input::MouseMove(static_cast<int16_t>(aOff.X()), static_cast<int16_t>(aOff.Y())),
       win16::input::Wait(10)});
  RunScript();
  ASSERT_NE(Shared(), nullptr);
  EXPECT_FALSE(Shared()->IsVisible());
  CloseHelpWindow(true);
  Help::DisableQuickHelp();
}

TEST_F(HelpTextWindowTest, BalloonLinesAndTheBoxInsideTheDesktop) {
  // 60 line feeds: 49 lines.
  std::string aMany;
  for (int n = 0; n < 60; ++n) aMany += "line\n";
  aMany += "end";
  ShowBalloon(Point(100, 100), aMany.c_str());
  ASSERT_NE(Shared(), nullptr);
  EXPECT_EQ(Shared()->GetLineCount(), HelpTextWindow::kMaxLines);
  EXPECT_EQ(Shared()->GetLineStart(1), 5);
  EXPECT_EQ(Shared()->GetQuadrant(), 0);

  // One short line is two lines high.
  ShowBalloon(Point(100, 100), "Short");
  EXPECT_EQ(Shared()->GetLineCount(), 1);
  const int32_t nLine = Shared()->GetTextSize(String("X")).Height();
  EXPECT_EQ(Shared()->GetSize().Height(), nLine * 2 + 24);

  // 600 characters without blanks: one line as wide as the text.
  const std::string aLong(600, 'w');
  ShowBalloon(Point(100, 100), aLong.c_str());
  EXPECT_EQ(Shared()->GetLineCount(), 1);
  EXPECT_EQ(Shared()->GetSize().Width(), Shared()->GetTextSize(String(aLong.c_str())).Width() + 12);
  CloseHelpWindow(true);

  // A quick-help anchor at the right edge keeps the box inside.
  const int32_t nRight = win16::GetSystemMetrics(win16::SM_CXSCREEN) - 1;
  ShowQuickHelp(Rectangle(nRight - 10, 50, nRight, 60), "A quick help text", String(),
                HELPPLACE_LEFT | HELPPLACE_BOTTOM);
  ASSERT_NE(Shared(), nullptr);
  EXPECT_TRUE(Shared()->IsVisible());
  EXPECT_EQ(Shared()->GetPosition().X() + Shared()->GetSize().Width(), nRight - 2);
}

}  // namespace
