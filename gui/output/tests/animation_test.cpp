// Animations: playing on a window on the virtual clock, frame by frame with their disposals,
// loops, still frames on other devices, and the animation stream.
#include <gtest/gtest.h>

#include <vector>

#include "graphicfixture.h"
#include "kutils/memorystream.h"
#include "output/animation.h"
#include "output/graphicstream.h"
#include "outputfixture.h"

namespace {

using namespace graphictest;

// Each letter of pRow is one pixel's colour. The frame covers 2 by 1 pixels at nX within an area
// of 6 by 1, and nWait counts hundredths of a second, so 5 means 50 ms.
AnimationFrame Frame(const char* pRow, int32_t nX, uint32_t nWait, uint16_t nDisposal) {
  AnimationFrame aFrame;
  aFrame.aBitmap = GraphicBitmap(Make({pRow}));
  aFrame.aPosition = Point(nX, 0);
  aFrame.aSize = Size(2, 1);
  aFrame.aFullSize = Size(6, 1);
  aFrame.nWaitTime = nWait;
  aFrame.nDisposal = nDisposal;
  return aFrame;
}

// Red shown 50 ms; green 0 (played as 10 ms) and then back to the background; blue 100 ms.
Animation ThreeFrames() {
  Animation a;
  EXPECT_TRUE(a.Insert(Frame("RR", 0, 5, ANIMATION_DISPOSE_KEEP)));
  EXPECT_TRUE(a.Insert(Frame("GG", 2, 0, ANIMATION_DISPOSE_BACKGROUND)));
  EXPECT_TRUE(a.Insert(Frame("BB", 4, 10, ANIMATION_DISPOSE_KEEP)));
  return a;
}

// Gives each test a real window of 8 by 3 pixels, painted yellow, and a device that draws on it.
// Timers run on the machine's virtual clock, so only Run lets time pass.
class AnimationTest : public PictureTest {
 protected:
  AnimationTest() {
    win16::WNDCLASS aClass;
    aClass.lpfnWndProc = win16::DefWindowProc;
    aClass.lpszClassName = "AnimationTest";
    win16::RegisterClass(&aClass);
    hWnd = win16::CreateWindow("AnimationTest", nullptr, win16::WS_POPUP | win16::WS_VISIBLE, 0, 0,
                               8, 3, 0, 0, 0, nullptr);
    pDevice = std::make_unique<outtest::TestWindowDevice>(hWnd);
    // A yellow window, whatever the screen held.
    const win16::HDC hDC = win16::GetDC(hWnd);
    // A colour value holds red in its lowest byte, then green, then blue: red and green together
    // give the yellow that is read back as Y.
    const win16::HBRUSH hBrush = win16::CreateSolidBrush(0x00FFFF);
    const win16::RECT aRect{0, 0, 8, 3};
    win16::FillRect(hDC, &aRect, hBrush);
    win16::DeleteObject(hBrush);
    win16::ReleaseDC(hWnd, hDC);
  }
  void TearDown() override {
    // The device draws on the window, so it goes before the window does.
    pDevice.reset();
    win16::DestroyWindow(hWnd);
    PictureTest::TearDown();
  }

  // The window's middle row.
  std::string Row() {
    const win16::HDC hDC = win16::GetDC(hWnd);
    const Rows aRows = Read(hDC, 8, 3);
    win16::ReleaseDC(hWnd, hDC);
    // Only views that cover y = 1 show here; a one-pixel-high view at y 0 or 2 leaves this row as
    // it was.
    return aRows[1];
  }
  // The clock moves one millisecond at a time, dispatching what falls due.
  void Run(uint32_t nMs) {
    // Single steps let a test look just before and exactly at a frame change, as with Run(49) and
    // then Run(1).
    for (uint32_t n = 0; n < nMs; ++n) {
      Machine().Advance(1);
      win16::MSG aMsg;
      while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) win16::DispatchMessage(&aMsg);
    }
  }

  win16::HWND hWnd = 0;
  std::unique_ptr<outtest::TestWindowDevice> pDevice;
};

