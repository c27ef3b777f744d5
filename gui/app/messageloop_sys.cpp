// The message loop of the application: the main loop, the single-message and yield calls,
// the input queries and the idle handlers, all on the one dispatch of a retrieved message.
#include <new>

#include "app/application.h"
#include "app/applicationhook.h"
#include "app/clipboard.h"
#include "app/dialognav.h"
#include "app/globaldata.h"
#include "app/idlehandler.h"
#include "app/window.h"
#include "app/windowdispatch.h"
#include "win16.h"

namespace {

bool IsKeyMessage(uint16_t nMsg) { return nMsg >= win16::WM_KEYDOWN && nMsg <= 0x108; }
bool IsMouseMessage(uint16_t nMsg) { return nMsg >= 0x200 && nMsg <= 0x209; }

bool PeekWaiting(win16::MSG& rMsg, uint16_t nFirst, uint16_t nLast) {
  return win16::PeekMessage(&rMsg, 0, nFirst, nLast, win16::PM_NOREMOVE | win16::PM_NOYIELD) != 0;
}

// The MDI system keys (Ctrl+F4, Ctrl+F6, ...): a Tab goes to the active child unless that is
// iconic, and a Shift combination stays the window's; F6 is always the frame's.
bool TranslateMdiKeys(const GlobalData& rGlobal, win16::MSG& rMsg) {
  if (rMsg.message == win16::WM_KEYDOWN && rMsg.wParam != win16::VK_F6) {
    if (rMsg.wParam == win16::VK_TAB) {
      const auto hActive = static_cast<uint16_t>(
          win16::SendMessage(rGlobal.hMDIClient, win16::WM_MDIGETACTIVE, 0, 0));
      if (hActive && !win16::IsIconic(hActive)) return false;
    } else if (win16::GetKeyState(win16::VK_SHIFT) < 0) {
      return false;
    }
  }
  return win16::TranslateMDISysAccel(rGlobal.hMDIClient, &rMsg) != 0;
}

// While the clipboard renders a format the loop calls take no message.
bool IsClipboardBusy() { return Clipboard::IsRendering(); }

}  // namespace

bool IsMessageWaiting() {
  win16::MSG aMsg;
  return PeekWaiting(aMsg, 0, 0);
}

void DispatchOneMessage(void* pNativeMsg) {
  auto& rMsg = *static_cast<win16::MSG*>(pNativeMsg);
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) {
    win16::TranslateMessage(&rMsg);
    win16::DispatchMessage(&rMsg);
    return;
  }
  ++pGlobal->nDispatchNesting;
  const uint16_t nMsg = rMsg.message;
  bool bPassOn = true;
  if (nMsg == kUserEventMessage || nMsg == kAppEventMessage) {
    // Posted events are delivered at once, whether posted to the task or to a window.
    if (pGlobal->pfnPostedEvent) pGlobal->pfnPostedEvent(nMsg, rMsg.lParam);
    bPassOn = false;
  }
  if (bPassOn && IsKeyMessage(nMsg)) {
    if (pGlobal->pAppHook && pGlobal->pAppHook->PreFilterKey(&rMsg)) bPassOn = false;
    if (bPassOn && AcceleratorTest(&rMsg, false)) bPassOn = false;
    if (bPassOn && pGlobal->bMDIMode && pGlobal->hMDIClient && TranslateMdiKeys(*pGlobal, rMsg))
      bPassOn = false;
  }
  pGlobal->bInDialogFilter = 1;
  if (bPassOn && pGlobal->pDialogWindow && IsModelessDialogMessage(*pGlobal->pDialogWindow, &rMsg))
    bPassOn = false;
  pGlobal->bInDialogFilter = 0;
  if (bPassOn) {
    if (pGlobal->pfnDispatch) {
      pGlobal->pfnDispatch(&rMsg);
    } else {
      win16::TranslateMessage(&rMsg);
      win16::DispatchMessage(&rMsg);
    }
  }
  // The dispatch may have ended the library's record: fetch it again.
  pGlobal = GetGlobalData();
  if (!pGlobal) return;
  if (pGlobal->pIdleHandler &&
      (IsKeyMessage(nMsg) || IsMouseMessage(nMsg) || nMsg == win16::WM_PAINT))
    pGlobal->pIdleHandler->InputSeen();
  --pGlobal->nDispatchNesting;
}

void Application::Execute() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  pGlobal->bInExecute = 1;
  win16::MSG aMsg;
  while (!pGlobal->bQuit) {
    if (!win16::GetMessage(&aMsg, 0, 0, 0)) break;
    DispatchOneMessage(&aMsg);
  }
  pGlobal->bInExecute = 0;
}

void Application::Quit() { win16::PostQuitMessage(0); }

void Application::ProcessPendingMessage() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || IsClipboardBusy()) return;
  win16::MSG aMsg;
  if (!win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) return;
  if (aMsg.message == win16::WM_QUIT) {
    pGlobal->bQuit = 1;
    return;
  }
  DispatchOneMessage(&aMsg);
}

void Application::Yield() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || IsClipboardBusy()) return;
  win16::MSG aMsg;
  if (pGlobal->bQuit) {
    if (!win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) return;
  } else if (!win16::GetMessage(&aMsg, 0, 0, 0)) {
    pGlobal->bQuit = 1;
    return;
  }
  DispatchOneMessage(&aMsg);
}

bool Application::AnyInput(uint16_t nKinds) {
  win16::MSG aMsg;
  if ((nKinds & INPUT_ANY) == INPUT_ANY) return PeekWaiting(aMsg, 0, 0);
  if ((nKinds & INPUT_MOUSE) && PeekWaiting(aMsg, 0x200, 0x209)) return true;
  if ((nKinds & INPUT_KEYBOARD) && PeekWaiting(aMsg, win16::WM_KEYDOWN, win16::WM_KEYDOWN)) {
    // A modifier alone is no input worth stopping for.
    const auto nKey = aMsg.wParam;
    return nKey != win16::VK_SHIFT && nKey != win16::VK_CONTROL && nKey != win16::VK_MENU;
  }
  if ((nKinds & INPUT_PAINT) && PeekWaiting(aMsg, win16::WM_PAINT, win16::WM_PAINT)) return true;
  if ((nKinds & INPUT_TIMER) && PeekWaiting(aMsg, win16::WM_TIMER, win16::WM_TIMER)) return true;
  return (nKinds & INPUT_OTHER) && PeekWaiting(aMsg, 0, 0);
}
