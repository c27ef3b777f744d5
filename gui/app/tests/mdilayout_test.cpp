// The MDI client between the library's other windows on the main window, and the activation
// of a child while another one is maximized.
#include <memory>

#include "app/application.h"
#include "app/globaldata.h"
#include "app/systemwindow.h"
#include "windowfixture.h"

namespace {

using namespace wintest;

constexpr uint16_t kMainStyle = WB_APP | WB_MOVEABLE | WB_SIZEABLE | WB_CLOSEABLE;
constexpr uint16_t kChildStyle = WB_MOVEABLE | WB_SIZEABLE | WB_CLOSEABLE | WB_MAXABLE;

class MdiLayoutTest : public WindowTest {
 protected:
  MdiLayoutTest() : WindowTest(LibraryTestTask{0, true, true}) {}
  void SetUp() override {
    WindowTest::SetUp();
    pMain = std::make_unique<WorkWindow>(nullptr, kMainStyle);
    pMain->SetPositionAndSize(Point(0, 0), Size(640, 480));
    pMain->Show();
    Pump();
  }
  void TearDown() override {
    pMain.reset();
    WindowTest::TearDown();
  }
  // The client's rectangle in the main window's client area.
  win16::RECT ClientPlace() {
    win16::RECT a;
    win16::GetWindowRect(Global().hMDIClient, &a);
    win16::POINT aTopLeft{a.left, a.top}, aBottomRight{a.right, a.bottom};
    win16::ScreenToClient(pMain->GetWindowHandle(), &aTopLeft);
    win16::ScreenToClient(pMain->GetWindowHandle(), &aBottomRight);
    return win16::RECT{aTopLeft.x, aTopLeft.y, aBottomRight.x, aBottomRight.y};
  }
  std::unique_ptr<Window> Bar(const Point& rPos, const Size& rSize) {
    auto p = std::make_unique<Window>(pMain.get(), 0);
    p->SetPositionAndSize(rPos, rSize);
    p->Show();
    Pump();
    return p;
  }
  std::unique_ptr<WorkWindow> pMain;
};

TEST_F(MdiLayoutTest, TheClientTakesTheLargestPartLeftBesideTheMainWindowsOtherWindows) {
  win16::RECT aFrame;
  win16::GetClientRect(pMain->GetWindowHandle(), &aFrame);
  EXPECT_EQ(ClientPlace().top, 0);
  // A bar docked at the top: the client starts below it, and grows back when it hides.
  auto pTop = Bar(Point(0, 0), Size(aFrame.right, 30));
  EXPECT_EQ(ClientPlace().top, 30);
  EXPECT_EQ(ClientPlace().bottom, aFrame.bottom);
  pTop->Hide();
  Pump();
  EXPECT_EQ(ClientPlace().top, 0);
  pTop->Show();
  // Two obstacles on the same side are both cut away.
  auto pSecond = Bar(Point(0, 30), Size(aFrame.right, 20));
  EXPECT_EQ(ClientPlace().top, 50);
  // One at the left of the rest: the part right of it is the largest.
  auto pLeft = Bar(Point(0, 50), Size(40, aFrame.bottom - 50));
  EXPECT_EQ(ClientPlace().left, 40);
  EXPECT_EQ(ClientPlace().top, 50);
  // One wholly outside changes nothing.
  auto pOutside = Bar(Point(aFrame.right + 10, 0), Size(20, 20));
  EXPECT_EQ(ClientPlace().left, 40);
  EXPECT_EQ(ClientPlace().right, aFrame.right);
  // The border kept free by docked windows.
  pTop.reset();
  pSecond.reset();
  pLeft.reset();
  Global().aFrameBorder[2] = 25;
  LayoutMdiClient();
  EXPECT_EQ(ClientPlace().left, 0);
  EXPECT_EQ(ClientPlace().right, aFrame.right - 25);
  Global().aFrameBorder[2] = 0;
  pOutside.reset();
  // Of two parts as large, the one right of the obstacle wins over the one left of it, and
  // the one below over the one above.
  const int32_t nColumn = 20 + aFrame.right % 2, nRow = 20 + aFrame.bottom % 2;
  {
    auto pMiddle = Bar(Point((aFrame.right - nColumn) / 2, 0), Size(nColumn, aFrame.bottom));
    EXPECT_EQ(ClientPlace().left, (aFrame.right + nColumn) / 2);
    EXPECT_EQ(ClientPlace().right, aFrame.right);
  }
  auto pMiddle = Bar(Point(0, (aFrame.bottom - nRow) / 2), Size(aFrame.right, nRow));
  EXPECT_EQ(ClientPlace().top, (aFrame.bottom + nRow) / 2);
  EXPECT_EQ(ClientPlace().bottom, aFrame.bottom);
}

TEST_F(MdiLayoutTest, ActivatingAnotherChildWhileOneIsMaximizedKeepsTheMaximizedLook) {
  MdiWindow aA(pMain.get(), kChildStyle);
  MdiWindow aB(pMain.get(), kChildStyle);
  aA.Show();
  aB.Show();
  Pump();
  aB.Maximize();
  Pump();
  ASSERT_TRUE(aB.IsMaximized());
  aA.ToTop(false);
  Pump();
  EXPECT_EQ(Application::GetActiveWorkWindow(), &aA);
  EXPECT_TRUE(aA.IsMaximized());
  EXPECT_FALSE(aB.IsMaximized());
  EXPECT_EQ(Global().bArrangeFlags[0], 0) << "the swap is over";
  // The client redraws again after the swap.
  EXPECT_TRUE(win16::IsWindowVisible(aA.GetWindowHandle()));
}

}  // namespace
