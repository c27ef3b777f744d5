// The application operations on the system: the focus and file name, the wait pointer, the
// two full-screen modes and the arrangement of the MDI frame's work windows.
#include "app/application.h"
#include "app/globaldata.h"
#include "app/systemlook.h"
#include "app/systemwindowevents.h"
#include "app/window.h"
#include "foundation/winversion.h"
#include "kutils/list.h"
#include "kutils/string.h"
#include "win16.h"

namespace {

// State of the drawn pointer, kept apart from the two reasons below so that UpdateWaitCursor can
// tell whether anything has to change on the screen.
constexpr uint8_t kWaitShown = 0x01;
// Set while nWaitCount is not zero; the functions that change the count keep the two in step.
constexpr uint8_t kWaitCounted = 0x02;
// Set by EnableWaitCursor(false); counting goes on beneath it.
constexpr uint8_t kWaitSuppressed = 0x04;

// Brings the pointer in line with the flags. Callers change the count and flags first and then
// call this; when the shown state already matches, nothing is touched.
void UpdateWaitCursor(GlobalData& r) {
  const bool bWanted = (r.nWaitFlags & kWaitCounted) && !(r.nWaitFlags & kWaitSuppressed);
  if (bWanted == ((r.nWaitFlags & kWaitShown) != 0)) return;
  if (bWanted) {
    r.nWaitFlags |= kWaitShown;
    win16::SetCursor(win16::LoadCursor(0, win16::IDC_WAIT));
    return;
  }
  r.nWaitFlags &= static_cast<uint8_t>(~kWaitShown);
  // A menu or popup under way gets the arrow at once instead of waiting for a window to set its
  // pointer.
  if (r.bMenuMode || (r.pPopupStack && r.pPopupStack->Count()))
    win16::SetCursor(win16::LoadCursor(0, win16::IDC_ARROW));
  // The window under the pointer sets its own pointer again on the pointer's next message.
  const uint32_t nMsgPos = win16::GetMessagePos();
  // If the pointer still stands where the last message found it, no mouse message may be due and
  // the hourglass would stay. Setting it to the same place provokes one. A pointer that has moved
  // since is left alone, as its own message is coming and an old position would pull it back.
  win16::POINT aPos;
  win16::GetCursorPos(&aPos);
  // The signed 16-bit cast keeps coordinates left of or above the screen negative, so 0xFFFF
  // compares as -1.
  const win16::INT nX = static_cast<int16_t>(nMsgPos & 0xFFFF);
  const win16::INT nY = static_cast<int16_t>(nMsgPos >> 16);
  if (aPos.x == nX && aPos.y == nY) win16::SetCursorPos(nX, nY);
}

// 0 stands for no MDI frame, which the work-window operations take as nothing to do.
uint16_t ClientHandle() {
  const GlobalData* pGlobal = GetGlobalData();
  return pGlobal ? pGlobal->hMDIClient : 0;
}

// The MDI client also has the title windows of iconic children as its own children; those have an
// owner, the real work windows have none. Each walk over the client's children filters with this.
bool IsOwnerless(uint16_t hWnd) { return win16::GetWindow(hWnd, win16::GW_OWNER) == 0; }

// The object's pointer is read from the window's extra bytes at offset 4, so this suits windows
// that store it there.
Window* WindowObjectOf(uint16_t hWnd) {
  return reinterpret_cast<Window*>(win16::GetWindowLong(hWnd, 4));
}

// The name is emptied first, so a failed query compares as an empty string. Longer names are cut
// to 15 characters.
void ClassNameOf(uint16_t hWnd, char (&rName)[16]) {
  rName[0] = 0;
  win16::GetClassName(hWnd, rName, sizeof rName);
}

// The library's own tiling of the visible MDI children, side by side or stacked.
void TileOwn(bool bSideBySide) {
  // Tiling runs in two walks with the same filter: the first counts the windows to get each share,
  // the second places them. Iconic children are counted apart because they only take space at the
  // bottom.
  const uint16_t hClient = ClientHandle();
  if (!hClient) return;
  const SystemLook& rLook = GetSystemLook();
  win16::RECT aRect;
  win16::GetWindowRect(hClient, &aRect);
  const int32_t nW = aRect.right - aRect.left;
  const int32_t nH = aRect.bottom - aRect.top;
  const int32_t nMinX = win16::GetSystemMetrics(win16::SM_CXMIN);
  const int32_t nMinY = win16::GetSystemMetrics(win16::SM_CYMIN);
  if (nH < nMinY || nW < nMinX) return;
  int32_t nIconic = 0, n = 0;
  for (uint16_t h = win16::GetWindow(hClient, win16::GW_CHILD); h;
       h = win16::GetWindow(h, win16::GW_HWNDNEXT)) {
    if (!IsOwnerless(h) || !win16::IsWindowVisible(h)) continue;
    if (win16::IsIconic(h))
      ++nIconic;
    else
      ++n;
  }
  if (n == 0) return;
  // Arranging the icons also yields the height of an icon row, which is kept free below the tiles.
  // When there are icons but the answer is too small to be a row, the height is worked out from
  // the system's measures.
  int32_t nIconArea = static_cast<int32_t>(win16::ArrangeIconicWindows(hClient));
  if (nIconic > 0 && nIconArea < 16)
    nIconArea = IsNewLook() ? 2 * rLook.nDialogFrameY + rLook.nCaptionHeight
                            : 2 * win16::GetSystemMetrics(win16::SM_CYICON) + 8;
  int32_t w, h, nLength, nMin;
  if (bSideBySide) {
    w = nW / n;
    h = nH - nIconArea;
    nLength = nW;
    nMin = nMinX;
  } else {
    h = (nH - nIconArea) / n;
    w = nW;
    nLength = nH - nIconArea;
    nMin = nMinY;
  }
  // An alias of the dimension being divided, so that the rest of the code serves both directions;
  // correcting it below corrects w or h itself.
  int32_t& rSplit = bSideBySide ? w : h;
  const bool bEven = rSplit >= nMin;
  int32_t nRest;
  if (bEven) {
    // Pixels lost by the division go one each to the first windows: 640 over 3 gives 213 with rest
    // 1, so widths 214, 213 and 213 at 0, 214 and 427.
    nRest = nLength % n;
  } else {
    // The share is below the minimum window size, so the windows must overlap and rSplit becomes
    // the step between them. With length 400, 5 windows and minimum 100, the share 80 would need 4
    // * 80 + 100 = 420; the step drops to 300 / 5 = 60 and nRest is 400 - 240 - 100 = 60.
    if (nLength < (n - 1) * rSplit + nMin) rSplit = (nLength - nMin) / n;
    nRest = nLength - (n - 1) * rSplit - nMin;
  }
  const auto hActive =
      static_cast<uint16_t>(win16::SendMessage(hClient, win16::WM_MDIGETACTIVE, 0, 0));
  // A maximized child is restored before the moves, since a tile's position and size are meant for
  // its normal state.
  if (hActive && win16::IsZoomed(hActive))
    win16::SendMessage(hClient, win16::WM_MDIRESTORE, hActive, 0);
  // The moves are collected and made together at the end. This also keeps the sibling order
  // unchanged while the loop walks it, although each window is to go to the bottom.
  win16::HDWP hDefer = win16::BeginDeferWindowPos(static_cast<win16::INT>(n));
  int32_t c = 0;
  int32_t k = n;
  for (uint16_t hChild = win16::GetWindow(hClient, win16::GW_CHILD); hChild;
       hChild = win16::GetWindow(hChild, win16::GW_HWNDNEXT)) {
    // Must select the same windows as the counting walk, because n and nRest were worked out from
    // that count.
    if (!IsOwnerless(hChild) || win16::IsIconic(hChild) || !win16::IsWindowVisible(hChild))
      continue;
    int32_t s = rSplit;
    if (bEven && nRest > 0) {
      ++s;
      --nRest;
    }
    const int32_t nX = bSideBySide ? c : 0;
    const int32_t nY = bSideBySide ? 0 : c;
    // The handle is taken over from each call, as the system may move the structure when it grows.
    hDefer = win16::DeferWindowPos(
        hDefer, hChild, win16::HWND_BOTTOM, static_cast<win16::INT>(nX),
        static_cast<win16::INT>(nY), static_cast<win16::INT>(bSideBySide ? s : w),
        static_cast<win16::INT>(bSideBySide ? h : s), win16::SWP_FRAMECHANGED);
    if (bEven) {
      c += s;
    } else {
      c += s;
      // Spreads the spare length over the steps, k being the windows left including this one. In
      // the example above the first step gets 60 + 12 + 1, and the windows start at 0, 73, 144,
      // 216 and 288; the last one, at its minimum of 100, ends at 388 within the 400.
      if (nRest > 0) {
        const int32_t q = nRest / k;
        nRest -= q;
        c += q;
        if (nRest % k) {
          --nRest;
          ++c;
        }
      }
      --k;
    }
  }
  win16::EndDeferWindowPos(hDefer);
}

}  // namespace

