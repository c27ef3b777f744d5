// Tracking rectangles on a DC and on the whole screen: the patterned frame and filling, the
// focus rectangle, the clip, and the screen tracking that draws an unchanged rectangle once.
#include <string>
#include <vector>

#include "app/globaldata.h"
#include "app/systemlook.h"
#include "windowfixture.h"

namespace {

using namespace wintest;

class TrackRectTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    hScreen = win16::GetDC(0);
    // A white field to draw on.
    win16::PatBlt(hScreen, 0, 0, 100, 100, win16::WHITENESS);
  }
  void TearDown() override {
    win16::SetGdiCallLog(false);
    win16::ReleaseDC(0, hScreen);
    WindowTest::TearDown();
  }
  std::vector<win16::COLORREF> Pixels() {
    std::vector<win16::COLORREF> a;
    for (win16::INT y = 0; y < 60; ++y)
      for (win16::INT x = 0; x < 60; ++x) a.push_back(win16::GetPixel(hScreen, x, y));
    return a;
  }
  bool Changed(win16::INT x, win16::INT y) {
    return win16::GetPixel(hScreen, x, y) != win16::RGB(255, 255, 255);
  }
  // How many pixels of a row between x0 and x1 (outside) changed.
  int ChangedInRow(win16::INT y, win16::INT x0, win16::INT x1) {
    int n = 0;
    for (win16::INT x = x0; x < x1; ++x) n += Changed(x, y) ? 1 : 0;
    return n;
  }
  uint16_t hScreen = 0;
};

TEST_F(TrackRectTest, ThePatternedFrameAndFillingInvertEveryOtherPixelAndUndoThemselves) {
  const std::vector<win16::COLORREF> aBefore = Pixels();
  const Rectangle aRect(10, 10, 40, 40);
  DrawTrackRect(hScreen, aRect, TRACK_PATTERNFRAME, nullptr);
  // The checkerboard inverts half of each band's pixels; the inside stays.
  EXPECT_EQ(ChangedInRow(10, 10, 40), 15);
  EXPECT_EQ(ChangedInRow(12, 10, 40), 15);
  EXPECT_EQ(ChangedInRow(13, 10, 40), 3) << "the left and right bands, 3 wide";
  EXPECT_EQ(ChangedInRow(20, 13, 37), 0);
  EXPECT_EQ(ChangedInRow(9, 0, 60), 0);
  EXPECT_EQ(ChangedInRow(40, 0, 60), 0);
  DrawTrackRect(hScreen, aRect, TRACK_PATTERNFRAME, nullptr);
  EXPECT_EQ(Pixels(), aBefore);
  DrawTrackRect(hScreen, aRect, TRACK_PATTERNFILL, nullptr);
  EXPECT_EQ(ChangedInRow(20, 10, 40), 15);
  DrawTrackRect(hScreen, aRect, TRACK_PATTERNFILL, nullptr);
  EXPECT_EQ(Pixels(), aBefore);
  // Any other style is a focus rectangle.
  DrawTrackRect(hScreen, aRect, 0, nullptr);
  EXPECT_GT(ChangedInRow(10, 10, 40), 0);
  EXPECT_EQ(ChangedInRow(20, 11, 39), 0);
  DrawTrackRect(hScreen, aRect, 0, nullptr);
  EXPECT_EQ(Pixels(), aBefore);
}

TEST_F(TrackRectTest, AClipIsObeyedOnlyFromTheClipStyleOn) {
  const Rectangle aRect(10, 10, 40, 40), aClip(0, 0, 25, 100);
  DrawTrackRect(hScreen, aRect, TRACK_PATTERNFILL | TRACK_CLIP, &aClip);
  EXPECT_GT(ChangedInRow(20, 10, 25), 0);
  EXPECT_EQ(ChangedInRow(20, 25, 60), 0);
  DrawTrackRect(hScreen, aRect, TRACK_PATTERNFILL | TRACK_CLIP, &aClip);
  // Without the clip style the clip rectangle is not taken.
  DrawTrackRect(hScreen, aRect, TRACK_PATTERNFILL, &aClip);
  EXPECT_GT(ChangedInRow(20, 25, 40), 0);
}

TEST_F(TrackRectTest, ScreenTrackingDrawsAnUnchangedRectangleOnceAndTheEndErasesIt) {
  const std::vector<win16::COLORREF> aBefore = Pixels();
  BeginScreenTracking();
  BeginScreenTracking();
  EXPECT_NE(Global().aScreenTracking.hScreenDC, 0);
  // Inclusive edges: 10..39 is the same rectangle as above.
  ShowScreenTrackRect(Rectangle(10, 10, 39, 39), TRACK_PATTERNFRAME);
  EXPECT_EQ(ChangedInRow(10, 10, 40), 15);
  win16::ClearGdiCallLog();
  win16::SetGdiCallLog(true);
  ShowScreenTrackRect(Rectangle(10, 10, 39, 39), TRACK_PATTERNFRAME);
  EXPECT_TRUE(win16::GetGdiCallLog().empty()) << "nothing drawn for the same rectangle";
  win16::SetGdiCallLog(false);
  // A moved rectangle erases the old one.
  ShowScreenTrackRect(Rectangle(15, 15, 44, 44), TRACK_PATTERNFRAME);
  EXPECT_EQ(ChangedInRow(10, 0, 60), 0);
  EXPECT_EQ(ChangedInRow(15, 15, 45), 15);
  // The inner end keeps it; the outer one erases it and lets the screen DC go.
  EndScreenTracking();
  EXPECT_EQ(ChangedInRow(15, 15, 45), 15);
  EndScreenTracking();
  EXPECT_EQ(Pixels(), aBefore);
  EXPECT_EQ(Global().aScreenTracking.hScreenDC, 0);
  EXPECT_EQ(Global().aScreenTracking.bShown, 0);
}

TEST_F(TrackRectTest, AWindowsTrackingRectangleShownAgainUnchangedIsNotDrawnAgain) {
  RootWindow aWindow(aLog, 0);
  aWindow.SetPositionAndSize(Point(0, 0), Size(80, 80));
  aWindow.Show();
  Pump();
  const std::vector<win16::COLORREF> aBefore = Pixels();
  aWindow.ShowTrackingRect(Rectangle(10, 10, 39, 39), TRACK_PATTERNFRAME);
  EXPECT_NE(Pixels(), aBefore);
  const std::vector<win16::COLORREF> aShown = Pixels();
  win16::ClearGdiCallLog();
  win16::SetGdiCallLog(true);
  aWindow.ShowTrackingRect(Rectangle(10, 10, 39, 39), TRACK_PATTERNFRAME);
  EXPECT_TRUE(win16::GetGdiCallLog().empty()) << "nothing drawn for the same rectangle";
  // Other flags draw it anew.
  aWindow.ShowTrackingRect(Rectangle(10, 10, 39, 39), TRACK_PATTERNFRAME | TRACK_CLIP);
  EXPECT_FALSE(win16::GetGdiCallLog().empty());
  win16::SetGdiCallLog(false);
  EXPECT_EQ(Pixels(), aShown);
  aWindow.HideTrackingRect();
  EXPECT_EQ(Pixels(), aBefore);
}

}  // namespace
