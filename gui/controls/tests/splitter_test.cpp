// The splitter dragged by the machine's input script: the line it shows while the mouse
// moves, the split it reports at the end (or at every move with whole-window dragging), the
// clamping into the drag rectangle, Escape, and the double click back to the last position.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/systemlook.h"
#include "controls/splitter.h"
#include "controltest.h"
#include "libraryfixture.h"
#include "win16.h"

namespace {

using controltest::Pump;
using controltest::Root;

struct Splits {
  std::vector<int32_t> aStarts;  // the split position at each start
  std::vector<int32_t> aSplits;  // the split position at each split
  int32_t Started(Splitter* p) {
    aStarts.push_back(p->GetSplitPosition());
    return 0;
  }
  int32_t Split(Splitter* p) {
    aSplits.push_back(p->GetSplitPosition());
    return 0;
  }
};

class SplitterTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    pRoot = std::make_unique<Root>();
    // Moves up and down across the root's output area.
    pSplitter = std::make_unique<Splitter>(pRoot.get(), 0);
    pSplitter->SetPositionAndSize(Point(0, 50), Size(300, 3));
    pSplitter->SetDragRect(Rectangle(0, 20, 299, 149));
    pSplitter->SetSplitPosition(50);
    pSplitter->aStartSplitHdl = Link::Create<&Splits::Started>(&aSplits);
    pSplitter->aSplitHdl = Link::Create<&Splits::Split>(&aSplits);
    pSplitter->Show();
    Pump();
  }
  void TearDown() override {
    pSplitter.reset();
    pRoot.reset();
    LibraryTest::TearDown();
  }
  static void SetDragFull(bool bOn) {
    uint32_t aWords[3] = {0, 0, 0};
    if (bOn) aWords[0] = SETTINGS_DRAGFULL;
    Application::SetSettings(aWords);
  }
  // A screen point of the root's output pixels.
  win16::POINT At(int32_t nX, int32_t nY) const {
    const Point a = pRoot->OutputToScreen(Point(nX, nY));
    return win16::POINT{static_cast<win16::INT>(a.X()), static_cast<win16::INT>(a.Y())};
  }
  static void Run() {
    while (win16::input::FeedNext()) Pump();
    Pump();
  }
  // The screen pixel at the root's output pixel.
  uint32_t Pixel(int32_t nX, int32_t nY) const {
    const win16::POINT a = At(nX, nY);
    const win16::HDC hScreen = win16::GetDC(0);
    const uint32_t n = win16::GetPixel(hScreen, a.x, a.y);
    win16::ReleaseDC(0, hScreen);
    return n;
  }
  // Presses on the splitter and moves to each y; the release follows at the last one.
  void Drag(std::initializer_list<int32_t> aYs, bool bRelease = true) {
    const win16::POINT aDown = At(100, 51);
    win16::input::Script({win16::input::Down(aDown.x, aDown.y)});
    int32_t nLast = 51;
    for (int32_t nY : aYs) {
      const win16::POINT a = At(100, nY);
      win16::input::Script({win16::input::MouseMove(a.x, a.y)});
      nLast = nY;
    }
    if (bRelease) {
      const win16::POINT a = At(100, nLast);
      win16::input::Script({win16::input::Up(a.x, a.y)});
    }
    Run();
  }

  Splits aSplits;
  std::unique_ptr<Root> pRoot;
  std::unique_ptr<Splitter> pSplitter;
};

TEST_F(SplitterTest, ADragShowsTheLineAndSplitsOnceAtTheEnd) {
  SetDragFull(false);
  // Which of the probes differ from what the screen showed before the drag.
  const Point aProbes[] = {{100, 88}, {100, 89}, {100, 90}, {100, 91},
                           {0, 90},   {299, 90}, {300, 90}};
  std::vector<uint32_t> aBefore;
  for (const Point& r : aProbes) aBefore.push_back(Pixel(r.X(), r.Y()));
  auto Changed = [&] {
    std::string a;
    for (size_t n = 0; n < std::size(aProbes); ++n)
      a += Pixel(aProbes[n].X(), aProbes[n].Y()) == aBefore[n] ? '.' : 'X';
    return a;
  };
  Drag({70, 90}, false);
  EXPECT_TRUE(pSplitter->IsDragging());
  EXPECT_EQ(aSplits.aStarts, std::vector<int32_t>{50});
  EXPECT_TRUE(aSplits.aSplits.empty());
  // The line is two pixels high, from y - 1, across the drag rectangle only.
  EXPECT_EQ(Changed(), ".XX.XX.");
  const win16::POINT aUp = At(100, 90);
  win16::input::Script({win16::input::Up(aUp.x, aUp.y)});
  Run();
  EXPECT_FALSE(pSplitter->IsDragging());
  EXPECT_EQ(Changed(), ".......");
  EXPECT_EQ(aSplits.aSplits, std::vector<int32_t>{90});
  EXPECT_EQ(pSplitter->GetSplitPosition(), 90);
  EXPECT_EQ(pSplitter->GetLastSplitPosition(), 0);
}