// The focus window the library has recorded comes first. Otherwise the native focus is mapped to
// its object, which gives null when nothing has the focus.
Window* Application::GetFocusWindow() {
  const GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return nullptr;
  if (pGlobal->pFocusWindow) return pGlobal->pFocusWindow;
  const uint16_t hFocus = win16::GetFocus();
  return hFocus ? FindWindowObject(ResolveObjectWindow(hFocus)) : nullptr;
}

String Application::GetAppFileName() {
  const GlobalData* pGlobal = GetGlobalData();
  // Zeroed beforehand, so a failed query gives an empty name.
  char aName[280] = {};
  win16::GetModuleFileName(pGlobal ? pGlobal->aFoundation.hInstance : 0, aName, sizeof aName);
  return String(aName);
}

uint32_t Application::GetLastInputInterval() {
  const GlobalData* pGlobal = GetGlobalData();
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100 is
  // 512 milliseconds.
  return pGlobal ? win16::GetTickCount() - pGlobal->nLastInputTick : 0;
}

bool Application::IsMouseOrMenuActive() {
  const GlobalData* pGlobal = GetGlobalData();
  // A negative key state means the button is down. The mouse is tested before the global data is
  // needed, so this part answers without it too.
  if (win16::GetCapture() || win16::GetKeyState(win16::VK_LBUTTON) < 0 ||
      win16::GetKeyState(win16::VK_RBUTTON) < 0 || win16::GetKeyState(win16::VK_MBUTTON) < 0)
    return true;
  return pGlobal && (pGlobal->bMenuMode || (pGlobal->pPopupStack && pGlobal->pPopupStack->Count()));
}

