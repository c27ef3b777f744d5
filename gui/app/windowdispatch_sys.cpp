/*
 * Turns native window messages into calls on the library's window objects. PreFilterMessage offers
 * a message to the hook, help and wait pointer code before a table sees it; DispatchWindowMessage,
 * DispatchDialogMessage and DispatchControlMessage then switch on the message and report whether
 * the native default should still run. The tables share helpers for dialog keys, control colours
 * and closing, so those behave alike in work windows, dialogs and native controls. State shared
 * between messages lives in GlobalData and in the window's own fields, such as its geometry and
 * remembered focus. Library-drawn controls and scroll bars are reached through function pointers
 * that must be entered first; until then those calls do nothing.
 */
#include "app/appevent.h"
#include "app/application.h"
#include "app/applicationhook.h"
#include "app/clipboard.h"
#include "app/control.h"
#include "app/dragserver.h"
#include "app/globaldata.h"
#include "app/help.h"
#include "app/look3d.h"
#include "app/menu.h"
#include "app/tabcontrolview.h"
#include "app/window.h"
#include "app/windowdispatch.h"
#include "foundation/exception.h"
#include "foundation/winversion.h"
#include "win16.h"

#include "app/dialog.h"
#include "app/dialognav.h"
#include "app/systemwindow.h"
#include "app/systemwindowevents.h"

// The filters run in a fixed order and the first one that takes the message ends the search,
// leaving its answer in rResult. On false, rResult carries no meaning and the caller goes on to
// the table.
bool PreFilterMessage(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam,
                      intptr_t& rResult) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return false;
  // The hook comes before the help filters, so it can keep a message from the whole library,
  // context help included.
  if (pGlobal->pMessageHook && pGlobal->pMessageHook(hWnd, nMsg, wParam, lParam, rResult))
    return true;
  if (ContextHelpFilter(hWnd, nMsg, wParam, lParam, rResult)) return true;
  if (!pGlobal->bContextHelpMode) QuickHelpFilter(nMsg);
  // While bit 0x01 of the wait flags is set, the hourglass replaces whatever pointer the window
  // would choose. The answer 1 tells Windows that the cursor is set, which stops further
  // processing from changing it back.
  if (nMsg == win16::WM_SETCURSOR && (pGlobal->nWaitFlags & 0x01)) {
    win16::SetCursor(win16::LoadCursor(0, win16::IDC_WAIT));
    rResult = 1;
    return true;
  }
  // A move over the frame means the mouse is no longer in a client area. There is no return here:
  // the message still goes on to the help key test and the table.
  if (nMsg == win16::WM_NCMOUSEMOVE) MouseLeave();
  if (HandleHelpKey(hWnd, nMsg, wParam, rResult)) return true;
  // A docking window being dragged decides with the docking windows.
  return false;
}

// Makes the MDI client as a child of the frame and keeps its handle in GlobalData, where the
// frame's WM_ACTIVATE, WM_MENUCHAR and layout handling look for it. WM_DESTROY of the frame clears
// the handle again.
void CreateMDIClient(uint16_t hFrame) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  win16::CLIENTCREATESTRUCT aClient;
  // The MDI client adds its list of open children to this popup. Without a window menu object the
  // stored native popup is used.
  aClient.hWindowMenu =
      pGlobal->pWindowMenu ? pGlobal->pWindowMenu->GetHandle() : pGlobal->hWindowPopup;
  // Windows numbers the MDI children upwards from here: 30001, 30002 and so on. The client itself
  // has 30000, so the two do not collide.
  aClient.idFirstChild = 30001;
  // The client starts with an empty rectangle; it gets its real place when LayoutMdiClient runs,
  // as after a WM_SIZE of the frame.
  pGlobal->hMDIClient =
      win16::CreateWindowEx(0, "MDICLIENT", nullptr, 0x56300001, 0, 0, 0, 0, hFrame, 30000,
                            pGlobal->aFoundation.hInstance, &aClient);
  if (!pGlobal->hMDIClient) ReportException(EXC_SYSOBJNOTCREATED);
}

// Records the native position, then calls the virtual Move. The fields are set first so that a
// Move override already sees the new position.
void HandleMove(Window& rWindow, uint16_t hWnd) {
  if (rWindow.nInternalBits & WI_ANIMATING) return;
  win16::RECT aRect;
  win16::GetWindowRect(hWnd, &aRect);
  win16::POINT aPos{aRect.left, aRect.top};
  // GetParent answers the owner for a window that is not a child, so the style is tested first.
  // Owned and top-level windows therefore keep screen coordinates. A child at screen (130,100)
  // whose parent's client area starts at (100,80) gets (30,20).
  if (const uint16_t hParent = (win16::GetWindowLong(hWnd, win16::GWL_STYLE) & win16::WS_CHILD)
                                   ? win16::GetParent(hWnd)
                                   : 0)
    win16::ScreenToClient(hParent, &aPos);
  rWindow.nX = aPos.x;
  rWindow.nY = aPos.y;
  GlobalData* pGlobal = GetGlobalData();
  // While this arrange flag is up, an MDI child's new position is recorded but its Move is held
  // back. Internal windows are treated the same way. HandleResize follows the same rule.
  const bool bSwap = pGlobal && pGlobal->bArrangeFlags[0] && (rWindow.GetKindFlags() & WK_MDICHILD);
  if (!(rWindow.nStateBits & WSB_INTERNAL) && !bSwap) rWindow.Move();
  // The page of a tab control is a separate window and does not follow by itself, so it is placed
  // again whether or not Move was called.
  if (TabControlView* pTab = GetTabControlView(rWindow)) pTab->PlaceCurrentPage();
}

