// The move-and-zoom animation: the rectangles it steps through, its acceleration on a slow
// machine and the zoom out of an edge.
#include <utility>
#include <vector>

#include "app/systemwindow.h"
#include "windowfixture.h"

namespace {

using namespace wintest;

struct Step {
  int32_t x, y, w, h;
  bool operator==(const Step&) const = default;
};

std::vector<Step> aSteps;
win16::WNDPROC pfnPrevProc = nullptr;
uint32_t nStepCost = 0;
win16::Machine* pMachine = nullptr;

// Records each new rectangle of the window; a slow machine spends time on each.
win16::LRESULT RecordingProc(win16::HWND hWnd, win16::UINT nMsg, win16::WPARAM wParam,
                             win16::LPARAM lParam) {
  if (nMsg == win16::WM_WINDOWPOSCHANGED) {
    win16::RECT a;
    win16::GetWindowRect(hWnd, &a);
    // Showing the window and storing its place at the end repeat the rectangle placed.
    const Step aStep{a.left, a.top, a.right - a.left, a.bottom - a.top};
    if (aSteps.empty() || !(aSteps.back() == aStep)) {
      aSteps.push_back(aStep);
      if (nStepCost) pMachine->Advance(nStepCost);
    }
  }
  return win16::CallWindowProc(pfnPrevProc, hWnd, nMsg, wParam, lParam);
}

class AnimationTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    pWindow = std::make_unique<WorkWindow>(nullptr, WB_MOVEABLE);
    pWindow->SetPositionAndSize(Point(50, 40), Size(100, 100));
    pfnPrevProc = reinterpret_cast<win16::WNDPROC>(
        win16::SetWindowLong(pWindow->GetWindowHandle(), win16::GWL_WNDPROC,
                             reinterpret_cast<intptr_t>(&RecordingProc)));
    pMachine = &Machine();
    nStepCost = 0;
    aSteps.clear();
  }
  void TearDown() override {
    pWindow.reset();
    WindowTest::TearDown();
  }
  std::unique_ptr<WorkWindow> pWindow;
};

TEST_F(AnimationTest, ASizeChangeStepsAQuarterOfItsLargestExtentAndEndsOnTheTarget) {
  // 100 x 100 to 200 x 140 in place: 25 steps of 4 by 1 that only size, then the target.
  AnimateWindow(*pWindow, Rectangle(50, 40, 149, 139), Rectangle(50, 40, 249, 179));
  ASSERT_EQ(aSteps.size(), 26u);
  for (int32_t i = 0; i < 25; ++i)
    EXPECT_EQ(aSteps[static_cast<size_t>(i)], (Step{50, 40, 100 + 4 * i, 100 + i})) << i;
  EXPECT_EQ(aSteps.back(), (Step{50, 40, 200, 140}));
  EXPECT_TRUE(pWindow->IsVisible());
  EXPECT_EQ(pWindow->nInternalBits & WI_ANIMATING, 0);
}

TEST_F(AnimationTest, AChangeOfLessThanFourPixelsGoesStraightToTheTarget) {
  AnimateWindow(*pWindow, Rectangle(50, 40, 149, 139), Rectangle(60, 40, 162, 141));
  ASSERT_EQ(aSteps.size(), 1u);
  EXPECT_EQ(aSteps[0], (Step{60, 40, 103, 102}));
}

TEST_F(AnimationTest, AMoveStepsItsOriginAndAShrinkNeverPassesTheTarget) {
  // 8 steps: the origin moves by 10 and 5, the extents shrink by 4 and 1.
  AnimateWindow(*pWindow, Rectangle(0, 0, 99, 39), Rectangle(80, 40, 147, 71));
  ASSERT_EQ(aSteps.size(), 9u);
  EXPECT_EQ(aSteps[1], (Step{10, 5, 96, 39}));
  for (const Step& r : aSteps) {
    EXPECT_GE(r.w, 68);
    EXPECT_GE(r.h, 32);
    EXPECT_LE(r.x, 80);
  }
  EXPECT_EQ(aSteps.back(), (Step{80, 40, 68, 32}));
}

TEST_F(AnimationTest, ASlowMachineTakesLargerStepsAndStillEndsOnTheTarget) {
  nStepCost = 100;
  AnimateWindow(*pWindow, Rectangle(50, 40, 149, 139), Rectangle(50, 40, 249, 179));
  EXPECT_LT(aSteps.size(), 26u);
  EXPECT_EQ(aSteps.back(), (Step{50, 40, 200, 140}));
}

TEST_F(AnimationTest, AZoomGrowsOutOfTheEdgesItIsGiven) {
  pWindow->SetPositionAndSize(Point(50, 40), Size(80, 60));
  aSteps.clear();
  ZoomWindow(*pWindow, ZOOM_FROM_RIGHT | ZOOM_FROM_TOP);
  ASSERT_GT(aSteps.size(), 2u);
  // Collapsed onto the right edge, the top kept: 20 steps of 4 by 3.
  EXPECT_EQ(aSteps[0], (Step{129, 40, 0, 0}));
  EXPECT_EQ(aSteps.back(), (Step{50, 40, 80, 60}));
  aSteps.clear();
  ZoomWindow(*pWindow, 0);
  EXPECT_EQ(aSteps.size(), 1u) << "nothing collapsed: no steps";
}

}  // namespace
