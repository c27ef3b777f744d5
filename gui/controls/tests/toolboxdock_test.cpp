// The tool box as a docking window: dragged by scripted mouse steps to each side of a work
// window, which is its docking area, and out into its floating window and back; the line count
// and the side it ends on, and the floating window's size snapping to the floating sizes.
//
// Text buttons "abcd" are 41 x 23 and overlap by a pixel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/floatingwindow.h"
#include "controls/toolbox.h"
#include "controltest.h"
#include "libraryfixture.h"

namespace {

using controltest::Root;

std::string Text(const Rectangle& r) {
  return std::to_string(r.Left()) + "," + std::to_string(r.Top()) + " " +
         std::to_string(r.GetWidth()) + "x" + std::to_string(r.GetHeight());
}

win16::input::Step Down(const Point& r) {
  return win16::input::Down(static_cast<win16::INT>(r.X()), static_cast<win16::INT>(r.Y()));
}
win16::input::Step Up(const Point& r) {
  return win16::input::Up(static_cast<win16::INT>(r.X()), static_cast<win16::INT>(r.Y()));
}
win16::input::Step To(const Point& r) {
  return win16::input::MouseMove(static_cast<win16::INT>(r.X()), static_cast<win16::INT>(r.Y()));
}

class ToolBoxDockTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    pRoot = std::make_unique<Root>();
    aOrigin = pRoot->OutputToScreen(Point(0, 0));
    aOut = pRoot->GetOutputSizePixel();
    pBox = std::make_unique<ToolBox>(pRoot.get(), WB_DOCKABLE | WB_MOVEABLE | WB_SIZEABLE);
    pBox->SetButtonType(TOOLBOX_BUTTON_TEXT);
    for (uint16_t n = 1; n <= 4; ++n) pBox->InsertItem(n, "abcd");
    // Docked at the top along the whole work window, with room beside the buttons to grab.
    pBox->SetPositionAndSize(Point(0, 0), Size(aOut.Width(), 23));
    const Rectangle aArea(aOrigin, aOut);
    pBox->SetDockingArea(aArea, aArea);
    pBox->Show();
    controltest::Pump();
  }
  void TearDown() override {
    pBox.reset();
    pRoot.reset();
    LibraryTest::TearDown();
  }
  Point Screen(int32_t nX, int32_t nY) const { return Point(aOrigin.X() + nX, aOrigin.Y() + nY); }
  // Grabbed at a point of the work window's output, dragged through its middle to another.
  void Drag(const Point& rFrom, const Point& rTo) {
    const Point aMiddle = Screen(aOut.Width() / 2, aOut.Height() / 2);
    controltest::Feed({Down(Screen(rFrom.X(), rFrom.Y())), To(aMiddle),
                       To(Screen(rTo.X(), rTo.Y())), Up(Screen(rTo.X(), rTo.Y()))});
    // No double click with the next press.
    Machine().Advance(1000);
  }
  // Where the tool box lies: in the work window's output while docked, its floating window on
  // the screen while floating.
  std::string Geometry() const {
    if (const Window* pFloating = pBox->GetFloatingWindow())
      return "floating " + Text(Rectangle(pFloating->GetPosition(), pFloating->GetSize())) +
             " holding " + std::to_string(pBox->GetSize().Width()) + "x" +
             std::to_string(pBox->GetSize().Height());
    static const char* const aSide[] = {"left", "top", "right", "bottom"};
    return std::string("docked ") + aSide[pBox->GetAlign() & 3] + " " +
           Text(Rectangle(pBox->GetPosition(), pBox->GetSize()));
  }

  std::unique_ptr<Root> pRoot;
  std::unique_ptr<ToolBox> pBox;
  Point aOrigin;
  Size aOut;
};