// Records outer and client size, then calls the virtual Resize if something changed. During an
// animation nothing is recorded, so the intermediate sizes stay out of the window object.
void HandleResize(Window& rWindow, uint16_t hWnd) {
  if (rWindow.nInternalBits & WI_ANIMATING) return;
  win16::RECT aRect, aClient;
  win16::GetWindowRect(hWnd, &aRect);
  win16::GetClientRect(hWnd, &aClient);
  const int32_t nW = aRect.right - aRect.left;
  int32_t nH = aRect.bottom - aRect.top;
  // A dialog's outer height is not taken below the recorded one: with nHeight 200 and a native
  // height of 150, 200 stays. The client height below is still taken as it is.
  if ((rWindow.GetKindFlags() & WK_DIALOG) && nH < rWindow.nHeight) nH = rWindow.nHeight;
  // Outer and client size are compared separately because the client area can change alone, for
  // example when a menu bar wraps to a second row. If both are unchanged, neither Resize, the tab
  // page nor the hook is reached.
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
  if (TabControlView* pTab = GetTabControlView(rWindow)) pTab->PlaceCurrentPage();
  // Remembers how a visible work window should be shown again: 3 for maximized, 1 for normal. A
  // minimized window leaves the value alone, so one that was maximized before still has 3.
  if (rWindow.IsVisible() && (rWindow.GetKindFlags() & WK_WORK)) {
    if (win16::IsZoomed(hWnd))
      rWindow.nRestoreShowCommand = 3;
    else if (!win16::IsIconic(hWnd))
      rWindow.nRestoreShowCommand = 1;
    if (pGlobal && pGlobal->pAppHook) pGlobal->pAppHook->WindowResized(&rWindow);
  }
}

namespace {

// A key that the window left to the default: the library-drawn control's own input first,
// then the dialog keys of the nearest control parent. True when used.
bool DialogKeys(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam,
                intptr_t& rResult) {
  // The control's own input goes first, so a control that uses a key, such as an arrow, keeps it
  // from moving the focus in the dialog.
  if ((rWindow.GetKindFlags() & WK_LIBCONTROL) &&
      HandleSelfDrawnInput(rWindow, hWnd, nMsg, wParam, lParam, rResult))
    return true;
  // Climbs while the next parent is also a control parent, so nested control parents are handled
  // as one by the outermost. The climb stops at a top-level window, so keys do not leak from a
  // dialog to its owner.
  Window* pAncestor = rWindow.GetParent();
  while (pAncestor && !pAncestor->IsTopLevel() && pAncestor->GetParent() &&
         (pAncestor->GetParent()->nLookBits & WL_CONTROLPARENT))
    pAncestor = pAncestor->GetParent();
  if (!pAncestor || !(pAncestor->nLookBits & WL_CONTROLPARENT)) return false;
  if (!DialogKeyInput(*pAncestor, rWindow, nMsg, wParam)) return false;
  // The character of a key-down that navigated is not typed as well.
  win16::MSG aChar;
  if (nMsg == win16::WM_KEYDOWN)
    win16::PeekMessage(&aChar, hWnd, win16::WM_CHAR, win16::WM_CHAR, win16::PM_REMOVE);
  rResult = 0;
  return true;
}

// What a native control keeps for itself of the dialog keys.
bool ControlWantsKey(uint16_t hWnd, uint16_t nMsg, uint16_t nKey) {
  // The procedure installed at this moment is asked, not the saved previous one, so a subclass
  // that changes the dialog code has its say.
  const win16::LRESULT nCode = win16::CallWindowProc(
      reinterpret_cast<win16::WNDPROC>(win16::GetWindowLong(hWnd, win16::GWL_WNDPROC)), hWnd,
      win16::WM_GETDLGCODE, 0, 0);
  if (nCode & win16::DLGC_WANTALLKEYS) return true;
  // For a character, wParam is a character code, but Tab, Return and Escape have the same values
  // as their virtual keys. These three go to the dialog even if the control wants characters.
  if (nMsg == win16::WM_CHAR)
    return nKey != win16::VK_TAB && nKey != win16::VK_RETURN && nKey != win16::VK_ESCAPE &&
           (nCode & win16::DLGC_WANTCHARS);
  if (nKey == win16::VK_TAB) return (nCode & win16::DLGC_WANTTAB) != 0;
  // The four arrow key codes are consecutive (left, up, right, down), so a range test covers them.
  if (nKey >= win16::VK_LEFT && nKey <= win16::VK_DOWN)
    return (nCode & win16::DLGC_WANTARROWS) != 0;
  if (nKey == win16::VK_RETURN || nKey == win16::VK_ESCAPE) return false;
  // Other keys stay with the control on a plain key-down. Alt combinations arrive as WM_SYSKEYDOWN
  // or WM_SYSCHAR, give false here and so can reach the dialog's mnemonics.
  return nMsg == win16::WM_KEYDOWN;
}

bool IsMainWindow(const Window& rWindow) { return (rWindow.nStateBits & WSB_MAINWINDOW) != 0; }

// The messages of an MDI child's table; all others go to DefMDIChildProc.
bool IsMdiChildMessage(uint16_t nMsg) {
  // DispatchWindowMessage leaves before its own switch for a child message that is missing here,
  // so a new MDI child case needs an entry in both places.
  switch (nMsg) {
    case win16::WM_DESTROY:
    case win16::WM_MOVE:
    case win16::WM_SIZE:
    case win16::WM_SETFOCUS:
    case win16::WM_KILLFOCUS:
    case win16::WM_PAINT:
    case win16::WM_CLOSE:
    case win16::WM_ERASEBKGND:
    case win16::WM_PAINTICON:
    case win16::WM_QUERYNEWPALETTE:
    case win16::WM_GETMINMAXINFO:
    case win16::WM_COMMAND:
    case win16::WM_SYSCOMMAND:
    case win16::WM_MDIACTIVATE:
    case kMdiFrameActiveMessage:
    case win16::WM_HSCROLL:
    case win16::WM_VSCROLL:
    case kHelpRequestMessage: return true;
    default: return false;
  }
}

// WM_CTLCOLOR: the control's brush; 0 where the default colours (always for scroll bars, and
// for the dialog itself unless bDialog).
uint16_t CtlColorBrush(uint16_t wParam, intptr_t lParam, bool bDialog) {
  // The high word of lParam is the control type and the low word the child's handle: 0x00031234
  // means type 3, child 0x1234. wParam is the device context to be set up.
  const auto nType = static_cast<uint16_t>((lParam >> 16) & 0xFFFF);
  if (nType == win16::CTLCOLOR_SCROLLBAR || (!bDialog && nType == win16::CTLCOLOR_DLG)) return 0;
  uint16_t hBrush = 0;
  return HandleCtlColor(wParam, static_cast<uint16_t>(lParam & 0xFFFF), nType, hBrush) ? hBrush : 0;
}

// Cancel and close: from the window up to its dialog, whose cancel button is clicked, or
// else its close handling decides.
void CloseNearestDialog(Window& rWindow) {
  // If no dialog is found p ends as null; both casts below then give null and nothing happens.
  Window* p = &rWindow;
  while (p && !(p->GetKindFlags() & WK_DIALOG)) p = p->GetParent();
  if (auto* pDialog = dynamic_cast<Dialog*>(p))
    if (auto* pCancel = dynamic_cast<Control*>(pDialog->GetCancelButton())) {
      // The click stands for the whole close request, so the dialog's OnClose is not called as
      // well. The dialog may be gone after the click, which is why the function returns at once.
      pCancel->Click();
      return;
    }
  if (auto* pSystem = p ? dynamic_cast<SystemWindowEvents*>(p) : nullptr;
      pSystem && pSystem->IsCloseable())
    pSystem->OnClose();
}

}  // namespace

