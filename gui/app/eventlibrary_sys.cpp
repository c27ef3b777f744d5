/*
 * Sets up and takes down what the library needs from Windows for one task, keeping handles and
 * objects in the task's GlobalData. The end steps free what the start steps made and clear the
 * fields, so a repeated call finds nothing left to free. In between, Windows calls the
 * message-filter hook from its own dialog and menu loops, where the library's message loop does
 * not run; the hook delivers posted events, accelerators, F1 help and dialog keys there. Its
 * answer 1 means the message is used up, 0 lets the native loop go on with it, perhaps rewritten.
 */
#include "eventlibrary.h"

#include <new>

#include "cursor.h"
#include "dialognav.h"
#include "globaldata.h"
#include "helpevent.h"
#include "keytranslate.h"
#include "kutils/list.h"
#include "menu.h"
#include "mouseevent.h"
#include "pointer.h"
#include "timer.h"
#include "timermanager.h"
#include "win16.h"
#include "windowcreate.h"
#include "windowdispatch.h"

namespace {

// Stays 0 until RegisterGetWinMsg has run. Windows gives the same number to every program that
// registers the same string.
uint16_t nGetWinMsg = 0;

// Reads GlobalData without a test, so the caller must have made sure that it exists.
bool RegisterOne(const char* pName, win16::WNDPROC pProc, win16::HBRUSH hBackground) {
  GlobalData* pGlobal = GetGlobalData();
  win16::WNDCLASS aClass;
  aClass.style = 0;
  aClass.lpfnWndProc = pProc;
  aClass.cbClsExtra = 0;
  aClass.cbWndExtra = 8;
  aClass.hInstance = pGlobal->aFoundation.hInstance;
  aClass.hIcon = win16::LoadIcon(0, win16::IDI_APPLICATION);
  // Without a class cursor Windows sets no pointer shape by itself when the mouse enters; the
  // window has to set it.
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
  auto* pMsg = reinterpret_cast<win16::MSG*>(lParam);
  // A negative code must go on to the next hook untouched, by the rule for Windows hooks.
  // bInDialogFilter is set around the IsModelessDialogMessage call below, so a filter call made
  // from inside it does not start the same work again.
  if (nCode < 0 || !pGlobal || pGlobal->bInDialogFilter || !pMsg)
    return win16::CallNextHookEx(hHook, nCode, wParam, lParam);
  const uint16_t nMsg = pMsg->message;
  // An event posted to the task would be lost in the native loop: it is delivered here.
  if (pMsg->hwnd == 0 && (nMsg == kUserEventMessage || nMsg == kAppEventMessage) &&
      pGlobal->pfnPostedEvent && pGlobal->pfnPostedEvent(nMsg, pMsg->lParam))
    return 1;
  const bool bKeyDown = nMsg == win16::WM_KEYDOWN || nMsg == win16::WM_SYSKEYDOWN;
  if (bKeyDown || nMsg == win16::WM_KEYUP || nMsg == win16::WM_SYSKEYUP) {
    if (AcceleratorTest(pMsg, true)) {
      if (nCode != win16::MSGF_MENU) return 1;
      // The menu closes instead of taking the key.
      pMsg->message = win16::WM_KEYDOWN;
      pMsg->wParam = win16::VK_ESCAPE;
      return 0;
    }
  }
  if (bKeyDown && pMsg->wParam == win16::VK_F1 && nCode == win16::MSGF_MENU &&
      pGlobal->bHelpRequestsOn) {
    // F1 in an open menu asks the tracked popup for the highlighted item's help; the menu
    // closes.
    Menu* pPopup = pGlobal->pHighlightMenu;
    if (!pPopup && pGlobal->pPopupStack && pGlobal->pPopupStack->Count())
      pPopup = static_cast<Menu*>(pGlobal->pPopupStack->GetObject(0));
    if (pPopup) {
      // nHighlightId belongs to pHighlightMenu; a popup taken from the stack instead is asked with
      // id 0.
      const uint16_t nId = pPopup == pGlobal->pHighlightMenu ? pGlobal->nHighlightId : 0;
      pGlobal->bHelpRequest = 1;
      RequestMenuHelp(*pPopup, nId,
                      Point(static_cast<int16_t>(pMsg->pt.x), static_cast<int16_t>(pMsg->pt.y)),
                      HELPMODE_CONTEXT);
      // The help request runs other code, so GlobalData is fetched and tested anew before the flag
      // is cleared.
      pGlobal = GetGlobalData();
      if (pGlobal) pGlobal->bHelpRequest = 0;
      pMsg->message = win16::WM_KEYDOWN;
      pMsg->wParam = win16::VK_ESCAPE;
      return 0;
    }
  } else if ((bKeyDown || nMsg == win16::WM_CHAR || nMsg == win16::WM_SYSCHAR) &&
             nCode == win16::MSGF_DIALOGBOX && pGlobal->pDialogWindow) {
    pGlobal->bInDialogFilter = 1;
    const bool bUsed = IsModelessDialogMessage(*pGlobal->pDialogWindow, pMsg);
    pGlobal->bInDialogFilter = 0;
    if (bUsed) return 1;
  }
  return win16::CallNextHookEx(hHook, nCode, wParam, lParam);
}

}  // namespace

bool RegisterLibraryClasses() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return false;
  // Classes stay registered for the later instances.
  if (pGlobal->hPrevInstance) return true;
  if (!RegisterOne("KNWORK", &WorkWindowProc, 0)) return false;
  if (pGlobal->bMDIMode) {
    if (!RegisterOne("KNMDICHILD", &MDIChildProc, 0)) return false;
    // Windows takes a system colour number plus one as a class background, which keeps colour 0
    // apart from "no brush".
    if (!RegisterOne("KNMDIFRAME", &MDIFrameProc,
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
  // The task handle limits the hook to this task's messages.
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
  pGlobal->pMouseTimer.reset(CreateMouseTimer());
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
  // The mouse timer goes while the timer manager still exists; the manager must stay last.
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
  // ShowCursor counts its calls, so it is called just when the pointer was hidden; one call too
  // many would make a later hide fail to take effect.
  if (!pGlobal->bCursorShown) win16::ShowCursor(win16::TRUE);
  pGlobal->bCursorShown = 1;
}
