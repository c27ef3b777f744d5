/*
 * Turns keys, clicks, menu commands and pointer movement into help requests for the window or menu
 * concerned, and calls WinHelp for the help file. Context help is a mode kept in the task's
 * record: while it is on, its filter swallows most input, and the quick-help filter stays idle.
 * Outside that mode the quick-help filter follows the pointer and asks the window under it for a
 * short text. A message box being shown gets F1 requests ahead of the focus window.
 */
#include "app/application.h"
#include "app/applicationhook.h"
#include "app/globaldata.h"
#include "app/help.h"
#include "app/helpevent.h"
#include "app/helptextwindow.h"
#include "app/menu.h"
#include "app/systemlook.h"
#include "app/window.h"
#include "app/windowdispatch.h"
#include "foundation/libraryentry.h"
#include "win16.h"

namespace {

constexpr uint16_t kHelpCursorId = 10000;

uint16_t MainWindowHandle() {
  const GlobalData* p = GetGlobalData();
  return p && p->pAppWindow ? p->pAppWindow->GetWindowHandle() : 0;
}

// The library window that a native window stands for: the window itself or the library
// window it belongs to.
uint16_t LibraryWindowOf(uint16_t hWnd) {
  if (!hWnd) return 0;
  const uint16_t hObject = ResolveObjectWindow(hWnd);
  // A native window without a library object gives 0, so the filters treat it like empty screen.
  return FindWindowObject(hObject) ? hObject : 0;
}

// The system commands that a click in context-help mode asks about.
bool IsHelpSysCommand(uint16_t wParam) {
  // Windows uses the low four bits of a system command itself, so they are masked off: 0xF012
  // becomes 0xF010, which is SC_MOVE.
  switch (wParam & 0xFFF0) {
    case win16::SC_CLOSE:
    case win16::SC_MAXIMIZE:
    case win16::SC_MINIMIZE:
    case win16::SC_MOVE:
    case win16::SC_NEXTWINDOW:
    case win16::SC_PREVWINDOW:
    case win16::SC_RESTORE:
    case win16::SC_SIZE: return true;
    default: return false;
  }
}

void SetHelpCursor(GlobalData& r) {
  // Loaded once and kept in the record; if loading fails, the pointer stays as it is and the next
  // call tries again.
  if (!r.hHelpCursor) r.hHelpCursor = LoadOwnCursor(kHelpCursorId);
  if (r.hHelpCursor) win16::SetCursor(r.hHelpCursor);
}

}  // namespace

Help::Help() {
  aHelpFile = Application::GetAppFileName();
  const uint16_t nLen = aHelpFile.Len();
  // Only the last three characters go, so the dot stays: APP.EXE has length 7, is cut from
  // position 4 to "APP." and ends as APP.HLP. A name of three characters or fewer is replaced
  // whole.
  aHelpFile.Erase(nLen > 3 ? static_cast<uint16_t>(nLen - 3) : 0);
  aHelpFile += "HLP";
}

bool Help::Call(uint16_t nCommand, intptr_t nData) {
  GlobalData* pGlobal = GetGlobalData();
  // Set before the attempt, so QuitHelp also closes WinHelp after a call that reported failure.
  if (pGlobal) pGlobal->bHelpStarted = 1;
  const uint16_t hMain = MainWindowHandle();
  if (!hMain) return false;
  CloseHelpWindow(true);
  return win16::WinHelp(hMain, aHelpFile.GetStr(), nCommand, nData) != 0;
}

bool Help::Start(uint32_t nHelpId) {
  // The two reserved ids are taken out first, so they cannot serve as context numbers of a help
  // file.
  if (nHelpId == HELP_ID_INDEX) return Call(win16::HELP_INDEX, 0);
  if (nHelpId == HELP_ID_HELPONHELP) return Call(win16::HELP_HELPONHELP, 0);
  return Call(win16::HELP_CONTEXT, static_cast<intptr_t>(nHelpId));
}

bool Help::Start(const String& rKeyword) {
  if (rKeyword == String("Index")) return Call(win16::HELP_INDEX, 0);
  if (rKeyword == String("HelpOnHelp")) return Call(win16::HELP_HELPONHELP, 0);
  return Call(win16::HELP_KEY, reinterpret_cast<intptr_t>(rKeyword.GetStr()));
}

