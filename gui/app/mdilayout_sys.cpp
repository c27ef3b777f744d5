// The MDI client's place on the main window and the activation bookkeeping of MDI children.
#include "app/applicationhook.h"
#include "app/globaldata.h"
#include "app/systemlook.h"
#include "app/systemwindow.h"
#include "app/windowdispatch.h"
#include "win16.h"

namespace {

// The window whose MDI activation is being changed: a guard against re-entry. Library-wide,
// as one change runs at a time on the one thread.
Window* pActivationGuard = nullptr;

struct Box {
  int32_t nLeft, nTop, nRight, nBottom;
  int64_t Area() const {
    return nRight > nLeft && nBottom > nTop ? int64_t{nRight - nLeft} * (nBottom - nTop) : 0;
  }
};

// Cuts an obstacle out of the available box: of the parts right of, left of, below and above
// it the largest remains (ties in that order); an obstacle outside the box changes nothing.
Box CutAway(const Box& rAvail, const Box& rObstacle) {
  if (rObstacle.nLeft >= rAvail.nRight || rObstacle.nRight <= rAvail.nLeft ||
      rObstacle.nTop >= rAvail.nBottom || rObstacle.nBottom <= rAvail.nTop)
    return rAvail;
  const Box aParts[4] = {
      {rObstacle.nRight, rAvail.nTop, rAvail.nRight, rAvail.nBottom},
      {rAvail.nLeft, rAvail.nTop, rObstacle.nLeft, rAvail.nBottom},
      {rAvail.nLeft, rObstacle.nBottom, rAvail.nRight, rAvail.nBottom},
      {rAvail.nLeft, rAvail.nTop, rAvail.nRight, rObstacle.nTop},
  };
  const Box* pBest = nullptr;
  for (const Box& r : aParts)
    if (r.Area() > 0 && (!pBest || r.Area() > pBest->Area())) pBest = &r;
  return pBest ? *pBest : rAvail;
}

bool IsOwnerless(uint16_t hWnd) { return win16::GetWindow(hWnd, win16::GW_OWNER) == 0; }

win16::RECT WindowRectOf(uint16_t hWnd) {
  win16::RECT a{};
  win16::GetWindowRect(hWnd, &a);
  return a;
}

// Sends WM_MOVE to every MDI child, so that each stores where it is now.
void RefreshChildPositions(uint16_t hClient) {
  for (uint16_t h = win16::GetWindow(hClient, win16::GW_CHILD); h;
       h = win16::GetWindow(h, win16::GW_HWNDNEXT)) {
    if (!IsOwnerless(h)) continue;
    const win16::RECT aRect = WindowRectOf(h);
    win16::POINT aOrigin{aRect.left, aRect.top};
    win16::ScreenToClient(h, &aOrigin);
    win16::SendMessage(
        h, win16::WM_MOVE, 0,
        static_cast<win16::LPARAM>((aOrigin.x & 0xFFFF) | ((aOrigin.y & 0xFFFF) << 16)));
  }
}

void TellHook(GlobalData& rGlobal, Window* pWindow, bool bActive) {
  if (rGlobal.pAppHook) rGlobal.pAppHook->WindowActivationChanged(pWindow, bActive);
}

}  // namespace

