// The spin button in a window driven by the machine's input script: its picture in each
// state, steps on release only over the button, the repeat of a held button on the virtual
// clock, the keys, and a step handler that deletes the button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/windowfactory.h"
#include "controls/spinbutton.h"
#include "controltest.h"
#include "resourcefixture.h"
#include "win16.h"

namespace {

using controltest::At;
using controltest::FaceChar;
using controltest::Feed;
using controltest::Hold;
using controltest::Picture;
using controltest::Pump;
using controltest::Root;
using controltest::SelfDeleter;

class SpinButtonTest : public restest::ResourceTest {};

// What the links hear, with the virtual clock's time.
struct Steps {
  int32_t Up(SpinButton*) { return Note("Up"); }
  int32_t Down(SpinButton*) { return Note("Down"); }
  int32_t Note(const char* p) {
    aLog.push_back(p);
    aTimes.push_back(win16::GetTickCount());
    return 0;
  }
  std::vector<std::string> aLog;
  std::vector<uint32_t> aTimes;
};

void Attach(SpinButton& rSpin, Steps& rSteps) {
  rSpin.SetUpHdl(Link::Create<&Steps::Up>(&rSteps));
  rSpin.SetDownHdl(Link::Create<&Steps::Down>(&rSteps));
}

TEST_F(SpinButtonTest, TheButtonsShareTheMiddleRowAndShowPressAndDisabledState) {
  Root aRoot;
  SpinButton aSpin(&aRoot, 0);
  aSpin.SetPositionAndSize(Point(5, 5), Size(15, 21));
  aSpin.Show();
  Pump();
  // An odd height: both buttons hold row 10. Each: black frame, highlight top and left, shadow
  // bottom and right, and an arrow of seven pixels' base at its centre.
  const std::string aIdle =
      "###############\n"
      "#WWWWWWWWWWWWs#\n"
      "#W...........s#\n"
      "#W.....#.....s#\n"
      "#W....###....s#\n"
      "#W...#####...s#\n"
      "#W..#######..s#\n"
      "#W...........s#\n"
      "#W...........s#\n"
      "#sssssssssssss#\n"
      "###############\n"
      "#WWWWWWWWWWWWs#\n"
      "#W...........s#\n"
      "#W...........s#\n"
      "#W..#######..s#\n"
      "#W...#####...s#\n"
      "#W....###....s#\n"
      "#W.....#.....s#\n"
      "#W...........s#\n"
      "#sssssssssssss#\n"
      "###############\n";
  EXPECT_EQ(Picture(aSpin, FaceChar), aIdle);
  // Held down, the lower button loses its highlight and its arrow moves by a pixel.
  const win16::POINT aLower = At(aSpin, 7, 15);
  Feed({win16::input::Down(aLower.x, aLower.y)});
  const std::string aPressed = Picture(aSpin, FaceChar);
  EXPECT_EQ(aPressed.substr(0, 16 * 11), aIdle.substr(0, 16 * 11));
  EXPECT_EQ(aPressed.substr(16 * 11),
            "#sssssssssssss#\n"
            "#s............#\n"
            "#s............#\n"
            "#s............#\n"
            "#s...#######..#\n"
            "#s....#####...#\n"
            "#s.....###....#\n"
            "#s......#.....#\n"
            "#s............#\n"
            "###############\n");
  Feed({win16::input::Up(aLower.x, aLower.y)});
  EXPECT_EQ(Picture(aSpin, FaceChar), aIdle);
  // Disabled, both arrows are drawn in the shadow colour.
  aSpin.Enable(false);
  std::string aGrey = aIdle;
  for (size_t n = 0; n < aGrey.size(); ++n)
    if (aGrey[n] == '#' && n % 16 > 1 && n % 16 < 13 && n / 16 % 10 != 0) aGrey[n] = 's';
  EXPECT_EQ(Picture(aSpin, FaceChar), aGrey);
}

TEST_F(SpinButtonTest, AStepComesOnReleaseOverThePressedButtonOnly) {
  Root aRoot;
  SpinButton aSpin(&aRoot, 0);
  aSpin.SetPositionAndSize(Point(5, 5), Size(15, 21));
  aSpin.Show();
  Steps aSteps;
  Attach(aSpin, aSteps);
  Pump();
  const win16::POINT aUpper = At(aSpin, 7, 4), aLower = At(aSpin, 7, 16), aOut = At(aSpin, 40, 4);
  using namespace win16::input;
  // Pressing makes no step; releasing over the button does.
  Feed({Down(aUpper.x, aUpper.y)});
  EXPECT_TRUE(aSteps.aLog.empty());
  Feed({Up(aUpper.x, aUpper.y), Down(aLower.x, aLower.y), Up(aLower.x, aLower.y)});
  EXPECT_EQ(aSteps.aLog, (std::vector<std::string>{"Up", "Down"}));
  // Dragged out and released there: nothing; dragged back in first: one step.
  aSteps.aLog.clear();
  Feed({Down(aUpper.x, aUpper.y), MouseMove(aOut.x, aOut.y), Up(aOut.x, aOut.y)});
  EXPECT_TRUE(aSteps.aLog.empty());
  Feed({Down(aLower.x, aLower.y), MouseMove(aOut.x, aOut.y), MouseMove(aLower.x, aLower.y),
        Up(aLower.x, aLower.y)});
  EXPECT_EQ(aSteps.aLog, (std::vector<std::string>{"Down"}));
  // The tracked button counts: sliding onto the other one presses nothing.
  aSteps.aLog.clear();
  Feed({Down(aUpper.x, aUpper.y), MouseMove(aLower.x, aLower.y), Up(aLower.x, aLower.y)});
  EXPECT_TRUE(aSteps.aLog.empty());
  // A press beside both buttons does nothing either (a control wider than its buttons is not
  // possible; a horizontal one splits the width).
  SpinButton aSide(&aRoot, SPINBUTTON_HORZ);
  aSide.SetPositionAndSize(Point(40, 5), Size(21, 15));
  aSide.Show();
  Attach(aSide, aSteps);
  Pump();
  const win16::POINT aLeft = At(aSide, 4, 7), aRight = At(aSide, 16, 7);
  Feed({Down(aLeft.x, aLeft.y), Up(aLeft.x, aLeft.y), Down(aRight.x, aRight.y),
        Up(aRight.x, aRight.y)});
  EXPECT_EQ(aSteps.aLog, (std::vector<std::string>{"Up", "Down"}));
}

TEST_F(SpinButtonTest, AHeldRepeatButtonStepsAfter340MsThenEvery60AndOnceOnRelease) {
  Root aRoot;
  SpinButton aSpin(&aRoot, SPINBUTTON_REPEAT);
  aSpin.SetPositionAndSize(Point(5, 5), Size(15, 21));
  aSpin.Show();
  Steps aSteps;
  Attach(aSpin, aSteps);
  Pump();
  const win16::POINT aUpper = At(aSpin, 7, 4), aOut = At(aSpin, 40, 4);
  using namespace win16::input;
  Feed({Down(aUpper.x, aUpper.y)});
  const uint32_t nStart = win16::GetTickCount();
  Hold(1000);
  Feed({Up(aUpper.x, aUpper.y)});
  std::vector<uint32_t> aOffsets;
  for (uint32_t n : aSteps.aTimes) aOffsets.push_back(n - nStart);
  // 340, 400, ... 1000, and the release.
  std::vector<uint32_t> aExpected;
  for (uint32_t n = 340; n <= 1000; n += 60) aExpected.push_back(n);
  aExpected.push_back(aOffsets.empty() ? 0 : aOffsets.back());
  EXPECT_EQ(aOffsets, aExpected);
  EXPECT_GE(aOffsets.back(), 1000u);
  EXPECT_EQ(aSteps.aLog, std::vector<std::string>(aExpected.size(), "Up"));
  // Leaving the button stops the repeat; coming back after the first delay repeats at the
  // fast rate at once.
  aSteps.aTimes.clear();
  Feed({Down(aUpper.x, aUpper.y)});
  Hold(300);
  Feed({MouseMove(aOut.x, aOut.y)});
  const uint32_t nLeft = win16::GetTickCount();
  Hold(500);
  EXPECT_TRUE(aSteps.aTimes.empty());
  Feed({MouseMove(aUpper.x, aUpper.y)});
  const uint32_t nBack = win16::GetTickCount();
  Hold(130);
  Feed({Up(aUpper.x, aUpper.y)});
  ASSERT_EQ(aSteps.aTimes.size(), 3u);
  EXPECT_GE(nBack - nLeft, 500u);
  EXPECT_EQ(aSteps.aTimes[0] - nBack, 60u);
  EXPECT_EQ(aSteps.aTimes[1] - nBack, 120u);
  // The release set the first delay again.
  aSteps.aTimes.clear();
  Feed({Down(aUpper.x, aUpper.y)});
  Hold(330);
  EXPECT_TRUE(aSteps.aTimes.empty());
  Hold(10);
  Feed({Up(aUpper.x, aUpper.y)});
  EXPECT_EQ(aSteps.aTimes.size(), 2u);
}

TEST_F(SpinButtonTest, UpAndDownKeysStepWhateverTheModifiersAndLayout) {
  Root aRoot;
  SpinButton aSpin(&aRoot, SPINBUTTON_HORZ);
  aSpin.SetPositionAndSize(Point(5, 5), Size(21, 15));
  aSpin.Show();
  Steps aSteps;
  Attach(aSpin, aSteps);
  aSpin.GrabFocus();
  Pump();
  using namespace win16::input;
  Feed({KeyDown(win16::VK_UP), KeyUp(win16::VK_UP), KeyDown(win16::VK_SHIFT), KeyDown(win16::VK_UP),
        KeyUp(win16::VK_UP), KeyUp(win16::VK_SHIFT), KeyDown(win16::VK_CONTROL),
        KeyDown(win16::VK_DOWN), KeyUp(win16::VK_DOWN), KeyUp(win16::VK_CONTROL),
        KeyDown(win16::VK_LEFT), KeyUp(win16::VK_LEFT), KeyDown(win16::VK_NEXT),
        KeyUp(win16::VK_NEXT)});
  EXPECT_EQ(aSteps.aLog, (std::vector<std::string>{"Up", "Up", "Down"}));
}

TEST_F(SpinButtonTest, AStepHandlerMayDeleteTheButton) {
  Root aRoot;
  using namespace win16::input;
  // On release, and from the repeat timer.
  for (const bool bRepeat : {false, true}) {
    SelfDeleter aDeleter;
    auto* pSpin = new SpinButton(&aRoot, bRepeat ? SPINBUTTON_REPEAT : 0);
    aDeleter.pWindow = pSpin;
    pSpin->SetPositionAndSize(Point(5, 5), Size(15, 21));
    pSpin->Show();
    pSpin->SetUpHdl(Link::Create<&SelfDeleter::Call<SpinButton>>(&aDeleter));
    Pump();
    const win16::POINT aUpper = At(*pSpin, 7, 4);
    Feed({Down(aUpper.x, aUpper.y)});
    Hold(bRepeat ? 400 : 0);
    Feed({Up(aUpper.x, aUpper.y)});
    Hold(200);
    EXPECT_EQ(aDeleter.pWindow, nullptr);
    EXPECT_EQ(aDeleter.nCalls, 1);
  }
}

TEST_F(SpinButtonTest, TheResourceFormLaysOutAndTheFactoryBuildsIt) {
  SetProgramResources(
      "resource SpinButton 1 { word 0 word 0 0 0x5000 long 0 }\n"
      "resource SpinButton 2 { word 0 word 0 0 0x8000 long 0 }\n");
  Root aRoot;
  SpinButton aSpin(&aRoot, ResourceId(1));
  EXPECT_TRUE(aSpin.IsRepeat());
  EXPECT_TRUE(aSpin.IsHorizontal());
  EXPECT_TRUE(aSpin.IsVisible());
  std::unique_ptr<Window> p(CreateChildFromResource(&aRoot, WindowType::SpinButton, ResourceId(2)));
  auto* pSpin = dynamic_cast<SpinButton*>(p.get());
  ASSERT_NE(pSpin, nullptr);
  EXPECT_FALSE(pSpin->IsVisible());
  EXPECT_FALSE(pSpin->IsRepeat());
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
