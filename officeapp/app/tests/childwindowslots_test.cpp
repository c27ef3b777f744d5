// The application's child-window slots (browser 10163, hyperlink bar 10360, navigator 10366)
// reach the framework's child windows: a call without a value toggles, a bool value shows or
// hides, the state says whether the window is shown, and a slot whose window nobody registered
// is disabled and shows nothing.
#include <memory>
#include <vector>

#include "app/application.h"
#include "app/systemwindow.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemstate.h"
#include "officefixture.h"
#include "tavfrm/callmode.h"
#include "tavfrm/childwindow.h"
#include "tavfrm/childwindowmanager.h"
#include "tavfrm/childwindowregistration.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/frameworkdesktop.h"
#include "tavfrm/frameworkdockingwindow.h"
#include "tavfrm/frameworkregistry.h"

namespace {

constexpr uint16_t kBrowser = 10163;
constexpr uint16_t kBar = 10360;
constexpr uint16_t kNavigator = 10366;

// Counts the windows made, which tells a window made anew from one that was merely still shown.
int nMade = 0;

ChildWindow* CreateDocked(Window* pParent, uint16_t nId, Bindings* pBindings,
                          ChildWindowInfo* pInfo) {
  ++nMade;
  // The order matters: the docking window needs its child window at construction, and Initialize
  // comes last, when the window, its size and its alignment are set.
  auto* pChild = new ChildWindow(pParent, nId);
  auto* pWindow = new FrameworkDockingWindow(pBindings, pChild, pParent, WB_DOCKABLE);
  pWindow->SetSize(Size(200, 24));
  pChild->SetWindow(pWindow);
  pChild->SetAlignment(CHILDWINDOW_ALIGN_TOP);
  pChild->Initialize(pInfo);
  return pChild;
}

// The slot's state as the framework asks it: 1 disabled, 48 with the bool value.
struct State {
  uint16_t nState;
  bool bShown;
};
State StateOf(TestOfficeApplication& rApp, uint16_t nSlot) {
  std::unique_ptr<PoolItem> pState;
  const uint16_t nState = rApp.GetDispatcher().QueryState(nSlot, pState);
  // A slot that gives no value leaves the pointer null and the cast gives null too, so bShown is
  // false for it.
  const auto* pBool = dynamic_cast<const BoolItem*>(pState.get());
  return {nState, pBool && pBool->GetValue()};
}

TEST_F(OfficeTest, TheChildWindowSlotsShowAndHideTheFrameworksChildWindows) {
  struct Step {
    uint16_t nSlot;
    int nValue;  // -1: no value (toggle), else the bool given
    bool bBarShown;
    bool bBrowserShown;
  };
  // Each row gives both windows after the step. The bar goes on, off and on again, stays on at a
  // second 1, and is hidden by the first 0. It is therefore made in the first and third steps, the
  // browser in the fifth, three windows in all.
  const Step aSteps[] = {
      {kBar, -1, true, false},     {kBar, -1, false, false},   {kBar, 1, true, false},
      {kBar, 1, true, false},      {kBrowser, -1, true, true}, {kBar, 0, false, true},
      {kBar, 0, false, true},      {kBrowser, 0, false, false},
  };
  std::vector<State> aBar;
  std::vector<State> aBrowser;
  std::vector<bool> aBarShown;
  std::vector<bool> aBrowserShown;
  State aNavigator{};
  // Starts as true so that the check for false at the end can pass only if the manager really gave
  // that answer.
  bool bNavigatorShown = true;
  RunMain([&](TestOfficeApplication& rApp) {
    // The docked windows need a main window as a parent, and one is made only if the application
    // has none. It is declared out here to last until the end of the function.
    std::unique_ptr<WorkWindow> pMain;
    if (!Application::GetMainWindow()) {
      pMain = std::make_unique<WorkWindow>(nullptr, WB_APP | WB_MOVEABLE | WB_SIZEABLE);
      pMain->SetPositionAndSize(Point(0, 0), Size(320, 240));
      pMain->Show();
    }
    rApp.GetRegistry().RegisterChildWindow(nullptr, {&CreateDocked, kBar, 0});
    rApp.GetRegistry().RegisterChildWindow(nullptr, {&CreateDocked, kBrowser, 0});
    ChildWindowManager& rWindows = rApp.GetDesktop().GetChildWindows();
    for (const Step& s : aSteps) {
      if (s.nValue < 0) {
        (void)rApp.GetDispatcher().Execute(s.nSlot, CALLMODE_NOW);
      } else {
        const BoolItem aValue(s.nSlot, s.nValue != 0);
        (void)rApp.GetDispatcher().Execute(s.nSlot, CALLMODE_NOW, {&aValue});
      }
      // Both slots are asked after each step, not just the one called, so an effect on the other
      // window would show.
      aBar.push_back(StateOf(rApp, kBar));
      aBrowser.push_back(StateOf(rApp, kBrowser));
      aBarShown.push_back(rWindows.IsShown(kBar));
      aBrowserShown.push_back(rWindows.IsShown(kBrowser));
    }
    (void)rApp.GetDispatcher().Execute(kNavigator, CALLMODE_NOW);
    bNavigatorShown = rWindows.IsShown(kNavigator);
    aNavigator = StateOf(rApp, kNavigator);
    // Hides the windows while their parent still exists; Pump then handles what is pending before
    // pMain goes.
    rWindows.HideAll();
    Pump();
  });
  for (size_t n = 0; n < std::size(aSteps); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(aBarShown[n], aSteps[n].bBarShown);
    EXPECT_EQ(aBrowserShown[n], aSteps[n].bBrowserShown);
    // A hidden window is not a disabled slot: the state stays set and the bool value alone says
    // whether it is shown.
    EXPECT_EQ(aBar[n].nState, ITEM_STATE_SET);
    EXPECT_EQ(aBar[n].bShown, aSteps[n].bBarShown);
    EXPECT_EQ(aBrowser[n].nState, ITEM_STATE_SET);
    EXPECT_EQ(aBrowser[n].bShown, aSteps[n].bBrowserShown);
  }
  EXPECT_EQ(nMade, 3) << "the bar twice, the browser once; a show of a shown one makes none";
  EXPECT_FALSE(bNavigatorShown) << "nothing is registered for the navigator";
  EXPECT_EQ(aNavigator.nState, ITEM_STATE_DISABLED);
}

}  // namespace