TEST_F(ToolBoxDockTest, DraggedToEachSideItDocksThereAndFloatsInTheMiddle) {
  const int32_t nW = aOut.Width(), nH = aOut.Height();
  // A column is 41 wide and the work window high, a row 23 high and the work window wide. The
  // rectangle is where the drag moved it (the floating frame of 1 pixel and the caption of 14
  // taken off again), put 5 pixels before the pointer only where the pointer lies outside it:
  // lining docked tool boxes up along the side is the application's, as is the docking area.
  struct Case {
    const char* pName;
    Point aFrom, aTo;
    std::string aGeometry;
    bool bHorz;
  } aCases[] = {
      {"left", Point(nW - 10, 10), Point(5, 60), "docked left -1,36 41x" + std::to_string(nH),
       false},
      {"right", Point(20, 150), Point(nW - 5, 60),
       "docked right " + std::to_string(nW - 27) + ",41 41x" + std::to_string(nH), false},
      {"bottom", Point(nW - 20, 150), Point(100, nH - 5),
       "docked bottom 92," + std::to_string(nH - 24) + " " + std::to_string(nW) + "x23", true},
      {"top", Point(nW - 10, nH - 12), Point(100, 5),
       "docked top 94,0 " + std::to_string(nW) + "x23", true},
  };
  for (const Case& c : aCases) {
    Drag(c.aFrom, c.aTo);
    EXPECT_EQ(Geometry(), c.aGeometry) << c.pName;
    EXPECT_EQ(pBox->GetParent(), pRoot.get()) << c.pName;
    EXPECT_EQ(pBox->IsHorizontal(), c.bHorz) << c.pName;
  }

  // Dropped in the middle it floats: its floating window takes the floating size of one line
  // (four buttons and the floating frame) and the tool box fills it.
  Drag(Point(nW - 10, 10), Point(nW / 2, nH / 2));
  ASSERT_TRUE(pBox->IsFloatingMode());
  auto* pFloating = dynamic_cast<FloatingWindow*>(pBox->GetFloatingWindow());
  ASSERT_NE(pFloating, nullptr);
  EXPECT_TRUE(pFloating->IsVisible());
  EXPECT_TRUE(pFloating->HasCaption());
  EXPECT_EQ(pBox->GetPosition(), Point(0, 0));
  EXPECT_EQ(pFloating->GetOutputSizePixel(), pBox->GetSize());
  EXPECT_TRUE(pBox->IsHorizontal());
  EXPECT_EQ(pBox->GetFloatingSizes().back().nLines, 1);
  EXPECT_EQ(pBox->GetSize().Width(), pBox->GetFloatingSizes().back().nWidth);

  // Its caption drags it back to the left side.
  int32_t nL = 0, nT = 0, nR = 0, nB = 0;
  pFloating->GetFrameWidths(nL, nT, nR, nB);
  const Point aCaption(pFloating->GetPosition().X() + 20, pFloating->GetPosition().Y() + nT - 6);
  controltest::Feed({Down(aCaption), To(Screen(5, 60)), Up(Screen(5, 60))});
  Machine().Advance(1000);
  EXPECT_EQ(Geometry(), "docked left -15,52 41x" + std::to_string(nH));
  EXPECT_EQ(pBox->GetFloatingWindow(), nullptr);
  EXPECT_FALSE(pBox->IsHorizontal());
}

TEST_F(ToolBoxDockTest, ADoubleClickFloatsItAndTheFloatingWindowSnapsToTheFloatingSizes) {
  controltest::Feed({Down(Screen(aOut.Width() - 10, 10)), Up(Screen(aOut.Width() - 10, 10)),
                     Down(Screen(aOut.Width() - 10, 10)), Up(Screen(aOut.Width() - 10, 10))});
  ASSERT_TRUE(pBox->IsFloatingMode());
  auto* pFloating = dynamic_cast<FloatingWindow*>(pBox->GetFloatingWindow());
  ASSERT_NE(pFloating, nullptr);
  // The tool box tracks its floating window's size itself: pulled down by its bottom edge the
  // window takes the lines that height holds, two buttons a line.
  const auto& rSizes = pBox->GetFloatingSizes();
  ASSERT_GE(rSizes.size(), 2u);
  const ToolBoxFloatingSize aTwo = rSizes[rSizes.size() - 2];
  ASSERT_EQ(aTwo.nLines, 2);
  const Point aAt = pFloating->GetPosition();
  const Size aOuter = pFloating->GetSize();
  const Point aEdge(aAt.X() + aOuter.Width() / 2, aAt.Y() + aOuter.Height() - 1);
  controltest::Feed(
      {Down(aEdge), To(Point(aEdge.X(), aEdge.Y() + 24)), Up(Point(aEdge.X(), aEdge.Y() + 24))});
  EXPECT_EQ(pFloating->GetOutputSizePixel(), Size(aTwo.nWidth, aTwo.nHeight));
  EXPECT_EQ(pBox->GetSize(), Size(aTwo.nWidth, aTwo.nHeight));
  EXPECT_EQ(pFloating->GetPosition(), aAt);
}

TEST_F(ToolBoxDockTest, TheInnerEdgeDragOfTheManagerStartsNoDockingDrag) {
  // A wrapping tool box sized by its lines: its bottom edge, pulled down by the mouse on the
  // machine, gives it a second line; the docking drag stays out of the manager's drag.
  auto pSized = std::make_unique<ToolBox>(pRoot.get(), TB_LINESIZEABLE | TB_WRAP | WB_SIZEABLE);
  pSized->SetButtonType(TOOLBOX_BUTTON_TEXT);
  for (uint16_t n = 1; n <= 6; ++n) pSized->InsertItem(n, "abcd");
  pSized->SetPositionAndSize(Point(0, 40), Size(130, 22));
  pSized->SetDockingArea(Rectangle(aOrigin, aOut), Rectangle(aOrigin, aOut));
  pSized->Show();
  controltest::Pump();
  const win16::POINT aEdge = controltest::At(*pSized, 100, 21);
  controltest::Feed({win16::input::Down(aEdge.x, aEdge.y),
                     win16::input::MouseMove(aEdge.x, aEdge.y + 19),
                     win16::input::Up(aEdge.x, aEdge.y + 19)});
  EXPECT_EQ(pSized->GetLineCount(), 2);
  EXPECT_EQ(pSized->GetOutputSizePixel(), Size(130, 45));
  EXPECT_EQ(pSized->GetPosition(), Point(0, 40));
  EXPECT_FALSE(pSized->IsFloatingMode());
}

}  // namespace