void Help::StartTempBalloonHelp() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  // The mark is set only when balloon help was off, so that the end does not switch off help that
  // was already on.
  if (!IsBalloonHelpOn()) {
    EnableBalloonHelp();
    pGlobal->bTempBalloonOn = 1;
  }
  // This shorter delay holds until QuickHelpFilter meets a new target, which sets it to 800.
  pGlobal->nBalloonDelay = 70;
  // Lets QuickHelpFilter go on while a mouse button is held, which would otherwise hide the help.
  pGlobal->bTempBalloon = 1;
  // The pointer set where it is lets the help filter see it at once.
  win16::POINT aPos{};
  win16::GetCursorPos(&aPos);
  win16::SetCursorPos(aPos.x, aPos.y);
}

void Help::EndTempBalloonHelp() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  if (pGlobal->bTempBalloonOn) DisableBalloonHelp();
  pGlobal->bTempBalloonOn = 0;
  pGlobal->bTempBalloon = 0;
}

bool Help::RequestHelp() {
  if (!AreHelpRequestsEnabled()) return false;
  // A message box being shown has registered itself for help requests.
  if (GlobalData* pGlobal = GetGlobalData(); pGlobal && pGlobal->pMessageBox) {
    const uint32_t nPos = win16::GetMessagePos();
    HelpEvent aEvent;
    // The position packs x in the low word and y in the high word, both signed for screens left of
    // or above the origin: 0xFFF60014 gives x 20 and y -10.
    aEvent.aPos = Point(static_cast<int16_t>(nPos & 0xFFFF), static_cast<int16_t>(nPos >> 16));
    aEvent.nMode = HELPMODE_CONTEXT;
    pGlobal->pMessageBox->RequestHelp(aEvent);
    return true;
  }
  Window* pFocus = Application::GetFocusWindow();
  const uint16_t hTarget = pFocus ? pFocus->GetWindowHandle() : 0;
  if (!hTarget) return false;
  // True below means that the request was delivered, not that the window had help to show.
  win16::SendMessage(hTarget, kHelpRequestMessage, HELPMODE_CONTEXT,
                     static_cast<intptr_t>(win16::GetMessagePos()));
  return true;
}

bool Help::StartContextHelp() {
  GlobalData* pGlobal = GetGlobalData();
  // Refusing a second start keeps the start and end notifications in pairs.
  if (!pGlobal || pGlobal->bContextHelpMode || !pGlobal->bContextHelpOn) return false;
  pGlobal->bContextHelpMode = 1;
  win16::POINT aPos;
  win16::GetCursorPos(&aPos);
  const uint16_t hUnder = win16::WindowFromPoint(aPos);
  // The pointer changes at once only over a window of this program; elsewhere the cursor is just
  // loaded, ready for the first WM_SETCURSOR.
  if (hUnder && static_cast<uint16_t>(win16::GetWindowWord(hUnder, win16::GWW_HINSTANCE)) ==
                    pGlobal->aFoundation.hInstance)
    SetHelpCursor(*pGlobal);
  else if (!pGlobal->hHelpCursor)
    pGlobal->hHelpCursor = LoadOwnCursor(kHelpCursorId);
  if (pGlobal->pApplication) pGlobal->pApplication->ContextHelpStarted();
  if (pGlobal->pAppHook) pGlobal->pAppHook->ContextHelpModeChanged(true);
  return true;
}

bool Help::EndContextHelp() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->bContextHelpMode) return false;
  // Cleared before the pointer is set, because ContextHelpFilter would otherwise answer the
  // following WM_SETCURSOR with the help cursor again.
  pGlobal->bContextHelpMode = 0;
  // A mark left over would swallow the first click of the next context-help mode.
  pGlobal->bIgnoreHelpClick = 0;
  // The pointer is set again for where it is.
  win16::POINT aPos;
  win16::GetCursorPos(&aPos);
  win16::SetCursorPos(aPos.x, aPos.y);
  if (pGlobal->pApplication) pGlobal->pApplication->ContextHelpEnded();
  if (pGlobal->pAppHook) pGlobal->pAppHook->ContextHelpModeChanged(false);
  return true;
}