// ---- The wait pointer -------------------------------------------------------------------------

void Application::BeginWaitCursor() {
  GlobalData* pGlobal = GetGlobalData();
  // The increment happens within the test: nested calls return here after counting, and just the
  // step from 0 to 1 changes the pointer.
  if (!pGlobal || pGlobal->nWaitCount++) return;
  pGlobal->nWaitFlags |= kWaitCounted;
  UpdateWaitCursor(*pGlobal);
}

void Application::EndWaitCursor() {
  GlobalData* pGlobal = GetGlobalData();
  // A call without a matching BeginWaitCursor is ignored, so the count cannot fall below 0; the
  // pointer changes on the step from 1 to 0.
  if (!pGlobal || !pGlobal->nWaitCount || --pGlobal->nWaitCount) return;
  pGlobal->nWaitFlags &= static_cast<uint8_t>(~kWaitCounted);
  UpdateWaitCursor(*pGlobal);
}

bool Application::IsWaitCursor() {
  const GlobalData* pGlobal = GetGlobalData();
  // Tells whether a wait is counted, even while EnableWaitCursor(false) keeps the hourglass from
  // showing.
  return pGlobal && (pGlobal->nWaitFlags & kWaitCounted);
}

// Drops all nested waits at once and returns their number, which the caller hands to
// ResumeWaitCursor; 0 means there was nothing to suspend.
uint16_t Application::SuspendWaitCursor() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->nWaitCount) return 0;
  const uint16_t nOld = pGlobal->nWaitCount;
  pGlobal->nWaitCount = 0;
  pGlobal->nWaitFlags &= static_cast<uint8_t>(~kWaitCounted);
  UpdateWaitCursor(*pGlobal);
  return nOld;
}

void Application::ResumeWaitCursor(uint16_t nCount) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  // The count is replaced, not added to, so waits begun since SuspendWaitCursor are no longer
  // counted.
  pGlobal->nWaitCount = nCount;
  if (nCount) {
    pGlobal->nWaitFlags |= kWaitCounted;
  } else {
    if (!(pGlobal->nWaitFlags & kWaitCounted)) return;
    pGlobal->nWaitFlags &= static_cast<uint8_t>(~kWaitCounted);
  }
  UpdateWaitCursor(*pGlobal);
}

