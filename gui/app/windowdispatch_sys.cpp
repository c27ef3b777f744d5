#include "app/application.h"
#include "app/applicationhook.h"
#include "app/globaldata.h"
#include "app/window.h"
#include "app/windowdispatch.h"
#include "foundation/exception.h"
#include "win16.h"

bool PreFilterMessage(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam,
                      intptr_t& rResult) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return false;
  if (pGlobal->pMessageHook && pGlobal->pMessageHook(hWnd, nMsg, wParam, lParam, rResult))
    return true;
  return false;
}

void CreateMDIClient(uint16_t hFrame) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  win16::CLIENTCREATESTRUCT aClient;
  // The window menu of the application comes with the menus.
  aClient.hWindowMenu = pGlobal->hWindowPopup;
  aClient.idFirstChild = 30001;
  pGlobal->hMDIClient =
      win16::CreateWindowEx(0, "MDICLIENT", nullptr, 0x56300001, 0, 0, 0, 0, hFrame, 30000,
                            pGlobal->aFoundation.hInstance, &aClient);
  if (!pGlobal->hMDIClient) ReportException(EXC_SYSOBJNOTCREATED);
}

void HandleMove(Window& rWindow, uint16_t hWnd) {
  if (rWindow.nInternalBits & WI_ANIMATING) return;
  win16::RECT aRect;
  win16::GetWindowRect(hWnd, &aRect);
  win16::POINT aPos{aRect.left, aRect.top};
  if (const uint16_t hParent = (win16::GetWindowLong(hWnd, win16::GWL_STYLE) & win16::WS_CHILD)
                                   ? win16::GetParent(hWnd)
                                   : 0)
    win16::ScreenToClient(hParent, &aPos);
  rWindow.nX = aPos.x;
  rWindow.nY = aPos.y;
  GlobalData* pGlobal = GetGlobalData();
  const bool bSwap = pGlobal && pGlobal->bArrangeFlags[0] && (rWindow.GetKindFlags() & WK_MDICHILD);
  if (!(rWindow.nStateBits & WSB_INTERNAL) && !bSwap) rWindow.Move();
}

void HandleResize(Window& rWindow, uint16_t hWnd) {
  if (rWindow.nInternalBits & WI_ANIMATING) return;
  win16::RECT aRect, aClient;
  win16::GetWindowRect(hWnd, &aRect);
  win16::GetClientRect(hWnd, &aClient);
  const int32_t nW = aRect.right - aRect.left;
  int32_t nH = aRect.bottom - aRect.top;
  if ((rWindow.GetKindFlags() & WK_DIALOG) && nH < rWindow.nHeight) nH = rWindow.nHeight;
  if (nW == rWindow.nWidth && nH == rWindow.nHeight && aClient.right == rWindow.nOutWidth &&
      aClient.bottom == rWindow.nOutHeight)
    return;
  rWindow.nWidth = nW;
  rWindow.nHeight = nH;
  rWindow.nOutWidth = aClient.right;
  rWindow.nOutHeight = aClient.bottom;
  GlobalData* pGlobal = GetGlobalData();
  const bool bSwap = pGlobal && pGlobal->bArrangeFlags[0] && (rWindow.GetKindFlags() & WK_MDICHILD);
  if (!(rWindow.nStateBits & WSB_INTERNAL) && !bSwap) rWindow.Resize();
  if (rWindow.IsVisible() && (rWindow.GetKindFlags() & WK_WORK)) {
    if (win16::IsZoomed(hWnd))
      rWindow.nRestoreShowCommand = 3;
    else if (!win16::IsIconic(hWnd))
      rWindow.nRestoreShowCommand = 1;
    if (pGlobal && pGlobal->pAppHook) pGlobal->pAppHook->WindowResized(&rWindow);
  }
}

void DispatchWindowMessage(Window& rWindow, DispatchKind, uint16_t hWnd, uint16_t nMsg,
                           uint16_t wParam, intptr_t, intptr_t& rResult, bool& rbDefault) {
  switch (nMsg) {
    case win16::WM_DESTROY:
      rWindow.SetWindowHandle(0);
      rbDefault = false;
      return;
    case win16::WM_MOVE: HandleMove(rWindow, hWnd); return;
    case win16::WM_SIZE:
      if (wParam != win16::SIZE_MAXSHOW && wParam != win16::SIZE_MAXHIDE)
        HandleResize(rWindow, hWnd);
      return;
    case win16::WM_CLOSE:
      rResult = 0;
      rbDefault = false;
      return;
    default: return;
  }
}

int16_t DispatchDialogMessage(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                              intptr_t) {
  switch (nMsg) {
    case win16::WM_MOVE: HandleMove(rWindow, hWnd); return win16::TRUE;
    case win16::WM_SIZE:
      if (wParam != win16::SIZE_MAXSHOW && wParam != win16::SIZE_MAXHIDE)
        HandleResize(rWindow, hWnd);
      return win16::TRUE;
    default: return win16::FALSE;
  }
}

void DispatchControlMessage(Window&, uint16_t, uint16_t, uint16_t, intptr_t, intptr_t&, bool&) {}

bool HandleSelfDrawnInput(Window&, uint16_t, uint16_t, uint16_t, intptr_t, intptr_t&) {
  // The keyboard and mouse of the library-drawn controls come with those controls.
  return false;
}
