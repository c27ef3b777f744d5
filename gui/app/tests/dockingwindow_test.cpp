// Docking windows: dragged by scripted mouse steps to each side of a work window and out into a
// floating wrapper and back; Escape during the drag; the floating mode switched directly.
#include <memory>
#include <string>

#include "app/dockingwindow.h"
#include "mousesteps.h"
#include "windowfixture.h"

namespace {

using namespace wintest;

std::string Text(const Rectangle& r) {
  return std::to_string(r.Left()) + "," + std::to_string(r.Top()) + " " +
         std::to_string(r.GetWidth()) + "x" + std::to_string(r.GetHeight());
}

constexpr int32_t kSide = 60;  // the width of a strip docked left or right
constexpr int32_t kBar = 40;   // the height of one docked at the top or bottom
constexpr int32_t kNear = 20;  // how near an edge the pointer docks

// A docking window that docks as a strip along the side of its frame the pointer comes near,
// and floats elsewhere.
class SideDockingWindow : public DockingWindow {
 public:
  SideDockingWindow(CallLog& rNewLog, Window* pNewParent)
      : DockingWindow(pNewParent, WB_DOCKABLE | WB_MOVEABLE | WB_CLOSEABLE), rLog(rNewLog) {}

  void StartDocking() override { rLog.push_back("StartDocking"); }
  bool Docking(const Point& rPos, Rectangle& rRect) override {
    Window* pFrame = GetDockParent();
    const Point aOrigin = pFrame->OutputToScreen(Point(0, 0));
    const Size aOut = pFrame->GetOutputSizePixel();
    const int32_t nAtX = rPos.X() - aOrigin.X(), nAtY = rPos.Y() - aOrigin.Y();
    if (nAtX < kNear)
      rRect = Rectangle(aOrigin, Size(kSide, aOut.Height()));
    else if (nAtX >= aOut.Width() - kNear)
      rRect = Rectangle(Point(aOrigin.X() + aOut.Width() - kSide, aOrigin.Y()),
                        Size(kSide, aOut.Height()));
    else if (nAtY < kNear)
      rRect = Rectangle(aOrigin, Size(aOut.Width(), kBar));
    else if (nAtY >= aOut.Height() - kNear)
      rRect = Rectangle(Point(aOrigin.X(), aOrigin.Y() + aOut.Height() - kBar),
                        Size(aOut.Width(), kBar));
    else
      return true;
    return false;
  }
  void EndDocking(const Rectangle& rRect, bool bFloatMode) override {
    rLog.push_back(std::string("EndDocking ") + Text(rRect) +
                   (bFloatMode ? " floating" : " docked") +
                   (IsDockingCanceled() ? " cancelled" : ""));
    DockingWindow::EndDocking(rRect, bFloatMode);
  }
  void FloatingModeChanged() override {
    rLog.push_back(std::string("FloatingModeChanged ") +
                   (IsFloatingMode() ? "floating" : "docked"));
  }

 private:
  CallLog& rLog;
};

class DockingWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    pFrame = std::make_unique<RootWindow>(aLog, WB_APP | WB_MOVEABLE | WB_BORDER);
    pFrame->SetPositionAndSize(Point(0, 0), Size(640, 480));
    pFrame->Show();
    aOrigin = pFrame->OutputToScreen(Point(0, 0));
    aOut = pFrame->GetOutputSizePixel();
    pDock = std::make_unique<SideDockingWindow>(aLog, pFrame.get());
    pDock->SetPositionAndSize(Point(0, 0), Size(kSide, aOut.Height()));
    pDock->Show();
    Pump();
  }
  void TearDown() override {
    pDock.reset();
    pFrame.reset();
    WindowTest::TearDown();
  }
  // Where the docking window or its wrapper lies: in the frame's output while docked, on the
  // screen while floating.
  std::string Geometry() const {
    if (pDock->IsFloatingMode()) {
      const Window* pWrapper = pDock->GetFloatingWindow();
      return "floating " + Text(Rectangle(pWrapper->GetPosition(), pWrapper->GetSize())) + " in " +
             std::to_string(pDock->GetSize().Width()) + "x" +
             std::to_string(pDock->GetSize().Height());
    }
    return "docked " + Text(Rectangle(pDock->GetPosition(), pDock->GetSize()));
  }
  // A drag from a point of the frame's output through the middle to another.
  void Drag(const Point& rFrom, const Point& rTo) {
    win16::input::Script(
        {Down(aOrigin.X() + rFrom.X(), aOrigin.Y() + rFrom.Y()),
         MouseMove(aOrigin.X() + aOut.Width() / 2, aOrigin.Y() + aOut.Height() / 2),
         MouseMove(aOrigin.X() + rTo.X(), aOrigin.Y() + rTo.Y()),
         Up(aOrigin.X() + rTo.X(), aOrigin.Y() + rTo.Y())});
    RunScript();
    // No double click with the next drag.
    Machine().Advance(1000);
  }

  std::unique_ptr<RootWindow> pFrame;
  std::unique_ptr<SideDockingWindow> pDock;
  Point aOrigin;
  Size aOut;
};

