/*
 * Moves child windows through two lists: aShown from creation until hiding, aHidden from then
 * until deletion. Show handles both directions, and the toggle slot, HideAll and ModuleEnded all
 * hide or show through it. A window's info is read from the configuration just before its creation
 * and written back when it is hidden. Layout works on aShown alone and runs after a window joins
 * or leaves it. A posted event empties aHidden later, so that code of the window still on the call
 * stack can finish before its wrapper is deleted.
 */
#include "tavfrm/childwindowmanager.h"

#include <algorithm>
#include <initializer_list>
#include <new>

#include "app/application.h"
#include "app/window.h"
#include "kotlib/boolitem.h"
#include "kotlib/configgroup.h"
#include "kotlib/itemset.h"
#include "kotlib/whichiterator.h"
#include "kutils/link.h"
#include "kutils/taskdata.h"
#include "tavfrm/calllog.h"
#include "tavfrm/childwindow.h"
#include "tavfrm/childwindowregistration.h"
#include "tavfrm/configstore.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/frameworkdockingwindow.h"
#include "tavfrm/request.h"
#include "tavfrm/viewframe.h"

namespace {

constexpr const char* kInfoGroup = "ChildWindows";

DockingWindow* DockingOf(const ChildWindow& r) { return dynamic_cast<DockingWindow*>(r.GetWindow()); }

}  // namespace

ChildWindowManager::ChildWindowManager(CallLog& rNewLog) : rLog(rNewLog) {}

ChildWindowManager::~ChildWindowManager() { HideAll(); }

ChildWindow* ChildWindowManager::GetChildWindow(uint16_t nId) const {
  for (const auto& p : aShown)
    if (p->GetId() == nId) return p.get();
  return nullptr;
}

Window* ChildWindowManager::GetHost() {
  if (Window* p = Application::GetMainWindow()) return p;
  ViewFrame* pFrame = ViewFrame::Current();
  return pFrame ? pFrame->GetTopFrame()->GetWindow() : nullptr;
}

// Does nothing without an application or a configuration. The result of the write is dropped, so
// hiding goes on even when the info could not be kept.
void ChildWindowManager::SaveInfo(const ChildWindow& rChild) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  ConfigStore* pConfig = pApp ? pApp->GetConfigManager() : nullptr;
  if (!pConfig) return;
  ConfigGroup aGroup(*pConfig, kInfoGroup, false, false);
  (void)aGroup.WriteKey(String(uint32_t{rChild.GetId()}), rChild.GetInfo().ToText());
}

bool ChildWindowManager::LoadInfo(uint16_t nId, ChildWindowInfo& rInfo) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  ConfigStore* pConfig = pApp ? pApp->GetConfigManager() : nullptr;
  if (!pConfig) return false;
  ConfigGroup aGroup(*pConfig, kInfoGroup, false, true);
  const String aText = aGroup.ReadKey(String(uint32_t{nId}));
  // An empty text counts as nothing saved. For that and for a refused text, Show passes the
  // creation function a null info.
  return !aText.IsEmpty() && rInfo.FromText(aText);
}

bool ChildWindowManager::Show(uint16_t nId, bool bShow) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp) return false;
  if (!bShow) {
    auto it = std::find_if(aShown.begin(), aShown.end(),
                           [nId](const auto& p) { return p->GetId() == nId; });
    if (it == aShown.end()) return true;
    // The entry leaves aShown before its windows are hidden, so a call set off by the hiding finds
    // IsShown false and does not hide the window a second time.
    std::unique_ptr<ChildWindow> pGone = std::move(*it);
    aShown.erase(it);
    SaveInfo(*pGone);
    if (DockingWindow* p = DockingOf(*pGone))
      if (Window* pFloating = p->GetFloatingWindow()) pFloating->Hide();
    if (Window* p = pGone->GetWindow()) p->Hide();
    aHidden.push_back(std::move(pGone));
    // One event serves all windows hidden before the loop runs it: hiding three in a row posts
    // only the first time. Without global data none is posted, and the wrappers stay in aHidden
    // until something else clears it.
    if (!pDeleteEvent && GetGlobalData())
      pDeleteEvent =
          Application::PostUserEventLink(Link::Create<&ChildWindowManager::DeleteLater>(this), 0);
    rLog.Record("ChildWindow", nId, 0);
    pApp->GetBindings().Invalidate(nId);
    Layout();
    return true;
  }
  if (IsShown(nId)) return true;
  const ChildWindowRegistration* pRegistration = pApp->GetRegistry().FindChildWindow(nId);
  Window* pHost = GetHost();
  if (!pRegistration || !pRegistration->pCreate || !pHost) return false;
  ChildWindowInfo aInfo;
  const bool bSaved = LoadInfo(nId, aInfo);
  // The info is a local of this call, so the creation function must copy what it needs and not
  // keep the pointer.
  std::unique_ptr<ChildWindow> pChild(
      pRegistration->pCreate(pHost, nId, &pApp->GetBindings(), bSaved ? &aInfo : nullptr));
  // A wrapper without a window counts as a failure; pChild deletes it on return, before anything
  // is listed or recorded.
  if (!pChild || !pChild->GetWindow()) return false;
  // The reference outlives the move below: only the owning pointer goes into the vector, while the
  // wrapper stays where it is.
  ChildWindow& rChild = *pChild;
  aShown.push_back(std::move(pChild));
  rLog.Record("ChildWindow", nId, 1);
  if (auto* pDocking = dynamic_cast<FrameworkDockingWindow*>(rChild.GetWindow())) {
    pDocking->SetAlignment(rChild.GetAlignment());
  } else {
    rChild.GetWindow()->Show();
  }
  if (DockingWindow* p = DockingOf(rChild)) {
    p->Show();
    if (Window* pFloating = p->GetFloatingWindow()) pFloating->Show();
  }
  // Must follow the Show calls above, since Layout skips windows that are not visible and would
  // give the new one no place.
  Layout();
  pApp->GetBindings().Invalidate(nId);
  return true;
}

