// Child windows: shown and hidden through their slot, their state, docking at the alignments
// the window accepts, floating, the info kept between showings, and the screen they make.
#include <memory>
#include <string>
#include <vector>

#include "app/systemwindow.h"
#include "foundation/brush.h"
#include "foundation/color.h"
#include "frameworkfixture.h"
#include "kotlib/boolitem.h"
#include "pixelmask.h"
#include "tavfrm/callmode.h"
#include "tavfrm/childwindow.h"
#include "tavfrm/childwindowmanager.h"
#include "tavfrm/childwindowregistration.h"
#include "tavfrm/frameworkdockingwindow.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotrecord.h"
#include "win16.h"

namespace {

constexpr uint16_t kBar = 10360;
constexpr win16::COLORREF kRed = 0x000000FF;

// A bar as the hyperlink bar docks: at the top, at the bottom or floating; asked for the left
// edge it has no docked size, the right edge it refuses.
class TestBar final : public FrameworkDockingWindow {
 public:
  TestBar(Bindings* pNewBindings, ChildWindow* pNewChild, Window* pNewParent)
      : FrameworkDockingWindow(pNewBindings, pNewChild, pNewParent, WB_DOCKABLE | WB_CLOSEABLE) {
    SetBackgroundBrush(Brush(Color(COL_LIGHTRED), Color(COL_LIGHTRED), BRUSH_SOLID));
    SetSize(Size(200, 24));
    SetFloatingPos(Point(120, 200));
  }
  uint16_t CheckAlignment(uint16_t nCurrent, uint16_t nRequested) override {
    return nRequested == CHILDWINDOW_ALIGN_RIGHT ? nCurrent : nRequested;
  }
  Size CalcDockingSize(uint16_t nAlign) override {
    return nAlign == CHILDWINDOW_ALIGN_LEFT ? Size() : Size(200, 24);
  }
};

int nMade = 0;
ChildWindowInfo aGivenInfo;
bool bGivenInfo = false;

ChildWindow* CreateBar(Window* pParent, uint16_t nId, Bindings* pBindings, ChildWindowInfo* pInfo) {
  ++nMade;
  bGivenInfo = pInfo != nullptr;
  if (pInfo) aGivenInfo = *pInfo;
  auto* pChild = new ChildWindow(pParent, nId);
  pChild->SetWindow(new TestBar(pBindings, pChild, pParent));
  pChild->SetAlignment(CHILDWINDOW_ALIGN_TOP);
  pChild->Initialize(pInfo);
  return pChild;
}

// The slot as an application's table holds it: the framework's toggle and state.
extern const SlotRecord aBarSlots[];
const SlotRecord aBarSlots[] = {
    {kBar, 0, kBar, 0, SLOT_NO_MASTER, 0, &ChildWindowManager::ExecuteToggleSlot,
     &ChildWindowManager::GetToggleState, nullptr, ".InsertHyperlink", ".InsertHyperlink",
     nullptr, &aBarSlots[0], nullptr, 0, 0},
};

class BarShell final : public Shell {
 public:
  BarShell() : aInterface(nullptr, "BarShell", ResourceId(0), 905, nullptr, nullptr, aBarSlots, 1) {
    (void)aInterface.Complete();
    SetInterface(&aInterface);
  }
  SlotInterface aInterface;
};

// The screen in blocks of 8 pixels: 'R' where the block's middle is the bar's red, '.' else.
std::vector<std::string> Mask(int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight) {
  const win16::HDC hScreen = win16::GetDC(0);
  std::vector<std::string> aRows;
  for (int32_t y = nY + 4; y < nY + nHeight; y += 8) {
    std::string aRow;
    for (int32_t x = nX + 4; x < nX + nWidth; x += 8)
      aRow += win16::GetPixel(hScreen, static_cast<win16::INT>(x), static_cast<win16::INT>(y)) == kRed
                  ? 'R'
                  : '.';
    aRows.push_back(aRow);
  }
  win16::ReleaseDC(0, hScreen);
  return aRows;
}

class ChildWindowTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    nMade = 0;
    pMain = std::make_unique<WorkWindow>(nullptr, WB_APP | WB_MOVEABLE | WB_SIZEABLE);
    pMain->SetPositionAndSize(Point(0, 0), Size(320, 240));
    pMain->Show();
    App().GetRegistry().RegisterChildWindow(nullptr, ChildWindowRegistration{&CreateBar, kBar, 0});
    App().GetDispatcher().Push(aShell);
    Pump();
  }
  void TearDown() override {
    App().GetDesktop().CloseAll();
    Pump();
    pMain.reset();
    FrameworkTest::TearDown();
  }
  ChildWindowManager& Windows() { return App().GetDesktop().GetChildWindows(); }
  TestBar& Bar() { return static_cast<TestBar&>(*Windows().GetChildWindow(kBar)->GetWindow()); }
  bool Shown() {
    std::unique_ptr<PoolItem> pState;
    const uint16_t nState = App().GetDispatcher().QueryState(kBar, pState);
    EXPECT_EQ(nState, 48);
    return pState && static_cast<BoolItem&>(*pState).GetValue();
  }
  // The main window's output area on the screen.
  std::vector<std::string> MainMask() {
    const Point aAt = pMain->OutputToScreen(Point(0, 0));
    return Mask(aAt.X(), aAt.Y(), 160, pMain->GetOutputSizePixel().Height());
  }

  std::unique_ptr<WorkWindow> pMain;
  BarShell aShell;
};