bool ContextHelpFilter(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam,
                       intptr_t& rResult) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->bContextHelpMode) return false;
  auto Swallow = [&] {
    rResult = 1;
    return true;
  };
  switch (nMsg) {
    // The non-zero answer stops further cursor handling, so the window cannot put its own cursor
    // back.
    case win16::WM_SETCURSOR: SetHelpCursor(*pGlobal); return Swallow();
    case win16::WM_ACTIVATE:
      // The activation itself passes on; the mark makes the click that caused it be dropped below,
      // so bringing the program to the front asks for no help.
      if (wParam == win16::WA_CLICKACTIVE && hWnd == MainWindowHandle())
        pGlobal->bIgnoreHelpClick = 1;
      return false;
    case win16::WM_NCMOUSEMOVE:
    case win16::WM_MOUSEMOVE:
    case win16::WM_KEYUP:
    case win16::WM_CHAR:
    case win16::WM_NCRBUTTONDOWN:
    case win16::WM_NCMBUTTONDOWN:
    case win16::WM_RBUTTONDOWN:
    case win16::WM_MBUTTONDOWN:
    case win16::WM_MENUSELECT:
    case win16::WM_INITMENU:
    case win16::WM_INITMENUPOPUP: return Swallow();
    case win16::WM_KEYDOWN:
    case win16::WM_SYSKEYDOWN:
      // Other keys are swallowed too, but the mode goes on.
      if (wParam == win16::VK_F1 || wParam == win16::VK_ESCAPE) Help::EndContextHelp();
      return Swallow();
    case win16::WM_LBUTTONDOWN:
    case win16::WM_NCLBUTTONDOWN: {
      // Clicks on the menu bar and the system menu must pass, or no menu would open and no command
      // could be picked for the cases below.
      if (nMsg == win16::WM_NCLBUTTONDOWN &&
          (wParam == win16::HTMENU || wParam == win16::HTSYSMENU))
        return false;
      if (pGlobal->bIgnoreHelpClick) {
        pGlobal->bIgnoreHelpClick = 0;
        return Swallow();
      }
      const auto nPos = static_cast<intptr_t>(win16::GetMessagePos());
      win16::POINT aPos{static_cast<int16_t>(nPos & 0xFFFF),
                        static_cast<int16_t>((nPos >> 16) & 0xFFFF)};
      // The target is found by screen position, not taken from hWnd. A library window gets the
      // request and the mode is left on here; a click anywhere else ends it.
      if (const uint16_t hTarget = LibraryWindowOf(win16::WindowFromPoint(aPos)))
        win16::SendMessage(hTarget, kHelpRequestMessage, HELPMODE_EXTENDED, nPos);
      else
        Help::EndContextHelp();
      return Swallow();
    }
    case win16::WM_COMMAND:
    case win16::WM_SYSCOMMAND:
      // Commands outside the list pass with the mode still on, such as SC_KEYMENU, which opens a
      // menu from the keyboard.
      if (nMsg == win16::WM_SYSCOMMAND && !IsHelpSysCommand(wParam)) return false;
      // A menu choice has 0 in the high word of lParam; a control's notification code or the 1 of
      // an accelerator is let through.
      if (nMsg == win16::WM_COMMAND && win16::HIWORD(static_cast<uint32_t>(lParam)) != 0)
        return false;
      {
        // The menu that owns the command explains it; the application menu anything else.
        uint16_t nId = 0;
        // A system command is not looked up, so the application menu is asked with id 0.
        Menu* pMenu = nMsg == win16::WM_COMMAND ? FindMenuCommand(wParam, nId) : nullptr;
        if (!pMenu) pMenu = pGlobal->pAppMenu;
        const auto nPos = static_cast<uint32_t>(win16::GetMessagePos());
        if (pMenu)
          RequestMenuHelp(
              *pMenu, nId,
              Point(static_cast<int16_t>(nPos & 0xFFFF), static_cast<int16_t>(nPos >> 16)),
              HELPMODE_EXTENDED);
        // Unlike a click on a window, a command ends the mode, and swallowing it keeps it from
        // being carried out.
        Help::EndContextHelp();
        return Swallow();
      }
    default: return false;
  }
}