// Each docked window keeps its own thickness and moves the free edge inward for the next. In an
// area of 800 by 600, a top window 30 high and a bottom one 20 high leave nTop 30 and nBottom 580;
// a left window 100 wide then gets position (0, 30) and size 100 by 550, and a right one 150 wide
// starts at x 650.
void ChildWindowManager::Layout() {
  Window* pHost = GetHost();
  if (!pHost) return;
  const Size aArea = pHost->GetOutputSizePixel();
  int32_t nTop = 0, nBottom = aArea.Height(), nLeft = 0, nRight = aArea.Width();
  // A window that floats, is invisible or has no parent takes no room at the edge, though it stays
  // in aShown.
  auto Docked = [](const ChildWindow& r, uint16_t nAlign) {
    const DockingWindow* p = DockingOf(r);
    return r.GetAlignment() == nAlign && r.GetWindow()->IsVisible() &&
           !(p && p->IsFloatingMode()) && r.GetWindow()->GetParent() != nullptr;
  };
  for (uint16_t nAlign : {CHILDWINDOW_ALIGN_TOP, CHILDWINDOW_ALIGN_BOTTOM}) {
    for (const auto& p : aShown) {
      if (!Docked(*p, nAlign)) continue;
      Window& rWindow = *p->GetWindow();
      const int32_t nHeight = rWindow.GetSize().Height();
      const int32_t nY = nAlign == CHILDWINDOW_ALIGN_TOP ? nTop : nBottom - nHeight;
      rWindow.SetPositionAndSize(Point(0, nY), Size(aArea.Width(), nHeight));
      if (nAlign == CHILDWINDOW_ALIGN_TOP)
        nTop += nHeight;
      else
        nBottom -= nHeight;
    }
  }
  // The sides come second because their height depends on the final nTop and nBottom.
  for (uint16_t nAlign : {CHILDWINDOW_ALIGN_LEFT, CHILDWINDOW_ALIGN_RIGHT}) {
    for (const auto& p : aShown) {
      if (!Docked(*p, nAlign)) continue;
      Window& rWindow = *p->GetWindow();
      const int32_t nWidth = rWindow.GetSize().Width();
      const int32_t nX = nAlign == CHILDWINDOW_ALIGN_LEFT ? nLeft : nRight - nWidth;
      // When top and bottom windows overlap, the height stops at 0: nTop 60 and nBottom 50 would
      // otherwise give -10.
      rWindow.SetPositionAndSize(Point(nX, nTop), Size(nWidth, std::max(nBottom - nTop, int32_t{0})));
      if (nAlign == CHILDWINDOW_ALIGN_LEFT)
        nLeft += nWidth;
      else
        nRight -= nWidth;
    }
  }
}

int32_t ChildWindowManager::DeleteLater(void*) {
  // Forgetting the event lets the next hiding post a new one; with the old pointer kept, later
  // wrappers would wait in aHidden without an event.
  pDeleteEvent = nullptr;
  aHidden.clear();
  return 0;
}

// Hides the last shown window first, each through Show, so its info is saved as with any other
// hiding.
void ChildWindowManager::HideAll() {
  while (!aShown.empty()) (void)Show(aShown.back()->GetId(), false);
  // The event's link points to this manager, so it is withdrawn before the manager can end; the
  // wrappers it would have deleted go at once below.
  if (pDeleteEvent) {
    Application::RemoveUserEvent(pDeleteEvent);
    pDeleteEvent = nullptr;
  }
  aHidden.clear();
}

void ChildWindowManager::ModuleEnded(const Module& rModule) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp) return;
  // The ids are collected first because Show erases from aShown, which would invalidate an
  // iterator over it.
  std::vector<uint16_t> aIds;
  for (const auto& p : aShown)
    if (pApp->GetRegistry().IsChildWindowOf(p->GetId(), rModule)) aIds.push_back(p->GetId());
  for (uint16_t nId : aIds) (void)Show(nId, false);
  // Their code goes with the module's library: nothing of theirs may wait for the loop.
  aHidden.clear();
}

void ChildWindowManager::ExecuteToggleSlot(Shell*, Request& rRequest) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp) return;
  ChildWindowManager& rManager = pApp->GetDesktop().GetChildWindows();
  const uint16_t nId = rRequest.GetSlot();
  const auto* pShow = rRequest.GetArgOf<BoolItem>(nId);
  const bool bShow = pShow ? pShow->GetValue() : !rManager.IsShown(nId);
  // The request stays undone when the window could not be shown.
  if (rManager.Show(nId, bShow)) rRequest.Done();
}

void ChildWindowManager::GetToggleState(Shell*, ItemSet& rState) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp) return;
  ChildWindowManager& rManager = pApp->GetDesktop().GetChildWindows();
  WhichIterator aIter(rState);
  for (uint16_t nId = aIter.FirstWhich(); nId; nId = aIter.NextWhich()) {
    if (!pApp->GetRegistry().FindChildWindow(nId))
      rState.DisableItem(nId);
    else
      (void)rState.Put(BoolItem(nId, rManager.IsShown(nId)));
  }
}