TEST_F(AnimationTest, ThreeFramesPlayOnTheClockAndDisposeAsTheyAsk) {
  Animation a = ThreeFrames();
  EXPECT_EQ(a.GetDisplaySize(), Size(6, 1));
  ASSERT_TRUE(a.Start(*pDevice, Point(1, 1), 7));
  EXPECT_TRUE(a.IsPlaying());
  // The view starts at x = 1 and red at 0 within it, so red covers pixels 1 and 2.
  EXPECT_EQ(Row(), "YRRYYYYY");
  Run(49);
  EXPECT_EQ(Row(), "YRRYYYYY");
  Run(1);
  // Green lies at 1 + 2 = 3. Red was to be kept and stays.
  EXPECT_EQ(Row(), "YRRGGYYY");
  // A wait of 0 still waits 10 ms.
  Run(9);
  EXPECT_EQ(Row(), "YRRGGYYY");
  Run(1);
  // Green went back to the background before blue came.
  EXPECT_EQ(Row(), "YRRYYBBY");
  EXPECT_EQ(a.GetCurrentFrame(), 2u);
  Run(100);
  // The loop ran out: the last frame stays, and is the animation's picture now.
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_TRUE(a.IsFinished());
  EXPECT_EQ(a.GetViewCount(), 0u);
  EXPECT_EQ(Row(), "YRRYYBBY");
  EXPECT_EQ(Read(a.GetBitmap().aBitmap), Rows({"BB"}));
  // A finished animation started again shows its last frame once.
  ASSERT_TRUE(a.Start(*pDevice, Point(0, 1), 7));
  EXPECT_FALSE(a.IsPlaying());
  // Now the view starts at x = 0, so blue covers 4 and 5; pixel 6 is still blue from the first
  // run.
  EXPECT_EQ(Row(), "YRRYBBBY");
}

TEST_F(AnimationTest, TheLoopCountPlaysTheFramesSoOftenAndZeroForEver) {
  struct Ticks {
    std::vector<uint32_t> aFrames;
    int32_t Tick(Animation* p) {
      aFrames.push_back(p->GetCurrentFrame());
      return 0;
    }
  };
  for (uint32_t nLoops : {2u, 0u}) {
    SCOPED_TRACE(nLoops);
    Animation a = ThreeFrames();
    a.SetLoopCount(nLoops);
    Ticks aTicks;
    a.SetNotifyHdl(Link::Create<&Ticks::Tick>(&aTicks));
    ASSERT_TRUE(a.Start(*pDevice, Point(1, 1), 0));
    // One pass takes 50 + 10 + 100 = 160 ms, so this is time for five. Two loops stop after 2 * 3
    // = 6 ticks, while the endless animation makes 5 * 3 = 15.
    Run(5 * 160);
    // Each tick sees the frame shown until then.
    if (nLoops == 2) {
      EXPECT_EQ(aTicks.aFrames, std::vector<uint32_t>({0, 1, 2, 0, 1, 2}));
      EXPECT_TRUE(a.IsFinished());
      EXPECT_EQ(Row(), "YRRYYBBY");
    } else {
      EXPECT_EQ(aTicks.aFrames.size(), 15u);
      EXPECT_TRUE(a.IsPlaying());
      a.Stop(pDevice.get());
      EXPECT_FALSE(a.IsPlaying());
    }
  }
}

TEST_F(AnimationTest, ViewsOfOneDeviceAreToldApartByTheCallerValue) {
  Animation a = ThreeFrames();
  ASSERT_TRUE(a.Start(*pDevice, Point(0, 0), 1));
  ASSERT_TRUE(a.Start(*pDevice, Point(0, 2), 2));
  // The same device and caller value as the line before: the view is replaced, not added, and the
  // count stays at two.
  ASSERT_TRUE(a.Start(*pDevice, Point(0, 2), 2));
  EXPECT_EQ(a.GetViewCount(), 2u);
  a.Stop(pDevice.get(), 2);
  EXPECT_EQ(a.GetViewCount(), 1u);
  EXPECT_TRUE(a.IsPlaying());
  // Without a caller value the device's remaining view ends too, although it was started with 1.
  a.Stop(pDevice.get());
  EXPECT_EQ(a.GetViewCount(), 0u);
  EXPECT_FALSE(a.IsPlaying());
}

TEST_F(AnimationTest, AViewMovedOutOfTheWindowStopsAtItsNextTick) {
  Animation a = ThreeFrames();
  ASSERT_TRUE(a.Start(*pDevice, Point(1, 1), 0));
  // The origin moves the view 100 pixels to the left, outside the window. Nothing happens until
  // the tick at 50 ms, which drops the view instead of drawing green.
  pDevice->SetMapMode(MapMode(MAP_PIXEL, Point(-100, 0), Fraction(1), Fraction(1)));
  Run(50);
  EXPECT_EQ(a.GetViewCount(), 0u);
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_EQ(Row(), "YRRYYYYY");
}