void QuickHelpFilter(uint16_t nMsg) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->bAnyHelpOn || pGlobal->bContextHelpMode) return;
  // The cast is unchecked, so pHelpWindow may hold only a HelpTextWindow or null.
  auto* pShared = static_cast<HelpTextWindow*>(pGlobal->pHelpWindow);
  // Forgetting the target makes the next window count as new, even if it is the same one, so its
  // delay starts afresh.
  auto HideShared = [&] {
    if (pShared) pShared->HideText();
    pGlobal->pHelpTarget = nullptr;
  };
  switch (nMsg) {
    case win16::WM_NCMOUSEMOVE: HideShared(); return;
    case win16::WM_LBUTTONDOWN:
    case win16::WM_RBUTTONDOWN:
    case win16::WM_MBUTTONDOWN:
    case win16::WM_NCLBUTTONDOWN:
      // An impossible position keeps the next mouse move from being skipped as a repeat, even when
      // the pointer has not moved.
      pGlobal->aHelpPointerPos[0] = pGlobal->aHelpPointerPos[1] = -32768;
      return;
    case win16::WM_KEYDOWN:
    case win16::WM_SYSKEYDOWN:
    case win16::WM_SETFOCUS:
    case win16::WM_KILLFOCUS:
    case win16::WM_ACTIVATE:
    case win16::WM_ACTIVATEAPP: HideShared(); return;
    case win16::WM_MOUSEMOVE: break;
    default: return;
  }
  win16::POINT aPos;
  win16::GetCursorPos(&aPos);
  // Windows also sends WM_MOUSEMOVE when the pointer stands still; without this test each one
  // would ask for help again.
  if (aPos.x == pGlobal->aHelpPointerPos[0] && aPos.y == pGlobal->aHelpPointerPos[1]) return;
  pGlobal->aHelpPointerPos[0] = static_cast<int16_t>(aPos.x);
  pGlobal->aHelpPointerPos[1] = static_cast<int16_t>(aPos.y);
  const uint16_t hUnder = LibraryWindowOf(win16::WindowFromPoint(aPos));
  const bool bButton = (win16::GetKeyState(win16::VK_LBUTTON) & 0x8000) ||
                       (win16::GetKeyState(win16::VK_RBUTTON) & 0x8000);
  uint16_t hTop = hUnder;
  // Climbs from a child to its top-level window, whose enabled state decides below: windows behind
  // a modal dialog show no help.
  while (hTop && (win16::GetWindowLong(hTop, win16::GWL_STYLE) & win16::WS_CHILD))
    hTop = win16::GetParent(hTop);
  if (!hUnder || pGlobal->hDroppedCombo || (bButton && !pGlobal->bTempBalloon) ||
      !win16::IsWindowEnabled(hTop)) {
    HideShared();
    return;
  }
  Window* pUnder = FindWindowObject(hUnder);
  win16::RECT aRect;
  win16::GetWindowRect(hUnder, &aRect);
  // The right and bottom edges of a native rectangle lie outside it, so one is taken off: a window
  // from 10 to 110 is kept as 10 to 109.
  pGlobal->aHelpRect[0] = static_cast<int16_t>(aRect.left);
  pGlobal->aHelpRect[1] = static_cast<int16_t>(aRect.top);
  pGlobal->aHelpRect[2] = static_cast<int16_t>(aRect.right - 1);
  pGlobal->aHelpRect[3] = static_cast<int16_t>(aRect.bottom - 1);
  // Moving within one window keeps the delay and mode already set; only a change of window starts
  // them again.
  if (pUnder != pGlobal->pHelpTarget) {
    pGlobal->pHelpTarget = pUnder;
    pGlobal->nBalloonDelay = 800;
    pGlobal->bBalloonMode = 1;
  }
  // With both kinds of help on, one message carries both modes, and lParam holds the pointer's
  // screen position.
  const uint16_t nMode = static_cast<uint16_t>((pGlobal->bBalloonHelpOn ? HELPMODE_BALLOON : 0) |
                                               (pGlobal->bQuickHelpOn ? HELPMODE_QUICK : 0));
  win16::SendMessage(
      hUnder, kHelpRequestMessage, nMode,
      win16::MAKELPARAM(static_cast<uint16_t>(aPos.x), static_cast<uint16_t>(aPos.y)));
}

bool HandleHelpKey(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t& rResult) {
  if (nMsg != win16::WM_KEYDOWN || wParam != win16::VK_F1 || !FindWindowObject(hWnd)) return false;
  // A message box being shown takes F1 itself, with or without Shift.
  if (GlobalData* pGlobal = GetGlobalData(); pGlobal && pGlobal->pMessageBox) {
    HelpEvent aEvent;
    aEvent.aPos = Pointer::GetPointerPosition();
    aEvent.nMode = HELPMODE_CONTEXT;
    pGlobal->pMessageBox->RequestHelp(aEvent);
    rResult = 1;
    return true;
  }
  const bool bShift = (win16::GetKeyState(win16::VK_SHIFT) & 0x8000) != 0;
  // F1 counts as taken even when no help came; rResult tells which, 1 for success and 0 for none.
  rResult = bShift ? Help::StartContextHelp() : Help::RequestHelp();
  return true;
}

void QuitHelp(uint16_t hMainWindow) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->bHelpStarted || !hMainWindow) return;
  // Cleared first, so a second call does nothing until help is asked for again.
  pGlobal->bHelpStarted = 0;
  const Help* pHelp = pGlobal->pHelp;
  win16::WinHelp(hMainWindow, pHelp ? pHelp->GetHelpFile().GetStr() : nullptr, win16::HELP_QUIT, 0);
}