TEST_F(SplitterTest, DragsByModeAsTables) {
  struct Case {
    const char* pName;
    bool bFull;
    std::vector<int32_t> aYs;
    bool bEscape;
    std::vector<int32_t> aSplits;
    int32_t nEnd;
  };
  const Case aCases[] = {
      {"clamped below the rectangle's top", false, {30, 5}, false, {21}, 21},
      {"clamped above its bottom", false, {300}, false, {148}, 148},
      {"back where it started: no split", false, {80, 51}, false, {}, 50},
      {"Escape: no split", false, {80}, true, {}, 50},
      // The end splits once more where the drag point differs from the start.
      {"whole windows: every move splits", true, {60, 70, 70, 80}, false, {60, 70, 80, 80}, 80},
      {"whole windows: back to the start splits there", true, {60, 51}, false, {60, 51}, 51},
      {"whole windows: Escape goes back and splits", true, {60, 70}, true, {60, 70, 51}, 51},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pName);
    pSplitter->SetSplitPosition(50);
    aSplits = Splits();
    SetDragFull(c.bFull);
    const win16::POINT aDown = At(100, 51);
    // Past the double-click time, so that each press starts a drag of its own.
    win16::input::Script({win16::input::Wait(1000), win16::input::Down(aDown.x, aDown.y)});
    for (int32_t nY : c.aYs) {
      const win16::POINT a = At(100, nY);
      win16::input::Script({win16::input::MouseMove(a.x, a.y)});
    }
    if (c.bEscape)
      win16::input::Script(
          {win16::input::KeyDown(win16::VK_ESCAPE), win16::input::KeyUp(win16::VK_ESCAPE)});
    const win16::POINT aUp = At(100, c.aYs.back());
    win16::input::Script({win16::input::Up(aUp.x, aUp.y)});
    Run();
    EXPECT_FALSE(pSplitter->IsDragging());
    EXPECT_EQ(aSplits.aSplits, c.aSplits);
    EXPECT_EQ(pSplitter->GetSplitPosition(), c.nEnd);
  }
}

TEST_F(SplitterTest, ADoubleClickGoesToTheLastPosition) {
  SetDragFull(false);
  pSplitter->SetLastSplitPosition(120);
  MouseEvent aDouble;
  aDouble.aPos = Point(100, 1);
  aDouble.nCode = MOUSE_LEFT;
  aDouble.nClicks = 2;
  pSplitter->MouseButtonDown(aDouble);
  EXPECT_EQ(pSplitter->GetSplitPosition(), 120);
  EXPECT_EQ(pSplitter->GetLastSplitPosition(), 50);
  pSplitter->MouseButtonDown(aDouble);
  EXPECT_EQ(pSplitter->GetSplitPosition(), 50);
  EXPECT_EQ(aSplits.aSplits, (std::vector<int32_t>{120, 50}));
  // Nothing where the two are the same.
  pSplitter->SetLastSplitPosition(50);
  pSplitter->MouseButtonDown(aDouble);
  EXPECT_EQ(aSplits.aSplits.size(), 2u);

  // After a drag the last position is 0, which the double click clamps into the rectangle.
  Drag({80});
  EXPECT_EQ(pSplitter->GetLastSplitPosition(), 0);
  pSplitter->MouseButtonDown(aDouble);
  EXPECT_EQ(pSplitter->GetSplitPosition(), 21);

  // With no drag rectangle every position is 1.
  pSplitter->SetDragRect(Rectangle());
  pSplitter->SetLastSplitPosition(77);
  pSplitter->MouseButtonDown(aDouble);
  EXPECT_EQ(pSplitter->GetSplitPosition(), 1);
}

TEST_F(SplitterTest, TheStyleChoosesTheDirectionSizeAndPointer) {
  Splitter aAcross(pRoot.get(), WB_HSCROLLSPLIT);
  EXPECT_TRUE(aAcross.IsHorizontal());
  EXPECT_EQ(aAcross.GetSize(), Size(3, win16::GetSystemMetrics(win16::SM_CYHSCROLL)));
  EXPECT_EQ(aAcross.GetPointer(), Pointer(10));
  EXPECT_FALSE(pSplitter->IsHorizontal());
  EXPECT_EQ(pSplitter->GetPointer(), Pointer(11));
  EXPECT_EQ(aAcross.GetRefWindow(), pRoot.get());

  // A horizontal splitter adjusted by its subclass to even positions.
  struct Even : Splitter {
    using Splitter::Splitter;
    void AdjustSplitPoint(Point& r) override { r.X() = r.X() / 2 * 2; }
  } aEven(pRoot.get(), WB_HSCROLLSPLIT);
  aEven.SetDragRect(Rectangle(10, 0, 200, 199));
  aEven.SetLastSplitPosition(57);
  MouseEvent aDouble;
  aDouble.nCode = MOUSE_LEFT;
  aDouble.nClicks = 2;
  aEven.MouseButtonDown(aDouble);
  EXPECT_EQ(aEven.GetSplitPosition(), 56);
}

}  // namespace
