#include "eventlibrary.h"

#include <new>

#include "cursor.h"
#include "globaldata.h"
#include "keytranslate.h"
#include "mouseevent.h"
#include "pointer.h"
#include "timer.h"
#include "timermanager.h"
#include "win16.h"

namespace {

constexpr int nObjectLong = 4;  // window long 0 is free for a program tag
constexpr uint16_t nMouseTimeout = 300;

uint16_t nGetWinMsg = 0;

// "KN_GetKNWinMsg" asks for the window object; only this task's instance gets it.
bool AnswerGetWinMsg(win16::HWND hWnd, win16::UINT nMsg, win16::WPARAM wParam,
                     win16::LRESULT& rResult) {
  if (!nGetWinMsg || nMsg != nGetWinMsg) return false;
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || wParam == 0 || wParam != pGlobal->aFoundation.hInstance) return false;
  rResult = win16::GetWindowLong(hWnd, nObjectLong);
  return true;
}

// One procedure for the three classes until the window dispatch gives each its own; it only
// answers the object query.
win16::LRESULT LibraryWndProc(win16::HWND hWnd, win16::UINT nMsg, win16::WPARAM wParam,
                              win16::LPARAM lParam) {
  win16::LRESULT nResult = 0;
  if (AnswerGetWinMsg(hWnd, nMsg, wParam, nResult)) return nResult;
  return win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
}

bool RegisterOne(const char* pName, win16::WNDPROC pProc, win16::HBRUSH hBackground) {
  GlobalData* pGlobal = GetGlobalData();
  win16::WNDCLASS aClass;
  aClass.style = 0;
  aClass.lpfnWndProc = pProc;
  aClass.cbClsExtra = 0;
  aClass.cbWndExtra = 8;
  aClass.hInstance = pGlobal->aFoundation.hInstance;
  aClass.hIcon = win16::LoadIcon(0, win16::IDI_APPLICATION);
  aClass.hCursor = 0;
  aClass.hbrBackground = hBackground;
  aClass.lpszMenuName = nullptr;
  aClass.lpszClassName = pName;
  return win16::RegisterClass(&aClass) != 0;
}

// The task's WH_MSGFILTER hook: Windows calls it for the messages of the task's dialog boxes,
// message boxes, menus and scroll bars.
win16::LRESULT MessageFilterHook(win16::INT nCode, win16::WPARAM wParam, win16::LPARAM lParam) {
  GlobalData* pGlobal = GetGlobalData();
  win16::HHOOK hHook = pGlobal ? pGlobal->hMsgFilterHook : 0;
  // The accelerator test, F1 in menus and the dialog-message test come with accelerators,
  // menus and dialogs; until then every message goes on.
  return win16::CallNextHookEx(hHook, nCode, wParam, lParam);
}

}  // namespace

bool RegisterLibraryClasses() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return false;
  // Classes stay registered for the later instances.
  if (pGlobal->hPrevInstance) return true;
  if (!RegisterOne("KNWORK", &LibraryWndProc, 0)) return false;
  if (pGlobal->bMDIMode) {
    if (!RegisterOne("KNMDICHILD", &LibraryWndProc, 0)) return false;
    if (!RegisterOne("KNMDIFRAME", &LibraryWndProc,
                     static_cast<win16::HBRUSH>(win16::COLOR_APPWORKSPACE + 1)))
      return false;
    pGlobal->hFrameMenu = win16::CreateMenu();
    pGlobal->hWindowPopup = win16::CreatePopupMenu();
  }
  return true;
}

void ReadKeyboardLayout() { ReadKeySignScans(); }

void InstallMessageFilterHook() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  pGlobal->hMsgFilterHook = win16::SetWindowsHookEx(win16::WH_MSGFILTER, &MessageFilterHook,
                                                    pGlobal->aFoundation.hInstance, pGlobal->hTask);
}

void RegisterGetWinMsg() {
  nGetWinMsg = static_cast<uint16_t>(win16::RegisterWindowMessage("KN_GetKNWinMsg"));
}

uint16_t GetKNWinMsg() { return nGetWinMsg; }

void MakeMouseState() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  // Each left null when there is no memory; their users test them.
  pGlobal->pMouseTimer.reset(new (std::nothrow) Timer);
  if (pGlobal->pMouseTimer) pGlobal->pMouseTimer->SetTimeout(nMouseTimeout);
  pGlobal->pLastMouseEvent.reset(new (std::nothrow) MouseEvent);
}

void RemoveMessageFilterHook() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  if (pGlobal->hMsgFilterHook) win16::UnhookWindowsHookEx(pGlobal->hMsgFilterHook);
  pGlobal->hMsgFilterHook = 0;
}

void FreeMouseStateAndTimers() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  pGlobal->pLastMouseEvent.reset();
  pGlobal->pMouseTimer.reset();
  // Timers stopped or destroyed after this find no manager and only forget they ran.
  pGlobal->pTimerManager.reset();
}

void FreeMDIMenus() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->bMDIMode) return;
  // A later instance made none.
  if (pGlobal->hFrameMenu) win16::DestroyMenu(pGlobal->hFrameMenu);
  if (pGlobal->hWindowPopup) win16::DestroyMenu(pGlobal->hWindowPopup);
  pGlobal->hFrameMenu = 0;
  pGlobal->hWindowPopup = 0;
}

void RestorePointerAndCaret() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  DestroySystemCaret();
  FreePointerTable();
  if (!pGlobal->bCursorShown) win16::ShowCursor(win16::TRUE);
  pGlobal->bCursorShown = 1;
}