// A case that returns without calling Answer leaves rResult and rbDefault as the caller set them,
// so the caller's default processing follows. Mouse cases assign rbDefault straight from the
// handler and leave rResult alone.
void DispatchWindowMessage(Window& rWindow, DispatchKind eKind, uint16_t hWnd, uint16_t nMsg,
                           uint16_t wParam, intptr_t lParam, intptr_t& rResult, bool& rbDefault) {
  GlobalData* pGlobal = GetGlobalData();
  const bool bWork = eKind == DispatchKind::Work;
  const bool bChild = eKind == DispatchKind::MdiChild;
  auto Answer = [&](intptr_t n) {
    rResult = n;
    rbDefault = false;
  };
  // Must come before the switch: many cases below have no test for an MDI child and would
  // otherwise act on its messages.
  if (bChild && !IsMdiChildMessage(nMsg)) return;
  switch (nMsg) {
    case win16::WM_MDIACTIVATE: {
      // wParam TRUE for the child being activated.
      const bool bActive = wParam != 0;
      // An activated child gets the focus before its activation is handled. With the application
      // window minimized the focus is left where it is.
      if (bActive && pGlobal && pGlobal->pAppWindow &&
          !win16::IsIconic(pGlobal->pAppWindow->GetWindowHandle()))
        win16::SetFocus(hWnd);
      HandleActivate(rWindow, hWnd, bActive, 0, true);
      return;
    }
    // Sent by the frame's WM_ACTIVATE case below, so that the active child follows the activation
    // of the whole frame.
    case kMdiFrameActiveMessage: HandleActivate(rWindow, hWnd, wParam != 0, 0, false); return;
    case win16::WM_DESTROY:
      // The native window is going away; clearing the handle first keeps the code after it from
      // using a dead one through the object.
      rWindow.SetWindowHandle(0);
      if (eKind == DispatchKind::MdiFrame && pGlobal) pGlobal->hMDIClient = 0;
      // With no visible work window left, the focus would have no useful place, so the application
      // window takes it, provided it is the active window.
      if (bChild && pGlobal && !pGlobal->nVisibleWorkWindows && pGlobal->pAppWindow &&
          win16::GetActiveWindow() == pGlobal->pAppWindow->GetWindowHandle())
        win16::SetFocus(pGlobal->pAppWindow->GetWindowHandle());
      Answer(0);
      return;
    case win16::WM_MOVE:
      // An MDI child hears of it once the MDI default has done its part.
      if (bChild) Answer(win16::DefMDIChildProc(hWnd, nMsg, wParam, lParam));
      HandleMove(rWindow, hWnd);
      if (eKind == DispatchKind::MdiFrame) Answer(0);
      if (bChild && !win16::IsIconic(hWnd) && !win16::IsZoomed(hWnd))
        if (auto* pMdi = dynamic_cast<MdiWindow*>(&rWindow))
          pMdi->SetRestoredPosition(Point(rWindow.nX, rWindow.nY));
      return;
    case win16::WM_SIZE:
      if (bChild) {
        Answer(win16::DefMDIChildProc(hWnd, nMsg, wParam, lParam));
        // These two codes report that some other window was maximized or restored, so this
        // window's size is not read.
        if (wParam == win16::SIZE_MAXSHOW || wParam == win16::SIZE_MAXHIDE) return;
        HandleResize(rWindow, hWnd);
        // The size to restore is noted for the normal state alone; a maximized or iconic size
        // would overwrite the one the user wants back.
        if (wParam != win16::SIZE_MINIMIZED && wParam != win16::SIZE_MAXIMIZED)
          if (auto* pMdi = dynamic_cast<MdiWindow*>(&rWindow))
            pMdi->SetRestoredSize(Size(rWindow.nWidth, rWindow.nHeight));
        return;
      }
      if (wParam != win16::SIZE_MAXSHOW && wParam != win16::SIZE_MAXHIDE) {
        if (eKind == DispatchKind::MdiFrame && pGlobal) {
          // The flag is up just while HandleResize runs, so code called from Resize can tell that
          // the frame is being sized. LayoutMdiClient follows once the new client size is recorded
          // and the flag is down.
          pGlobal->bArrangeFlags[2] = 1;
          HandleResize(rWindow, hWnd);
          pGlobal->bArrangeFlags[2] = 0;
          LayoutMdiClient();
          Answer(0);
          return;
        }
        HandleResize(rWindow, hWnd);
      }
      return;
    case win16::WM_ACTIVATE: {
      if (bChild) return;
      const bool bActive = wParam != win16::WA_INACTIVE;
      HandleActivate(rWindow, hWnd, bActive, lParam, false);
      if (bWork) {
        Answer(0);
        return;
      }
      // The frame: the default runs, the focus goes back into the active child where it was,
      // and the child hears of the frame's activation.
      const uint16_t hFocus = win16::GetFocus();
      const uint16_t hClient = pGlobal ? pGlobal->hMDIClient : 0;
      // The focus and the client handle are read before this call, because the default frame
      // procedure may move the focus itself.
      Answer(win16::DefFrameProc(hWnd, hClient, nMsg, wParam, lParam));
      const uint16_t hActive =
          hClient ? static_cast<uint16_t>(win16::SendMessage(hClient, win16::WM_MDIGETACTIVE, 0, 0))
                  : uint16_t{0};
      // IsChild is false for the child window itself, so the focus is put back when it was on
      // something inside the active child, not on the child's own window.
      if (bActive && hActive && hFocus && win16::IsChild(hActive, hFocus)) win16::SetFocus(hFocus);
      if (hActive) win16::SendMessage(hActive, kMdiFrameActiveMessage, bActive ? 1 : 0, 0);
      return;
    }
    case win16::WM_SETFOCUS:
    case win16::WM_KILLFOCUS:
      if (eKind == DispatchKind::MdiFrame) {
        if (nMsg == win16::WM_KILLFOCUS) return;
        // A control parent manages the focus among its children itself, so the remembered handle
        // is used for other frames. IsWindow guards against a window destroyed in the meantime.
        if (!(rWindow.nLookBits & WL_CONTROLPARENT) && rWindow.hFocusMemory &&
            win16::IsWindow(rWindow.hFocusMemory)) {
          const uint16_t hOld = win16::GetFocus();
          win16::SetFocus(rWindow.hFocusMemory);
          // An unchanged focus means that SetFocus had no effect, so a later attempt is started.
          // The memory is then cleared, so one stored handle serves one activation.
          if (win16::GetFocus() == hOld) StartFocusRetry(rWindow.hFocusMemory, hOld);
          rWindow.hFocusMemory = 0;
          Answer(0);
        }
        return;
      }
      HandleFocusMessage(rWindow, hWnd, nMsg, wParam);
      if (bChild) {
        // A library-drawn control repaints or checks itself on its focus change.
        intptr_t nIgnored = 0;
        // The answer is thrown away: a focus message is answered with 0 whatever the control did
        // with it.
        if (rWindow.GetKindFlags() & WK_SELFDRAWN)
          HandleSelfDrawnInput(rWindow, hWnd, nMsg, wParam, lParam, nIgnored);
        Answer(0);
      }
      return;
    case win16::WM_GETTEXT:
      if (bWork && (rWindow.GetKindFlags() & WK_LIBCONTROL) && !rWindow.IsVisible() &&
          !(rWindow.nLookBits & WL_READTEXT)) {
        // wParam is the buffer size with the terminating zero included, so with size 0 not even
        // that byte may be written. The answer 0 is the text length.
        if (wParam) *reinterpret_cast<char*>(lParam) = 0;
        Answer(0);
      }
      return;
    case win16::WM_PAINT:
      HandlePaint(rWindow, hWnd);
      Answer(0);
      return;
    case win16::WM_CLOSE:
      // The answer is given even if the window may not close, because the default for WM_CLOSE
      // would destroy the window behind the library's back.
      if (rWindow.IsTopLevel())
        if (auto* pSystem = dynamic_cast<SystemWindowEvents*>(&rWindow);
            pSystem && pSystem->IsCloseable())
          pSystem->OnClose();
      Answer(0);
      return;
    case win16::WM_QUERYENDSESSION: {
      if (bChild) return;
      Application* pApplication = Application::GetApplication();
      // Without an application object nobody can object, so the session may end.
      const bool bExit = !pApplication || pApplication->QueryExit();
      FlushDeferredReleases();
      Answer(bExit ? 1 : 0);
      return;
    }
    case kMdiLayoutMessage:
      if (eKind != DispatchKind::MdiFrame) return;
      LayoutMdiClient();
      Answer(0);
      return;
    case win16::WM_ERASEBKGND:
      Answer(HandleEraseBackground(rWindow, hWnd, nMsg, wParam, lParam));
      return;
    case win16::WM_SYSCOLORCHANGE:
    case win16::WM_WININICHANGE:
    case win16::WM_DEVMODECHANGE:
    case win16::WM_FONTCHANGE:
    case win16::WM_TIMECHANGE:
      // Windows sends these to every top-level window. Handling them in the frame or main window
      // alone keeps one change from being processed once per window.
      if (!bChild && (eKind == DispatchKind::MdiFrame || IsMainWindow(rWindow)))
        HandleSystemChange(nMsg, lParam);
      return;
    case win16::WM_CTLCOLOR:
      if (const uint16_t hBrush = CtlColorBrush(wParam, lParam, false)) Answer(hBrush);
      return;
    case win16::WM_ACTIVATEAPP:
      if (!bChild && (eKind == DispatchKind::MdiFrame || IsMainWindow(rWindow)))
        HandleActivateApp(wParam != 0);
      return;
    case win16::WM_GETMINMAXINFO:
      if ((rWindow.GetKindFlags() & WK_WORK) && HandleMinMaxInfo(rWindow, lParam)) Answer(0);
      return;
    case win16::WM_DRAWITEM:
      HandleDrawItem(lParam);
      Answer(1);
      return;
    case win16::WM_MEASUREITEM:
      MeasureOwnerItem(hWnd, lParam);
      Answer(1);
      return;
    case win16::WM_NCHITTEST:
      // Over the quick-help window the hit goes through, and so it does from a tab control's
      // page area on down, to the page windows there.
      if (pGlobal && pGlobal->pHelpWindow == &rWindow) {
        Answer(win16::HTTRANSPARENT);
      } else if (TabControlView* pTab = GetTabControlView(rWindow)) {
        // The words are screen coordinates and can be negative left of or above the origin; the
        // cast to 16 signed bits turns 0xFFF6 into -10 rather than 65526.
        win16::POINT aAt{static_cast<int16_t>(lParam & 0xFFFF),
                         static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
        win16::ScreenToClient(hWnd, &aAt);
        // With a page area that starts at y 24, a hit at 30 passes through to the window below,
        // while one at 10 falls on the tabs and takes the default.
        if (aAt.y >= pTab->GetPageArea().Top()) Answer(win16::HTTRANSPARENT);
      }
      return;
    case win16::WM_NCACTIVATE:
      // When the activation goes to one of the library's floating windows, skipping the default
      // keeps the main window's title bar drawn as active.
      if (!bChild && !wParam && IsMainWindow(rWindow) &&
          IsFloatingWindowHandle(static_cast<uint16_t>(lParam & 0xFFFF)))
        Answer(1);
      return;
    case win16::WM_GETDLGCODE:
      // Tells the native dialog manager how to treat a library-drawn control. Buttons report
      // whether they are the default button from WL_SELFDEFAULT, which BM_SETSTYLE below
      // maintains.
      if (bWork && (rWindow.GetKindFlags() & WK_LIBCONTROL)) {
        const WindowType eType = rWindow.GetType();
        if (eType == WindowType::ImageRadioButton)
          Answer(win16::DLGC_BUTTON | win16::DLGC_RADIOBUTTON | win16::DLGC_WANTALLKEYS);
        else if (eType == WindowType::FixedLine)
          Answer(win16::DLGC_STATIC);
        else if (rWindow.GetKindFlags() & WK_LIBBUTTON)
          Answer(win16::DLGC_BUTTON | win16::DLGC_WANTALLKEYS |
                 ((rWindow.nLookBits & WL_SELFDEFAULT) ? win16::DLGC_DEFPUSHBUTTON
                                                       : win16::DLGC_UNDEFPUSHBUTTON));
        else
          Answer(win16::DLGC_WANTALLKEYS);
      }
      return;
    case win16::WM_NCLBUTTONDOWN:
      if (bWork) CloseDroppedCombo();
      return;
    case win16::WM_KEYDOWN:
    case win16::WM_CHAR:
    case win16::WM_SYSKEYDOWN:
    case win16::WM_SYSCHAR:
      // False means that the key is used up. A key left over is tried as dialog navigation, for
      // work windows alone, before the default sees it.
      if (!HandleKeyMessage(rWindow, hWnd, nMsg, wParam, lParam)) {
        Answer(0);
        return;
      }
      if (bWork && DialogKeys(rWindow, hWnd, nMsg, wParam, lParam, rResult)) rbDefault = false;
      return;
    case win16::WM_COMMAND:
      // The low word of lParam is the sending control's handle and the high word its notification
      // code. A zero handle means a menu command.
      if (lParam & 0xFFFF) {
        const intptr_t n = RouteControlCommand(hWnd, wParam, lParam);
        if (bChild) Answer(n);
      } else
        HandleMenuMessage(hWnd, nMsg, wParam, lParam);
      return;
    case win16::WM_SYSCOMMAND:
      if (bChild) {
        if (!(rWindow.GetStyle() & (WB_SIZEABLE | WB_MINABLE))) {
          win16::MessageBeep(0);
          Answer(1);
        }
        return;
      }
      if (HandleSysCommand(rWindow, wParam)) Answer(0);
      return;
    case win16::WM_HSCROLL:
    case win16::WM_VSCROLL: RouteScrollBarMessage(wParam, lParam); return;
    case win16::WM_MOUSEMOVE: rbDefault = HandleMouseMove(rWindow, hWnd, wParam, lParam); return;
    case win16::WM_LBUTTONDOWN:
      if (bChild) return;
      // Done before the press is delivered, so handlers of the click no longer find the combo box
      // dropped down.
      CloseDroppedCombo();
      rbDefault = HandleMouseButtonDown(rWindow, hWnd, nMsg, wParam, lParam);
      return;
    case win16::WM_RBUTTONDOWN:
    case win16::WM_MBUTTONDOWN:
      if (bChild) return;
      rbDefault = HandleMouseButtonDown(rWindow, hWnd, nMsg, wParam, lParam);
      return;
    case win16::WM_LBUTTONUP:
    case win16::WM_RBUTTONUP:
    case win16::WM_MBUTTONUP:
      if (bChild) return;
      rbDefault = HandleMouseButtonUp(rWindow, hWnd, nMsg, wParam, lParam);
      return;
    case win16::BM_SETSTYLE:
      if (bWork && (rWindow.GetKindFlags() & WK_LIBBUTTON)) {
        // The low four bits hold the button type; higher bits are other style flags and must not
        // disturb the comparison. A nonzero lParam asks for a repaint.
        if ((wParam & 0x0F) == win16::BS_DEFPUSHBUTTON)
          rWindow.nLookBits |= WL_SELFDEFAULT;
        else
          rWindow.nLookBits &= static_cast<uint8_t>(~WL_SELFDEFAULT);
        if (lParam) win16::InvalidateRect(hWnd, nullptr, win16::TRUE);
      }
      return;
    case kHelpRequestMessage:
      HandleHelpRequest(rWindow, wParam, lParam);
      Answer(1);
      return;
    case win16::WM_PAINTICON: Answer(HandlePaintIcon(rWindow, hWnd, nMsg, wParam, lParam)); return;
    case win16::WM_QUERYNEWPALETTE:
    case win16::WM_PALETTECHANGED:
      if (!bChild || nMsg == win16::WM_QUERYNEWPALETTE)
        Answer(HandlePaletteMessage(rWindow, hWnd, nMsg, wParam));
      return;
    case win16::WM_INITMENU:
    case win16::WM_INITMENUPOPUP:
    case win16::WM_MENUSELECT: HandleMenuMessage(hWnd, nMsg, wParam, lParam); return;
    case win16::WM_MENUCHAR: {
      // The default procedure looks for a mnemonic in the native menu first. It answers 0 when it
      // finds none, and then the library's own search decides.
      const intptr_t n =
          eKind == DispatchKind::MdiFrame
              ? win16::DefFrameProc(hWnd, pGlobal ? pGlobal->hMDIClient : 0, nMsg, wParam, lParam)
              : win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
      Answer(n ? n
               : HandleMenuChar(static_cast<uint8_t>(wParam),
                                static_cast<uint16_t>(lParam & 0xFFFF),
                                static_cast<uint16_t>((lParam >> 16) & 0xFFFF)));
      return;
    }
    case kUserEventMessage:
    case kAppEventMessage:
      // The default runs after the delivery.
      DeliverPostedEvent(nMsg, lParam);
      return;
    case win16::WM_RENDERFORMAT:
    case win16::WM_RENDERALLFORMATS:
    case win16::WM_DESTROYCLIPBOARD: Clipboard::HandleClipboardMessage(hWnd, nMsg, wParam); return;
    default:
      if (IsDropMessage(nMsg)) {
        Answer(HandleDropMessage(rWindow, hWnd, nMsg, wParam, lParam));
        return;
      }
      // The main window answers application events through DDE before the default.
      if (nMsg >= win16::WM_DDE_FIRST && nMsg <= win16::WM_DDE_LAST && !bChild && pGlobal &&
          pGlobal->pAppWindow == &rWindow)
        HandleAppEventDDE(hWnd, nMsg, wParam, lParam);
      return;
  }
}

// The BOOL answer tells the dialog manager whether the message was handled: FALSE lets its own
// processing run after ours, as for activation and focus, where it has work of its own.
int16_t DispatchDialogMessage(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                              intptr_t lParam) {
  GlobalData* pGlobal = GetGlobalData();
  // The handler's result is computed before this runs, so messages that the handler sends to the
  // same dialog cannot overwrite the stored value afterwards.
  auto Store = [&](intptr_t n) -> int16_t {
    win16::SetWindowLong(hWnd, win16::DWL_MSGRESULT, n);
    return win16::TRUE;
  };
  if (IsDropMessage(nMsg)) return Store(HandleDropMessage(rWindow, hWnd, nMsg, wParam, lParam));
  switch (nMsg) {
    case win16::WM_MOVE: HandleMove(rWindow, hWnd); return win16::TRUE;
    case win16::WM_SIZE:
      if (wParam != win16::SIZE_MAXSHOW && wParam != win16::SIZE_MAXHIDE)
        HandleResize(rWindow, hWnd);
      return win16::TRUE;
    case win16::WM_PAINT: HandlePaint(rWindow, hWnd); return win16::TRUE;
    case win16::WM_ERASEBKGND:
      return Store(HandleEraseBackground(rWindow, hWnd, nMsg, wParam, lParam));
    case win16::WM_ACTIVATE:
      HandleActivate(rWindow, hWnd, wParam != win16::WA_INACTIVE, lParam, false);
      return win16::FALSE;
    case win16::WM_SETFOCUS:
    case win16::WM_KILLFOCUS: HandleFocusMessage(rWindow, hWnd, nMsg, wParam); return win16::FALSE;
    case win16::WM_COMMAND: {
      // The dialog manager sends IDOK for Return and IDCANCEL for Escape. IDOK is swallowed here,
      // while IDCANCEL takes the same way as WM_CLOSE.
      if (wParam == win16::IDOK) return win16::TRUE;
      if (wParam == win16::IDCANCEL) {
        CloseNearestDialog(rWindow);
        return win16::TRUE;
      }
      return Store(RouteControlCommand(hWnd, wParam, lParam));
    }
    case win16::WM_CLOSE: CloseNearestDialog(rWindow); return win16::TRUE;
    case win16::WM_SETTEXT:
    case win16::WM_NCPAINT:
    case win16::WM_NCACTIVATE: {
      intptr_t nResult = 0;
      if (!IsNewLook() && rWindow.Is3DLook() &&
          Paint3DDialogFrame(hWnd, nMsg, wParam, lParam, nResult))
        return Store(nResult);
      return win16::FALSE;
    }
    case win16::WM_KEYDOWN:
    case win16::WM_CHAR:
    case win16::WM_SYSKEYDOWN:
    case win16::WM_SYSCHAR: {
      const bool bDefault = HandleKeyMessage(rWindow, hWnd, nMsg, wParam, lParam);
      // An Escape that no handler used closes the nearest dialog. The message is posted, not sent,
      // so the key handling finishes before the dialog can disappear.
      if (bDefault && nMsg == win16::WM_CHAR && wParam == win16::VK_ESCAPE) {
        Window* p = &rWindow;
        while (p && !(p->GetKindFlags() & WK_DIALOG)) p = p->GetParent();
        if (p && p->GetWindowHandle())
          win16::PostMessage(p->GetWindowHandle(), win16::WM_CLOSE, 0, 0);
      }
      return bDefault ? win16::FALSE : win16::TRUE;
    }
    case win16::WM_NCLBUTTONDOWN:
      if (pGlobal) pGlobal->hDroppedCombo = 0;
      return win16::FALSE;
    case win16::WM_MOUSEMOVE:
      return HandleMouseMove(rWindow, hWnd, wParam, lParam) ? win16::FALSE : win16::TRUE;
    case win16::WM_LBUTTONDOWN:
    case win16::WM_RBUTTONDOWN:
    case win16::WM_MBUTTONDOWN:
    case win16::WM_LBUTTONDBLCLK:
    case win16::WM_RBUTTONDBLCLK:
    case win16::WM_MBUTTONDBLCLK:
      if (nMsg == win16::WM_LBUTTONDOWN && pGlobal) pGlobal->hDroppedCombo = 0;
      return HandleMouseButtonDown(rWindow, hWnd, nMsg, wParam, lParam) ? win16::FALSE
                                                                        : win16::TRUE;
    case win16::WM_LBUTTONUP:
    case win16::WM_RBUTTONUP:
    case win16::WM_MBUTTONUP:
      return HandleMouseButtonUp(rWindow, hWnd, nMsg, wParam, lParam) ? win16::FALSE : win16::TRUE;
    // WM_CTLCOLOR is an exception among dialog messages: the brush handle is returned directly,
    // not through DWL_MSGRESULT. A 0 asks for the default colours.
    case win16::WM_CTLCOLOR: return static_cast<int16_t>(CtlColorBrush(wParam, lParam, false));
    case win16::WM_DRAWITEM: HandleDrawItem(lParam); return win16::TRUE;
    case win16::WM_MEASUREITEM: MeasureOwnerItem(hWnd, lParam); return win16::TRUE;
    case kHelpRequestMessage: HandleHelpRequest(rWindow, wParam, lParam); return win16::TRUE;
    case win16::WM_HSCROLL:
    case win16::WM_VSCROLL: RouteScrollBarMessage(wParam, lParam); return win16::FALSE;
    default: return win16::FALSE;
  }
}

namespace {

constexpr uint16_t kTabMovesFocus = 0x4000;  // multi-line edit style

// An edit's dialog code. A multi-line edit decides Tab by its style and Ctrl (and leaves
// Ctrl+Return to the dialog); read-only it wants only the arrows. A single-line edit made
// multi-line to align its text keeps the single-line code.
void ControlDialogCode(Window& rWindow, uint16_t hWnd, uint16_t wParam, intptr_t lParam,
                       intptr_t& rResult, bool& rbDefault) {
  // A native single-line edit needs no change; returning here leaves the message to its own
  // procedure.
  const intptr_t nStyle = win16::GetWindowLong(hWnd, win16::GWL_STYLE);
  if (!(nStyle & win16::ES_MULTILINE)) return;
  const auto pPrev = reinterpret_cast<win16::WNDPROC>(rWindow.nPrevWndProc);
  // The control's own code is the starting point, so flags that are not touched below keep their
  // values.
  intptr_t nCode =
      pPrev ? win16::CallWindowProc(pPrev, hWnd, win16::WM_GETDLGCODE, wParam, lParam) : 0;
  constexpr intptr_t kTabCodes = win16::DLGC_WANTTAB | win16::DLGC_WANTALLKEYS;
  if (!(rWindow.GetKindFlags() & WK_MULTILINEEDIT)) {
    nCode = (nCode & ~kTabCodes) | win16::DLGC_WANTARROWS | win16::DLGC_HASSETSEL;
  } else if (rWindow.GetStyle() & 0x0080) {
    nCode = win16::DLGC_WANTARROWS | win16::DLGC_HASSETSEL;
  } else {
    const bool bTabMoves = (rWindow.GetStyle() & kTabMovesFocus) != 0;
    const bool bCtrl = (win16::GetKeyState(win16::VK_CONTROL) & 0x8000) != 0;
    auto IsDown = [](win16::INT nKey) { return (win16::GetKeyState(nKey) & 0x8000) != 0; };
    if (bCtrl && IsDown(win16::VK_RETURN)) nCode &= ~win16::DLGC_WANTALLKEYS;
    if (IsDown(win16::VK_TAB)) {
      // With Ctrl Tab does the opposite of what it does alone.
      if (bCtrl == bTabMoves)
        nCode |= kTabCodes;
      else
        nCode &= ~kTabCodes;
    }
  }
  rResult = nCode;
  rbDefault = false;
}

// A combo box with an edit field, a group box, a 3D button with the 3D look or a disabled
// static text inside a parent that clips its children: the parent's background.
bool EraseWithParent(Window& rWindow, uint16_t hWnd, uint16_t hEraseDC) {
  const uint32_t nKind = rWindow.GetKindFlags();
  Window* pParent = rWindow.GetParent();
  const bool bKind = (nKind & (WK_COMBOBOX | WK_GROUPBOX)) ||
                     ((nKind & WK_PUSHBUTTON) && rWindow.Is3DLook()) ||
                     ((nKind & WK_FIXEDTEXT) && !win16::IsWindowEnabled(hWnd));
  // A parent with WS_CLIPCHILDREN does not paint under its children, so the area these controls
  // leave open would show old pixels. Other parents have already painted there.
  if (!bKind || !pParent || !pParent->GetWindowHandle() ||
      !(win16::GetWindowLong(pParent->GetWindowHandle(), win16::GWL_STYLE) &
        win16::WS_CLIPCHILDREN))
    return false;
  win16::RECT aRect;
  win16::GetClientRect(hWnd, &aRect);
  // FillRect leaves out the right and bottom edges. A client area of 100 by 20 becomes 101 by 21,
  // so the fill reaches one pixel beyond it in both directions.
  aRect.right = static_cast<win16::INT>(aRect.right + 1);
  aRect.bottom = static_cast<win16::INT>(aRect.bottom + 1);
  if (const uint16_t hBrush = pParent->GetBackgroundHandle())
    win16::FillRect(hEraseDC, &aRect, hBrush);
  // The answer is true even if the parent has no brush: nothing is filled, but the control's own
  // erase is still skipped.
  return true;
}

}  // namespace

// Here the default is the control's own procedure. Unless a case sets rbDefault to false, the
// control still receives the message after the library has reacted to it.
void DispatchControlMessage(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                            intptr_t lParam, intptr_t& rResult, bool& rbDefault) {
  const uint32_t nKind = rWindow.GetKindFlags();
  switch (nMsg) {
    case win16::WM_SETFOCUS:
    case win16::WM_KILLFOCUS:
      // Edits and combo boxes report their focus by notification.
      if (!(nKind & (WK_EDIT | WK_COMBOBOX))) HandleFocusMessage(rWindow, hWnd, nMsg, wParam);
      return;
    case win16::WM_KEYDOWN:
    case win16::WM_CHAR:
    case win16::WM_SYSKEYDOWN:
    case win16::WM_SYSCHAR:
      // A key passes the window's own handler, then type-ahead in list boxes, then the dialog. The
      // dialog gets it just when the control does not claim it.
      if (!HandleKeyMessage(rWindow, hWnd, nMsg, wParam, lParam)) {
        rResult = 0;
        rbDefault = false;
        return;
      }
      if (nMsg == win16::WM_CHAR && (nKind & WK_LISTBOX)) {
        auto* pControl = dynamic_cast<Control*>(&rWindow);
        if (pControl && pControl->TypeAhead(wParam)) {
          rResult = 0;
          rbDefault = false;
          return;
        }
      }
      if (!ControlWantsKey(hWnd, nMsg, wParam) &&
          DialogKeys(rWindow, hWnd, nMsg, wParam, lParam, rResult))
        rbDefault = false;
      return;
    // The handler's answer is dropped here and for the buttons below, because a native control
    // needs the mouse messages for its own tracking.
    case win16::WM_MOUSEMOVE: HandleMouseMove(rWindow, hWnd, wParam, lParam); return;
    case win16::WM_LBUTTONDOWN:
    case win16::WM_RBUTTONDOWN:
    case win16::WM_MBUTTONDOWN:
    case win16::WM_LBUTTONDBLCLK:
      if (nMsg == win16::WM_LBUTTONDOWN) CloseDroppedCombo();
      HandleMouseButtonDown(rWindow, hWnd, nMsg, wParam, lParam);
      return;
    case win16::WM_LBUTTONUP:
    case win16::WM_RBUTTONUP:
    case win16::WM_MBUTTONUP: HandleMouseButtonUp(rWindow, hWnd, nMsg, wParam, lParam); return;
    case win16::WM_COMMAND:
      if (lParam & 0xFFFF) RouteControlCommand(hWnd, wParam, lParam);
      return;
    case win16::WM_CTLCOLOR:
      // Unlike in the other two tables, the dialog colour type is let through here, so a control
      // can pass on a brush for it.
      if (const uint16_t hBrush = CtlColorBrush(wParam, lParam, true)) {
        rResult = hBrush;
        rbDefault = false;
      }
      return;
    case win16::WM_GETTEXT:
      // A hidden button or text tells nobody but the library its text.
      if ((nKind & (WK_NATIVEBUTTON | WK_GROUPBOX | WK_FIXEDTEXT | WK_LIBCONTROL)) &&
          !rWindow.IsVisible() && !(rWindow.nLookBits & WL_READTEXT)) {
        if (wParam && lParam) *reinterpret_cast<char*>(lParam) = 0;
        rResult = 0;
        rbDefault = false;
      }
      return;
    case win16::WM_NCHITTEST:
      // A static text takes the mouse instead of letting it through to its parent.
      if (nKind & WK_FIXEDTEXT) {
        // The static control's own procedure would answer that the point is transparent. The
        // default procedure reports the client area, so mouse messages arrive here.
        rResult = win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
        rbDefault = false;
      }
      return;
    case win16::WM_GETDLGCODE:
      if (nKind & WK_EDIT) ControlDialogCode(rWindow, hWnd, wParam, lParam, rResult, rbDefault);
      return;
    case win16::WM_SYSCOMMAND:
      if (HandleSysCommand(rWindow, wParam)) {
        rResult = 0;
        rbDefault = false;
      }
      return;
    case win16::WM_ERASEBKGND:
      // wParam is the device context to erase. The answer 1 tells Windows that the background is
      // done.
      if (EraseWithParent(rWindow, hWnd, wParam)) {
        rResult = 1;
        rbDefault = false;
      }
      return;
    case kHelpRequestMessage:
      HandleHelpRequest(rWindow, wParam, lParam);
      rResult = 1;
      rbDefault = false;
      return;
    default:
      if (IsDropMessage(nMsg)) {
        rResult = HandleDropMessage(rWindow, hWnd, nMsg, wParam, lParam);
        rbDefault = false;
      }
      return;
  }
}

namespace {
// Code of the library, the same for every task.
SelfDrawnPaintProc pSelfDrawnPaint = nullptr;
// Null until the controls layer calls SetSelfDrawnControlProcs, so both users below test their
// pointer before calling.
SelfDrawnInputProc pSelfDrawnInput = nullptr;
}  // namespace

// Replaces both pointers together. Passing null for one turns that part off again.
void SetSelfDrawnControlProcs(SelfDrawnPaintProc pPaint, SelfDrawnInputProc pInput) {
  pSelfDrawnPaint = pPaint;
  pSelfDrawnInput = pInput;
}

void PaintSelfDrawn(Window& rWindow) {
  if (pSelfDrawnPaint) pSelfDrawnPaint(rWindow);
}

// Without an entered procedure the answer is false and rResult stays untouched, so DialogKeys goes
// on to the dialog navigation.
bool HandleSelfDrawnInput(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                          intptr_t lParam, intptr_t& rResult) {
  return pSelfDrawnInput && pSelfDrawnInput(rWindow, hWnd, nMsg, wParam, lParam, rResult);
}

namespace {
ScrollBarMessageProc pScrollBarMessage = nullptr;
}  // namespace

void SetScrollBarMessageProc(ScrollBarMessageProc pProc) { pScrollBarMessage = pProc; }

// The procedure's bool answer is not passed on, so callers cannot tell whether a scroll bar took
// the message and go on with their default.
void RouteScrollBarMessage(uint16_t nCode, intptr_t lParam) {
  if (pScrollBarMessage) pScrollBarMessage(nCode, lParam);
}