TEST_F(DockingWindowTest, DraggedToEachSideItDocksThereAndFloatsBetween) {
  const int32_t nW = aOut.Width(), nH = aOut.Height();
  EXPECT_EQ(Geometry(), "docked " + Text(Rectangle(Point(0, 0), Size(kSide, nH))));
  struct Case {
    const char* pName;
    Point aFrom, aTo;
    std::string aGeometry;
  } aCases[] = {
      {"right", Point(30, 200), Point(nW - 5, 200),
       "docked " + Text(Rectangle(Point(nW - kSide, 0), Size(kSide, nH)))},
      {"top", Point(nW - 30, 200), Point(300, 5),
       "docked " + Text(Rectangle(Point(0, 0), Size(nW, kBar)))},
      {"bottom", Point(300, 20), Point(300, nH - 5),
       "docked " + Text(Rectangle(Point(0, nH - kBar), Size(nW, kBar)))},
      {"left", Point(300, nH - 20), Point(5, 200),
       "docked " + Text(Rectangle(Point(0, 0), Size(kSide, nH)))},
  };
  for (const Case& c : aCases) {
    Drag(c.aFrom, c.aTo);
    EXPECT_EQ(Geometry(), c.aGeometry) << c.pName;
    EXPECT_EQ(pDock->GetParent(), pFrame.get()) << c.pName;
  }
  EXPECT_EQ(Only({"FloatingModeChanged"}).size(), 0u);
  EXPECT_EQ(Only({"StartDocking"}).size(), 4u);

  // Dropped in the middle it floats: the rectangle, moved with the pointer, grows by the
  // wrapper's frame, and the window fills the wrapper's output.
  aLog.clear();
  win16::input::Script({Down(aOrigin.X() + 30, aOrigin.Y() + 100),
                        MouseMove(aOrigin.X() + 230, aOrigin.Y() + 150),
                        Up(aOrigin.X() + 230, aOrigin.Y() + 150)});
  RunScript();
  Machine().Advance(1000);
  ASSERT_TRUE(pDock->IsFloatingMode());
  auto* pWrapper = dynamic_cast<FloatingWindow*>(pDock->GetFloatingWindow());
  ASSERT_NE(pWrapper, nullptr);
  int32_t nL = 0, nT = 0, nR = 0, nB = 0;
  pWrapper->GetFrameWidths(nL, nT, nR, nB);
  EXPECT_TRUE(pWrapper->HasCaption());
  const Rectangle aFloat(Point(aOrigin.X() + 200 - nL, aOrigin.Y() + 50 - nT),
                         Size(kSide + nL + nR, nH + nT + nB));
  EXPECT_EQ(Geometry(),
            "floating " + Text(aFloat) + " in " + std::to_string(kSide) + "x" + std::to_string(nH));
  EXPECT_EQ(pDock->GetParent(), pWrapper);
  EXPECT_TRUE(pWrapper->IsVisible());
  EXPECT_TRUE(pDock->IsVisible());
  EXPECT_EQ(pDock->GetPosition(), Point(0, 0));
  EXPECT_EQ(Only({"EndDocking", "FloatingModeChanged"}),
            (CallLog{"EndDocking " + Text(aFloat) + " floating", "FloatingModeChanged floating"}));

  // Its wrapper's caption drags it back to the left side.
  aLog.clear();
  const int32_t nCaptionX = aFloat.Left() + 30, nCaptionY = aFloat.Top() + nT - 6;
  win16::input::Script({Down(nCaptionX, nCaptionY), MouseMove(aOrigin.X() + 5, aOrigin.Y() + 200),
                        Up(aOrigin.X() + 5, aOrigin.Y() + 200)});
  RunScript();
  EXPECT_EQ(Geometry(), "docked " + Text(Rectangle(Point(0, 0), Size(kSide, nH))));
  EXPECT_EQ(pDock->GetParent(), pFrame.get());
  EXPECT_EQ(Only({"FloatingModeChanged"}), CallLog{"FloatingModeChanged docked"});
  EXPECT_TRUE(pDock->IsVisible());
  // The wrapper is gone, and the tracking rectangle with it.
  EXPECT_EQ(pDock->GetFloatingWindow(), nullptr);
  EXPECT_EQ(Global().aScreenTracking.nUses, 0);
}