TEST_F(ChildWindowTest, TheSlotTogglesTheWindowAndItsStateFollows) {
  EXPECT_FALSE(Shown());
  (void)App().GetDispatcher().Execute(kBar, CALLMODE_NOW);
  EXPECT_TRUE(Windows().IsShown(kBar));
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(bGivenInfo) << "nothing saved yet";
  (void)App().GetDispatcher().Execute(kBar, CALLMODE_NOW);
  EXPECT_FALSE(Windows().IsShown(kBar));
  EXPECT_FALSE(Shown());
  // An explicit value shows or hides, whatever the state.
  const BoolItem aOn(kBar, true);
  (void)App().GetDispatcher().Execute(kBar, CALLMODE_NOW, {&aOn});
  (void)App().GetDispatcher().Execute(kBar, CALLMODE_NOW, {&aOn});
  EXPECT_TRUE(Windows().IsShown(kBar));
  EXPECT_EQ(nMade, 2);
  EXPECT_EQ(Log().GetCalls("ChildWindow"), (std::vector<LoggedCall>{{"ChildWindow", kBar, 1},
                                                                    {"ChildWindow", kBar, 0},
                                                                    {"ChildWindow", kBar, 1}}));
  // A slot of a child window nobody registered is disabled.
  App().GetRegistry().RegisterChildWindow(nullptr, ChildWindowRegistration{nullptr, 10163, 0});
  EXPECT_FALSE(Windows().Show(10163)) << "no creation function";
}