TEST_F(AnimationTest, AScaledViewPlaysItsFramesScaled) {
  Animation a = ThreeFrames();
  ASSERT_TRUE(a.Start(*pDevice, Point(1, 0), Size(3, 3), 0));
  // Red's two of six pixels become one of three.
  EXPECT_EQ(Row(), "YRYYYYYY");
  Run(50);
  // At half width green moves from 2 to 1 within the view, so it lands on pixel 1 + 1 = 2. The
  // height of 3 makes the view reach the middle row from y = 0.
  EXPECT_EQ(Row(), "YRGYYYYY");
  a.Stop();
}

TEST_F(AnimationTest, ElsewhereThanOnAWindowOneFrameIsDrawnOnce) {
  Animation a = ThreeFrames();
  auto pDev = YellowDevice(8, 1);
  // Start succeeds although no view remains: the first frame is drawn and no timer is needed.
  ASSERT_TRUE(a.Start(*pDev, Point(1, 0), 0));
  EXPECT_EQ(a.GetViewCount(), 0u);
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_EQ(Pixels(*pDev), Rows({"YRRYYYYY"}));
  auto pStill = YellowDevice(8, 1);
  a.Draw(*pStill, Point(2, 0));
  EXPECT_EQ(Pixels(*pStill), Rows({"YYRRYYYY"}));
  Animation aEmpty;
  // Without frames there is nothing to draw, so Start fails on either kind of device.
  EXPECT_FALSE(aEmpty.Start(*pDev, Point(), 0));
  EXPECT_FALSE(aEmpty.Start(*pDevice, Point(), 0));
}

TEST_F(AnimationTest, InsertingIsRefusedWhilePlaying) {
  Animation a = ThreeFrames();
  ASSERT_TRUE(a.Start(*pDevice, Point(0, 0), 0));
  // The refused frame must leave the count unchanged; after Stop the same call is accepted.
  EXPECT_FALSE(a.Insert(Frame("RR", 0, 1, 0)));
  EXPECT_EQ(a.GetFrameCount(), 3u);
  a.Stop();
  EXPECT_TRUE(a.Insert(Frame("RR", 6, 1, 0)));
  // The display area grows to take the frame.
  EXPECT_EQ(a.GetDisplaySize(), Size(8, 1));
}

TEST_F(AnimationTest, ABackgroundFrameSmallerThanTheAreaMakesItTransparent) {
  Animation a;
  ASSERT_TRUE(a.Insert(Frame("RR", 0, 1, ANIMATION_DISPOSE_KEEP)));
  EXPECT_FALSE(a.IsTransparent());
  // Both frames cover 2 of the 6 pixels; it is the disposal to the background that changes the
  // answer.
  ASSERT_TRUE(a.Insert(Frame("GG", 2, 1, ANIMATION_DISPOSE_BACKGROUND)));
  EXPECT_TRUE(a.IsTransparent());
  EXPECT_TRUE(Graphic(a).IsTransparent());
  EXPECT_EQ(Graphic(a).GetPrefSize(), Size(6, 1));
}

TEST_F(AnimationTest, TheStreamKeepsEveryFrameAndTheLowSixteenBitsOfTheLoopCount) {
  Animation a = ThreeFrames();
  a.SetLoopCount(70000);
  MemoryStream aStream;
  WriteAnimation(aStream, a);
  ASSERT_FALSE(aStream.HasError());
  aStream.Seek(0);
  Animation aBack;
  ReadAnimation(aStream, aBack);
  ASSERT_FALSE(aStream.HasError());
  // The reader must stop exactly where the writer did, or data following in the same stream would
  // be misread.
  EXPECT_EQ(aStream.Tell(), aStream.GetEnd());
  ASSERT_EQ(aBack.GetFrameCount(), 3u);
  // 70000 - 65536 = 4464.
  EXPECT_EQ(aBack.GetLoopCount(), 4464u);
  for (uint32_t n = 0; n < 3; ++n) {
    const AnimationFrame& r = *aBack.GetFrame(n);
    const AnimationFrame& rOld = *a.GetFrame(n);
    EXPECT_EQ(r.aPosition, rOld.aPosition);
    EXPECT_EQ(r.aSize, rOld.aSize);
    EXPECT_EQ(r.aFullSize, rOld.aFullSize);
    EXPECT_EQ(r.nWaitTime, rOld.nWaitTime);
    EXPECT_EQ(r.nDisposal, rOld.nDisposal);
    EXPECT_EQ(Read(r.aBitmap.aBitmap), Read(rOld.aBitmap.aBitmap));
  }
  // An animation without frames writes nothing.
  MemoryStream aNothing;
  WriteAnimation(aNothing, Animation());
  EXPECT_EQ(aNothing.GetEnd(), 0u);
}

}  // namespace