TEST_F(DockingWindowTest, EscapeDuringTheDragRestoresTheStartThroughEndDocking) {
  const Rectangle aStart(aOrigin, Size(kSide, aOut.Height()));
  win16::input::Script(
      {Down(aOrigin.X() + 30, aOrigin.Y() + 200), MouseMove(aOrigin.X() + 300, aOrigin.Y() + 200),
       MouseMove(aOrigin.X() + aOut.Width() - 5, aOrigin.Y() + 200),
       win16::input::KeyDown(win16::VK_ESCAPE), win16::input::KeyUp(win16::VK_ESCAPE),
       Up(aOrigin.X() + aOut.Width() - 5, aOrigin.Y() + 200)});
  RunScript();
  EXPECT_EQ(Only({"EndDocking"}), CallLog{"EndDocking " + Text(aStart) + " docked cancelled"});
  EXPECT_FALSE(pDock->IsDockingCanceled());
  EXPECT_EQ(Geometry(), "docked " + Text(Rectangle(Point(0, 0), Size(kSide, aOut.Height()))));
  // The screen shows no tracking rectangle any more.
  EXPECT_EQ(Global().aScreenTracking.bShown, 0);
}

TEST_F(DockingWindowTest, APressOnAChildStartsTheDragToo) {
  RecordingWindow aChild(aLog, "child", pDock.get(), 0);
  aChild.SetPositionAndSize(Point(10, 100), Size(40, 40));
  aChild.Show();
  Drag(Point(30, 120), Point(aOut.Width() - 5, 200));
  EXPECT_EQ(Geometry(), "docked " + Text(Rectangle(Point(aOut.Width() - kSide, 0),
                                                   Size(kSide, aOut.Height()))));
  EXPECT_EQ(Only({"child:Notify", "StartDocking"}), CallLog{"StartDocking"});
}

TEST_F(DockingWindowTest, ADoubleClickAndSetFloatingModeSwitchAndKeepBothPlaces) {
  pDock->SetFloatingPos(Point(300, 250));
  win16::input::Script(
      {Down(aOrigin.X() + 30, aOrigin.Y() + 200), Up(aOrigin.X() + 30, aOrigin.Y() + 200),
       Down(aOrigin.X() + 30, aOrigin.Y() + 200), Up(aOrigin.X() + 30, aOrigin.Y() + 200)});
  RunScript();
  ASSERT_TRUE(pDock->IsFloatingMode());
  const Window* pWrapper = pDock->GetFloatingWindow();
  EXPECT_EQ(pWrapper->GetPosition(), Point(300, 250));
  EXPECT_EQ(pDock->GetSize(), Size(kSide, aOut.Height()));
  pDock->SetFloatingPos(Point(320, 260));
  EXPECT_EQ(pWrapper->GetPosition(), Point(320, 260));
  pDock->SetFloatingMode(false);
  EXPECT_EQ(Geometry(), "docked " + Text(Rectangle(Point(0, 0), Size(kSide, aOut.Height()))));
  EXPECT_EQ(pDock->GetFloatingPos(), Point(320, 260));
  // Destroyed while floating, the window takes its wrapper with it (the leak check sees it).
  pDock->SetFloatingMode(true);
  EXPECT_TRUE(pDock->IsFloatingMode());
  pDock.reset();
  EXPECT_EQ(pFrame->GetChildCount(), 0);
}

}  // namespace