TEST_F(ChildWindowTest, TheWindowDocksWhereItAcceptsAndFloatsOnItsOwn) {
  ASSERT_TRUE(Windows().Show(kBar));
  Pump();
  const int32_t nWidth = pMain->GetOutputSizePixel().Width();
  EXPECT_EQ(Bar().GetPosition(), Point(0, 0));
  EXPECT_EQ(Bar().GetSize(), Size(nWidth, 24));
  const std::vector<std::string> aTop = MainMask();
  // The right edge is refused, the left has no docked size: the bar stays at the top.
  Bar().SetAlignment(CHILDWINDOW_ALIGN_RIGHT);
  Bar().SetAlignment(CHILDWINDOW_ALIGN_LEFT);
  EXPECT_EQ(Bar().GetAlignment(), CHILDWINDOW_ALIGN_TOP);
  Bar().SetAlignment(CHILDWINDOW_ALIGN_BOTTOM);
  Pump();
  EXPECT_EQ(Bar().GetPosition(), Point(0, pMain->GetOutputSizePixel().Height() - 24));
  const std::vector<std::string> aBottom = MainMask();
  Bar().SetAlignment(CHILDWINDOW_ALIGN_FLOATING);
  Pump();
  ASSERT_TRUE(Bar().IsFloatingMode());
  Window* pFloating = Bar().GetFloatingWindow();
  ASSERT_TRUE(pFloating && pFloating->IsVisible());
  const Point aFloat = pFloating->OutputToScreen(Point(0, 0));
  const std::vector<std::string> aFloating = Mask(aFloat.X() - 8, aFloat.Y() - 24, 216, 56);
  EXPECT_EQ(Log().GetCalls("Align"),
            (std::vector<LoggedCall>{{"Align", kBar, CHILDWINDOW_ALIGN_TOP},
                                     {"Align", kBar, CHILDWINDOW_ALIGN_TOP},
                                     {"Align", kBar, CHILDWINDOW_ALIGN_TOP},
                                     {"Align", kBar, CHILDWINDOW_ALIGN_BOTTOM},
                                     {"Align", kBar, CHILDWINDOW_ALIGN_FLOATING}}));

  // Docked: the top three rows of blocks are the bar's, across the whole window.
  const std::string aBlank(20, '.'), aRed(20, 'R');
  ASSERT_GE(aTop.size(), 6u);
  EXPECT_EQ(aTop[0], aRed);
  EXPECT_EQ(aTop[2], aRed);
  EXPECT_EQ(aTop[3], aBlank);
  EXPECT_EQ(aBottom.back(), aRed);
  EXPECT_EQ(aBottom[0], aBlank);
  // Floating: its frame and caption above and around, the bar's 200 x 24 pixels inside.
  const std::vector<std::string> aFloatingMask = {
      "...........................",  //
      "...........................",  //
      "...........................",  //
      ".RRRRRRRRRRRRRRRRRRRRRRRRR.",  //
      ".RRRRRRRRRRRRRRRRRRRRRRRRR.",  //
      ".RRRRRRRRRRRRRRRRRRRRRRRRR.",  //
      "...........................",
  };
  EXPECT_EQ(aFloating, aFloatingMask) << JoinRows(aFloating);
  EXPECT_EQ(MainMask()[0], aBlank) << "nothing docked any more";
}

TEST_F(ChildWindowTest, TheInfoSavedWhenHiddenPlacesTheWindowAgain) {
  ASSERT_TRUE(Windows().Show(kBar));
  Bar().SetFloatingPos(Point(140, 180));
  Bar().SetAlignment(CHILDWINDOW_ALIGN_FLOATING);
  ASSERT_TRUE(Windows().Show(kBar, false));
  ASSERT_TRUE(Windows().Show(kBar));
  ASSERT_TRUE(bGivenInfo);
  EXPECT_EQ(aGivenInfo.nAlignment, CHILDWINDOW_ALIGN_FLOATING);
  EXPECT_EQ(aGivenInfo.aPos, Point(140, 180));
  EXPECT_TRUE(Bar().IsFloatingMode());
  EXPECT_EQ(Bar().GetFloatingWindow()->GetPosition(), Point(140, 180));
  // The close button of the floating window switches the child window off.
  EXPECT_TRUE(static_cast<FloatingWindow*>(Bar().GetFloatingWindow())->OnClose());
  EXPECT_FALSE(Windows().IsShown(kBar));
  Pump();
  // A dragged bar docks at the edge the pointer is near.
  ASSERT_TRUE(Windows().Show(kBar));
  Rectangle aRect(Point(0, 0), Size(200, 24));
  const Point aTopEdge = pMain->OutputToScreen(Point(60, 4));
  EXPECT_FALSE(Bar().Docking(aTopEdge, aRect)) << "it would dock";
  EXPECT_EQ(aRect.TopLeft(), pMain->OutputToScreen(Point(0, 0)));
  Bar().EndDocking(aRect, false);
  EXPECT_EQ(Bar().GetAlignment(), CHILDWINDOW_ALIGN_TOP);
  EXPECT_FALSE(Bar().IsFloatingMode());
  const Point aMiddle = pMain->OutputToScreen(Point(100, 100));
  EXPECT_TRUE(Bar().Docking(aMiddle, aRect)) << "away from the edges it floats";
  // Saved info that is not the framework's own is not taken.
  ChildWindowInfo aInfo;
  EXPECT_FALSE(aInfo.FromText("1,2,3"));
  EXPECT_FALSE(aInfo.FromText("1,2,3,4,8,2,"));
  EXPECT_FALSE(aInfo.FromText("1,2,x,4,8,1,"));
  EXPECT_FALSE(aInfo.FromText("1,2,999999,4,8,1,"));
  EXPECT_TRUE(aInfo.FromText("1,2,3,4,8,1,own text"));
  EXPECT_EQ(aInfo.aExtra, String("own text"));
}

}  // namespace