void Application::EnableWaitCursor(bool bOn) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  // A wait begun while suppressed appears as soon as this is switched on again, if it is still
  // counted.
  if (bOn)
    pGlobal->nWaitFlags &= static_cast<uint8_t>(~kWaitSuppressed);
  else
    pGlobal->nWaitFlags |= kWaitSuppressed;
  UpdateWaitCursor(*pGlobal);
}

bool Application::IsWaitCursorEnabled() {
  const GlobalData* pGlobal = GetGlobalData();
  return pGlobal && !(pGlobal->nWaitFlags & kWaitSuppressed);
}

// ---- Full-screen modes ------------------------------------------------------------------------

void Application::StartFullScreenMode() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || pGlobal->bFullScreen || !pGlobal->pAppWindow) return;
  const uint16_t hMain = pGlobal->pAppWindow->GetWindowHandle();
  pGlobal->bFullScreen = 1;
  // The rectangle must be stored before the window is moved, as EndFullScreenMode restores from
  // it. The flag keeps a second call from overwriting it with the full-screen one.
  win16::RECT aRect;
  win16::GetWindowRect(hMain, &aRect);
  pGlobal->aFullScreenRect[0] = static_cast<int16_t>(aRect.left);
  pGlobal->aFullScreenRect[1] = static_cast<int16_t>(aRect.top);
  pGlobal->aFullScreenRect[2] = static_cast<int16_t>(aRect.right);
  pGlobal->aFullScreenRect[3] = static_cast<int16_t>(aRect.bottom);
  const SystemLook& rLook = GetSystemLook();
  // A sizable window has the thicker sizing frame, others just a border; the wrong one would leave
  // an edge visible or cut off content.
  const bool bSizing =
      (win16::GetWindowLong(hMain, win16::GWL_STYLE) & static_cast<int32_t>(win16::WS_THICKFRAME));
  const int32_t fx = bSizing ? rLook.nFrameX : rLook.nBorderX;
  const int32_t fy = bSizing ? rLook.nFrameY : rLook.nBorderY;
  const int32_t m = pGlobal->pAppMenu ? rLook.nMenuHeight : 0;
  // With frame 4, caption 20, menu 19 and a 640 by 480 screen, the window goes to -4, -43 with
  // size 648 by 527, so the area inside starts at 0, 0 and fills the screen.
  win16::SetWindowPos(
      hMain, 0, static_cast<win16::INT>(-fx),
      static_cast<win16::INT>(-fy - m - rLook.nCaptionHeight),
      static_cast<win16::INT>(rLook.nScreenWidth + 2 * fx),
      static_cast<win16::INT>(rLook.nScreenHeight + 2 * fy + m + rLook.nCaptionHeight),
      win16::SWP_NOACTIVATE | win16::SWP_NOZORDER);
}

void Application::EndFullScreenMode() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->bFullScreen) return;
  // The mode ends even when the main window is already gone; there is then nothing to put back.
  pGlobal->bFullScreen = 0;
  if (!pGlobal->pAppWindow) return;
  const int16_t* a = pGlobal->aFullScreenRect;
  win16::SetWindowPos(pGlobal->pAppWindow->GetWindowHandle(), 0, a[0], a[1], a[2] - a[0],
                      a[3] - a[1], win16::SWP_NOACTIVATE | win16::SWP_NOZORDER);
}

bool Application::IsFullScreenMode() {
  const GlobalData* pGlobal = GetGlobalData();
  return pGlobal && pGlobal->bFullScreen;
}

void Application::ShowFullScreenWindow(Window* pWindow, bool bTopmost) {
  GlobalData* pGlobal = GetGlobalData();
  // One window at a time: a further one is refused until HideFullScreenWindow.
  if (!pGlobal || pGlobal->bWindowFullScreen || !pWindow) return;
  pGlobal->bWindowFullScreen = 1;
  // The pointer is kept without ownership and used again by HideFullScreenWindow, so it has to be
  // valid or null by then.
  pGlobal->pFullScreenWindow = pWindow;
  const SystemLook& rLook = GetSystemLook();
  win16::SetWindowPos(pWindow->GetWindowHandle(), bTopmost ? win16::HWND_TOPMOST : win16::HWND_TOP,
                      0, 0, rLook.nScreenWidth, rLook.nScreenHeight, win16::SWP_SHOWWINDOW);
  pWindow->Show();
  pWindow->Update();
}