void LayoutMdiClient() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  pGlobal->bArrangeFlags[1] = 0;
  Window* pMain = pGlobal->pAppWindow;
  if (pGlobal->bArrangeFlags[2] || !pMain || !pGlobal->hMDIClient) return;
  const uint16_t hMain = pMain->GetWindowHandle();
  if (!win16::IsWindowVisible(hMain) || win16::IsIconic(hMain)) return;
  win16::RECT aClient;
  win16::GetClientRect(hMain, &aClient);
  Box aAvail{aClient.left + pGlobal->aFrameBorder[0], aClient.top + pGlobal->aFrameBorder[1],
             aClient.right - pGlobal->aFrameBorder[2], aClient.bottom - pGlobal->aFrameBorder[3]};
  const uint16_t hInstance = pGlobal->aFoundation.hInstance;
  for (uint16_t h = win16::GetWindow(hMain, win16::GW_CHILD); h;
       h = win16::GetWindow(h, win16::GW_HWNDNEXT)) {
    if (h == pGlobal->hMDIClient || !win16::IsWindowVisible(h) ||
        win16::GetWindowWord(h, win16::GWW_HINSTANCE) != hInstance)
      continue;
    win16::RECT aRect;
    win16::GetWindowRect(h, &aRect);
    win16::POINT aTopLeft{aRect.left, aRect.top};
    win16::POINT aBottomRight{aRect.right, aRect.bottom};
    win16::ScreenToClient(hMain, &aTopLeft);
    win16::ScreenToClient(hMain, &aBottomRight);
    aAvail = CutAway(aAvail, Box{aTopLeft.x, aTopLeft.y, aBottomRight.x, aBottomRight.y});
  }
  win16::RECT aOld;
  win16::GetWindowRect(pGlobal->hMDIClient, &aOld);
  win16::POINT aOldOrigin{aOld.left, aOld.top};
  win16::ScreenToClient(hMain, &aOldOrigin);
  win16::SetWindowPos(pGlobal->hMDIClient, 0, static_cast<win16::INT>(aAvail.nLeft),
                      static_cast<win16::INT>(aAvail.nTop),
                      static_cast<win16::INT>(aAvail.nRight - aAvail.nLeft),
                      static_cast<win16::INT>(aAvail.nBottom - aAvail.nTop),
                      win16::SWP_NOZORDER | win16::SWP_NOACTIVATE);
  if ((aOldOrigin.x == aAvail.nLeft && aOldOrigin.y == aAvail.nTop) || pGlobal->bArrangeFlags[0])
    return;
  // The children's stored screen positions moved with the client.
  RefreshChildPositions(pGlobal->hMDIClient);
}

void RequestMdiLayout() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || pGlobal->bArrangeFlags[1] || pGlobal->bArrangeFlags[0]) return;
  if (pGlobal->pTrackWindow) {
    LayoutMdiClient();
    if (pGlobal->hMDIClient) win16::UpdateWindow(pGlobal->hMDIClient);
    return;
  }
  const Window* pMain = pGlobal->pAppWindow;
  if (pMain && win16::PostMessage(pMain->GetWindowHandle(), kMdiLayoutMessage, 0, 0)) {
    pGlobal->bArrangeFlags[1] = 1;
    return;
  }
  LayoutMdiClient();
}

void ChildChanged(Window& rWindow) {
  const GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->bMDIMode || !pGlobal->pAppWindow ||
      rWindow.GetParent() != pGlobal->pAppWindow)
    return;
  if (rWindow.GetKindFlags() & (WK_TOPLEVEL | WK_OWNTEXT)) return;
  RequestMdiLayout();
}

void SetMdiChildActive(Window* pWindow, bool bOn) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pWindow || pActivationGuard == pWindow) return;
  Window* pOuterGuard = pActivationGuard;
  // The handler of an activation change, with the child's activation-running flag around it.
  auto RunActivation = [](Window* pChild, bool bActive) {
    auto* pSystem = dynamic_cast<SystemWindowEvents*>(pChild);
    if (!pSystem) return;
    auto* pMdi = dynamic_cast<MdiWindow*>(pChild);
    if (pMdi) pMdi->bActivating = 1;
    if (bActive)
      pSystem->OnActivate();
    else
      pSystem->OnDeactivate();
    if (pMdi) pMdi->bActivating = 0;
  };
  if (bOn) {
    if (pGlobal->pActiveWorkWindow == pWindow) return;
    if (Window* pOld = pGlobal->pActiveWorkWindow) {
      pActivationGuard = pOld;
      RunActivation(pOld, false);
      TellHook(*pGlobal, pOld, false);
    }
    pActivationGuard = pWindow;
    pGlobal->pActiveWorkWindow = pWindow;
    RunActivation(pWindow, true);
    TellHook(*pGlobal, pWindow, true);
  } else {
    if (pGlobal->pActiveWorkWindow != pWindow) return;
    pActivationGuard = pWindow;
    pGlobal->pActiveWorkWindow = nullptr;
    RunActivation(pWindow, false);
    TellHook(*pGlobal, pWindow, false);
  }
  pActivationGuard = pOuterGuard;
}

namespace {

// Another child takes the place of the maximized active one without a visible restore: the
// client draws nothing until the new child stands maximized in its place, and the handlers
// hear of the two windows only as they end up.
void SwapMaximizedChild(GlobalData& rGlobal, Window& rOld, Window& rNew, bool bShow) {
  const uint16_t hClient = rGlobal.hMDIClient;
  const uint16_t hNew = rNew.GetWindowHandle();
  const Point aOldPos = rOld.GetPosition();
  const Size aOldOut = rOld.GetOutputSizePixel(), aNewOut = rNew.GetOutputSizePixel();
  const win16::RECT aMain = WindowRectOf(rGlobal.pAppWindow->GetWindowHandle());
  rGlobal.bArrangeFlags[0] = 1;
  rGlobal.bArrangeFlags[2] = 1;
  win16::SendMessage(hClient, win16::WM_SETREDRAW, win16::FALSE, 0);
  SetMdiChildActive(&rNew, true);
  rGlobal.bArrangeFlags[2] = 0;
  LayoutMdiClient();
  if (!bShow) {
    win16::SendMessage(hClient, win16::WM_MDIACTIVATE, hNew, 0);
  } else {
    win16::BringWindowToTop(hNew);
    win16::ShowWindow(hNew, static_cast<win16::INT>(rNew.nShowCommand));
  }
  const win16::RECT aMainNow = WindowRectOf(rGlobal.pAppWindow->GetWindowHandle());
  if (aMainNow.left == aMain.left && aMainNow.top == aMain.top && aMainNow.right == aMain.right &&
      aMainNow.bottom == aMain.bottom) {
    if (rOld.GetPosition() != aOldPos) rOld.Move();
    rNew.Move();
  } else {
    RefreshChildPositions(hClient);
  }
  if (bShow || rNew.GetOutputSizePixel() != aNewOut) rNew.Resize();
  win16::SendMessage(hClient, win16::WM_SETREDRAW, win16::TRUE, 0);
  RedrawWindowTree(hClient, REDRAW_ERASE | REDRAW_FRAME | REDRAW_UPDATE, 0);
  if (rOld.GetOutputSizePixel() != aOldOut) rOld.Resize();
  // An old child that hid itself while it was deactivated stays hidden.
  if (const uint16_t hOld = rOld.GetWindowHandle();
      hOld && !rOld.IsVisible() && win16::IsWindowVisible(hOld))
    win16::ShowWindow(hOld, win16::SW_HIDE);
  rGlobal.bArrangeFlags[0] = 0;
}

}  // namespace

void ActivateMdiChild(Window& rWindow, bool bShow) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->hMDIClient) return;
  if (!bShow && pGlobal->pActiveWorkWindow == &rWindow) return;
  const uint16_t hWnd = rWindow.GetWindowHandle();
  if (!hWnd) return;
  // A maximized active child is swapped without a visible restore: the client draws
  // nothing until the new child stands maximized in its place.
  Window* pOld = pGlobal->pActiveWorkWindow;
  const Window* pMain = pGlobal->pAppWindow;
  const bool bSwap = pOld && pOld != &rWindow && pOld->IsVisible() &&
                     win16::IsZoomed(pOld->GetWindowHandle()) && pMain && pMain->IsVisible() &&
                     rWindow.IsVisible();
  if (bSwap) {
    SwapMaximizedChild(*pGlobal, *pOld, rWindow, bShow);
    return;
  }
  if (!bShow) {
    if (rWindow.IsVisible())
      win16::SendMessage(pGlobal->hMDIClient, win16::WM_MDIACTIVATE, hWnd, 0);
    else
      win16::BringWindowToTop(hWnd);
    return;
  }
  if (rWindow.nShowCommand != win16::SW_SHOWMAXIMIZED) rWindow.Resize();
  win16::BringWindowToTop(hWnd);
  SetMdiChildActive(&rWindow, true);
  if (pGlobal->bArrangeFlags[1]) LayoutMdiClient();
  win16::ShowWindow(hWnd, static_cast<win16::INT>(rWindow.nShowCommand));
  // Showing a child does not activate it natively: the client is told, so that its system
  // keys and its window list act on the child the library made active.
  if (pGlobal->hMDIClient && pGlobal->pActiveWorkWindow == &rWindow &&
      win16::SendMessage(pGlobal->hMDIClient, win16::WM_MDIGETACTIVE, 0, 0) != hWnd)
    win16::SendMessage(pGlobal->hMDIClient, win16::WM_MDIACTIVATE, hWnd, 0);
}