void Application::HideFullScreenWindow() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->bWindowFullScreen) return;
  pGlobal->bWindowFullScreen = 0;
  Window* pWindow = pGlobal->pFullScreenWindow;
  if (!pWindow) return;
  // State is cleared before the window is hidden, so code run by the hiding already finds the mode
  // ended.
  pGlobal->pFullScreenWindow = nullptr;
  const uint16_t hWnd = pWindow->GetWindowHandle();
  win16::SetWindowPos(hWnd, 0, 0, 0, 0, 0,
                      win16::SWP_HIDEWINDOW | win16::SWP_NOACTIVATE | win16::SWP_NOZORDER |
                          win16::SWP_NOMOVE | win16::SWP_NOSIZE);
  pWindow->Hide();
  win16::SetWindowPos(hWnd, win16::HWND_TOP, 0, 0, 0, 0,
                      win16::SWP_NOACTIVATE | win16::SWP_NOMOVE | win16::SWP_NOSIZE);
}

bool Application::IsFullScreenWindowShown() {
  const GlobalData* pGlobal = GetGlobalData();
  return pGlobal && pGlobal->bWindowFullScreen;
}

// ---- Work windows of the MDI frame ------------------------------------------------------------

void Application::TileWorkWindows() {
  // The system's own tiling, unlike TileStacked and TileSideBySide, which use TileOwn.
  if (const uint16_t h = ClientHandle())
    win16::SendMessage(h, win16::WM_MDITILE, win16::MDITILE_VERTICAL, 0);
}

void Application::TileStacked() { TileOwn(false); }

void Application::TileSideBySide() { TileOwn(true); }

void Application::CascadeWorkWindows() {
  if (const uint16_t h = ClientHandle()) win16::SendMessage(h, win16::WM_MDICASCADE, 0, 0);
}

void Application::ArrangeWorkWindowIcons() {
  if (const uint16_t h = ClientHandle()) win16::SendMessage(h, win16::WM_MDIICONARRANGE, 0, 0);
}

bool Application::CloseAllWorkWindows() {
  const uint16_t hClient = ClientHandle();
  if (!hClient) return true;
  // Passes go on only while one destroys a window: hidden windows that close without going
  // away cannot keep the loop running.
  for (;;) {
    bool bDestroyed = false;
    for (uint16_t h = win16::GetWindow(hClient, win16::GW_CHILD); h;) {
      // Fetched before OnClose, which may destroy h and with it the way to its sibling.
      const uint16_t hNext = win16::GetWindow(h, win16::GW_HWNDNEXT);
      char aClass[16];
      ClassNameOf(h, aClass);
      // A window without an object gives null here, which the test below skips.
      auto* pSystem = dynamic_cast<SystemWindowEvents*>(WindowObjectOf(h));
      if (IsOwnerless(h) && String(aClass) == String("KNMDICHILD") && pSystem &&
          pSystem->IsCloseable()) {
        // A refusal stops everything at once; windows closed before it stay closed.
        if (!pSystem->OnClose()) return false;
        if (!win16::IsWindow(h)) bDestroyed = true;
      }
      // Closing one window may have destroyed the next as well; the pass then ends rather than
      // following a dead handle.
      h = hNext && win16::IsWindow(hNext) ? hNext : 0;
    }
    if (!bDestroyed) return true;
  }
}

Window* Application::GetActiveWorkWindow() {
  const GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return nullptr;
  if (pGlobal->pActiveWorkWindow) return pGlobal->pActiveWorkWindow;
  if (!pGlobal->hMDIClient) return nullptr;
  // Without a recorded active window, the first ownerless child is taken, the topmost in the
  // client's order.
  for (uint16_t h = win16::GetWindow(pGlobal->hMDIClient, win16::GW_CHILD); h;
       h = win16::GetWindow(h, win16::GW_HWNDNEXT))
    if (IsOwnerless(h)) return WindowObjectOf(h);
  return nullptr;
}

Window* Application::ActivateNextWorkWindow() {
  // Sent rather than posted, so the change of activation is done before the active window is read.
  if (const uint16_t h = ClientHandle()) win16::SendMessage(h, win16::WM_MDINEXT, 0, 0);
  return GetActiveWorkWindow();
}
