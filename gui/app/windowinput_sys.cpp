/*
 * Turns 16-bit Windows mouse, key, focus and activation messages into the library's events, and
 * tries key messages as accelerators. The mouse and key handlers build an event, pass it through
 * Deliver to the parents and then to the window, and answer true when the default is still wanted.
 * What must outlast one message, such as the mouse window, the click sequence, tracking and
 * suppressed focus changes, is kept in GlobalData, so one handler relies on what an earlier
 * message left there. The mouse timer reads the same data to notice a pointer that left without a
 * further move. Window code may delete its own window, so the system handle is tested before the
 * window is used again.
 */
#include <cstdlib>
#include <new>

#include "app/accelerator.h"
#include "app/application.h"
#include "app/applicationhook.h"
#include "app/clipboard.h"
#include "app/cursor.h"
#include "app/globaldata.h"
#include "app/keytranslate.h"
#include "app/menu.h"
#include "app/mouseevent.h"
#include "app/systemlook.h"
#include "app/systemwindow.h"
#include "app/systemwindowevents.h"
#include "app/timer.h"
#include "app/window.h"
#include "app/windowdispatch.h"
#include "kutils/list.h"
#include "win16.h"

namespace {

// The halves are signed: with the mouse captured, a position left of or above the client area is
// negative. 0xFFFE0005 gives x = 5 and y = -2; without the int16_t casts y would come out as
// 65534.
Point PointOf(intptr_t lParam) {
  return Point(static_cast<int16_t>(lParam & 0xFFFF),
               static_cast<int16_t>((lParam >> 16) & 0xFFFF));
}

// Offers the event to the parents, then calls the handler with its default-reached bit
// cleared: true when the base handler ran (the default is wanted). A handler that deleted
// its window wants nothing more.
template <class Call>
bool Deliver(Window& rWindow, uint16_t nCode, void* pData, uint8_t nBit, Call aCall) {
  // A parent that takes the event ends it here: the window's handler is not called and no default
  // is wanted.
  if (rWindow.OfferToParent(nCode, pData)) return false;
  rWindow.nDefaultBits &= static_cast<uint8_t>(~nBit);
  // The handle is read before the call because rWindow may no longer exist afterwards. The test
  // below must also come before the bit is read from the object; a window without a handle skips
  // that test.
  const uint16_t hWnd = rWindow.GetWindowHandle();
  aCall();
  if (hWnd && !win16::IsWindow(hWnd)) return false;
  return (rWindow.nDefaultBits & nBit) != 0;
}

// The wait flag wins over the window's own pointer. For a dialog the cursor is left as it is.
void SetPointerOf(const Window& rWindow) {
  GlobalData* pGlobal = GetGlobalData();
  if (pGlobal && (pGlobal->nWaitFlags & 0x01)) {
    win16::SetCursor(win16::LoadCursor(0, win16::IDC_WAIT));
    return;
  }
  if (!(rWindow.GetKindFlags() & WK_DIALOG)) win16::SetCursor(rWindow.GetPointer().GetHandle());
}

// The system's click and drag distances.
int32_t DoubleClickX() { return GetSystemLook().nDoubleClickX; }
int32_t DoubleClickY() { return GetSystemLook().nDoubleClickY; }
int32_t DragX() { return GetSystemLook().nDragX; }
int32_t DragY() { return GetSystemLook().nDragY; }

// Screen coordinates are the common ground here: click positions are stored in them, and a point
// moves from one window's coordinates to another's through them.
Point ScreenPoint(uint16_t hWnd, const Point& rPos) {
  win16::POINT a{static_cast<win16::INT>(rPos.X()), static_cast<win16::INT>(rPos.Y())};
  win16::ClientToScreen(hWnd, &a);
  return Point(a.x, a.y);
}

// The mouse timer: every 300 ms it looks whether the pointer left the mouse window; while a
// window tracks, it repeats the tracking event every 50 ms.
class MouseTimer : public Timer {
 public:
  // This is the interval for watching the pointer. OnTimeout tells its two jobs apart by the
  // interval, so a value other than 50 means watching even while a window tracks.
  MouseTimer() { SetTimeout(300); }
  int32_t OnTimeout() override {
    GlobalData* pGlobal = GetGlobalData();
    if (!pGlobal) return 0;
    if (GetTimeout() == 50 && pGlobal->pTrackWindow) {
      TrackingEvent aEvent;
      // No new mouse message stands behind a repeat, so the event last stored by the mouse
      // handlers is sent again.
      if (pGlobal->pLastMouseEvent) aEvent.aMouseEvent = *pGlobal->pLastMouseEvent;
      pGlobal->pTrackWindow->Tracking(aEvent);
      // The timer is started again after each tick that should be followed by another; returning
      // without Start ends the repetition.
      Start();
      return 0;
    }
    win16::POINT aPos;
    win16::GetCursorPos(&aPos);
    Window* pMouse = pGlobal->pMouseWindow;
    // A pointer still at the place HandleMouseMove stored cannot have left by moving, and a window
    // with the capture keeps its mouse messages wherever the pointer is. In both cases the search
    // is skipped.
    if (pMouse && (aPos.x != pGlobal->aLastCursorPos[0] || aPos.y != pGlobal->aLastCursorPos[1]) &&
        win16::GetCapture() != pMouse->GetWindowHandle()) {
      // WindowFromPoint passes over disabled windows, so the child at the point is looked up as
      // well, in client coordinates. A disabled child then counts as a different window, and the
      // mouse window is left.
      uint16_t hUnder = win16::WindowFromPoint(aPos);
      if (hUnder) {
        win16::POINT aClient = aPos;
        win16::ScreenToClient(hUnder, &aClient);
        if (const uint16_t hChild = win16::ChildWindowFromPoint(hUnder, aClient)) hUnder = hChild;
      }
      if (hUnder != pMouse->GetWindowHandle()) MouseLeave();
    }
    // The global is read again instead of pMouse: MouseLeave clears it, and the watch then ends
    // until a later move starts it.
    if (pGlobal->pMouseWindow) Start();
    return 0;
  }
};

}  // namespace

// Null when the object cannot be allocated.
Timer* CreateMouseTimer() { return new (std::nothrow) MouseTimer; }

// Gives back the cached window DCs and the clipboard once the window's code has returned. Both are
// shared with other programs under 16-bit Windows, so holding them between messages would block
// those programs.
void FlushDeferredReleases() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  if (DCCache* pCache = pGlobal->aFoundation.pDCCache.get())
    if (pCache->GetWindowDCCount()) pCache->ReleaseAll();
  Clipboard::Close();
}

// A zero handle is not floating, so a focus that goes to no window at all is treated as an
// ordinary loss.
bool IsFloatingWindowHandle(uint16_t hWnd) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->pFloatingList || !hWnd) return false;
  for (uint32_t n = 0; n < pGlobal->pFloatingList->Count(); ++n)
    if (static_cast<Window*>(pGlobal->pFloatingList->GetObject(n))->GetWindowHandle() == hWnd)
      return true;
  return false;
}

// Finds the visible child that covers a point for which the parent got the mouse message, as
// happens over a disabled child. Zero means the message is really the window's own. With the
// capture the window owns the message whatever lies below the pointer, so the search is skipped.
uint16_t ChildUnderPoint(uint16_t hWnd, const Point& rPos) {
  if (win16::GetCapture() == hWnd) return 0;
  const win16::POINT aPoint{static_cast<win16::INT>(rPos.X()), static_cast<win16::INT>(rPos.Y())};
  const uint16_t hChild = win16::ChildWindowFromPoint(hWnd, aPoint);
  // ChildWindowFromPoint returns the parent itself where no child lies, and it also finds hidden
  // children; neither counts as covering the point.
  if (!hChild || hChild == hWnd || !win16::IsWindowVisible(hChild)) return 0;
  const Point aScreen = ScreenPoint(hWnd, rPos);
  // The hit test expects screen coordinates with y in the high half. Going through uint16_t keeps
  // the sign of a negative x out of the y half: x = -1, y = 2 packs to 0x0002FFFF.
  const win16::LPARAM lScreen =
      static_cast<win16::LPARAM>((static_cast<uint32_t>(static_cast<uint16_t>(aScreen.Y())) << 16) |
                                 static_cast<uint16_t>(aScreen.X()));
  // A child that calls itself transparent leaves the point to its parent.
  if (win16::SendMessage(hChild, win16::WM_NCHITTEST, 0, lScreen) == win16::HTTRANSPARENT) return 0;
  return hChild;
}

// Sends the mouse window a last move marked MOUSE_LEAVEWINDOW. It does nothing when no window is
// recorded, so repeated calls send just one.
void MouseLeave() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->pMouseWindow) return;
  Window* pMouse = pGlobal->pMouseWindow;
  // Cleared before the handler runs, so that a nested call from the handler returns at once
  // instead of sending a second leave event.
  pGlobal->pMouseWindow = nullptr;
  if (pGlobal->pMouseTimer) pGlobal->pMouseTimer->Stop();
  MouseEvent aEvent;
  // There is no mouse message to take the button and Shift flags from, so they are put together
  // from the key state, where a negative value means pressed.
  uint16_t nFlags = 0;
  if (win16::GetKeyState(win16::VK_LBUTTON) < 0) nFlags |= win16::MK_LBUTTON;
  if (win16::GetKeyState(win16::VK_RBUTTON) < 0) nFlags |= win16::MK_RBUTTON;
  if (win16::GetKeyState(win16::VK_MBUTTON) < 0) nFlags |= win16::MK_MBUTTON;
  if (win16::GetKeyState(win16::VK_SHIFT) < 0) nFlags |= win16::MK_SHIFT;
  FillMoveEvent(aEvent, nFlags);
  win16::POINT aPos;
  win16::GetCursorPos(&aPos);
  // The position is given in the window's client coordinates and may lie outside its area. Without
  // a system handle it stays in screen coordinates.
  if (pMouse->GetWindowHandle()) win16::ScreenToClient(pMouse->GetWindowHandle(), &aPos);
  aEvent.aPos = Point(aPos.x, aPos.y);
  aEvent.nMode |= MOUSE_LEAVEWINDOW;
  pMouse->nDefaultBits &= static_cast<uint8_t>(~WD_MOUSEOVER);
  Deliver(*pMouse, NOTIFY_MOUSEMOVE, &aEvent, WD_MOUSEMOVE, [&] { pMouse->MouseMove(aEvent); });
}

void CloseDroppedCombo() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  // The combo box may have been destroyed since its handle was stored, so the handle is checked
  // first; it is forgotten either way.
  if (pGlobal->hDroppedCombo && win16::IsWindow(pGlobal->hDroppedCombo))
    win16::SendMessage(pGlobal->hDroppedCombo, win16::CB_SHOWDROPDOWN, win16::FALSE, 0);
  pGlobal->hDroppedCombo = 0;
}

// Besides the move itself this produces the enter and leave events, the start of a drag and the
// tracking event. The order is fixed: the old window is left before the new one is recorded and
// entered.
bool HandleMouseMove(Window& rWindow, uint16_t hWnd, uint16_t wParam, intptr_t lParam) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return true;
  const Point aPos = PointOf(lParam);
  // The pointer is over a child that does not take the mouse itself. For this window that is the
  // same as leaving, and the parent's own pointer must not show there.
  if (ChildUnderPoint(hWnd, aPos)) {
    MouseLeave();
    win16::SetCursor(win16::LoadCursor(0, win16::IDC_ARROW));
    return false;
  }
  MouseEvent aEvent;
  FillMoveEvent(aEvent, wParam);
  aEvent.aPos = aPos;
  if (pGlobal->pMouseWindow != &rWindow) {
    if (Window* pOld = pGlobal->pMouseWindow) {
      MouseEvent aLeave = aEvent;
      // The position goes through the screen into the old window's coordinates, since aPos refers
      // to the new window.
      aLeave.aPos = pOld->ScreenToOutput(ScreenPoint(hWnd, aPos));
      aLeave.nMode |= MOUSE_LEAVEWINDOW;
      pOld->nDefaultBits |= WD_MOUSEOVER;
      Deliver(*pOld, NOTIFY_MOUSEMOVE, &aLeave, WD_MOUSEMOVE, [&] { pOld->MouseMove(aLeave); });
      // The bit is dropped only while pOld is still the recorded window. A handler that ended in
      // MouseLeave has changed the record, and MouseLeave has cleared the bit itself.
      if (pGlobal->pMouseWindow == pOld) pOld->nDefaultBits &= static_cast<uint8_t>(~WD_MOUSEOVER);
    }
    pGlobal->pMouseWindow = &rWindow;
    aEvent.nMode |= MOUSE_ENTERWINDOW;
  }
  const Point aScreen = ScreenPoint(hWnd, aPos);
  // A drag can start only from a single left click, once per press. The distance must be exceeded
  // on one axis: with DragX() at 2 and a press at x = 100, a move to 102 is still a click and 103
  // starts the drag.
  if ((wParam & win16::MK_LBUTTON) && pGlobal->nClickCount == 1 && !pGlobal->bDragStarted &&
      (pGlobal->nLastClickCode & MOUSE_LEFT) && pGlobal->pButtonDownWindow) {
    if (std::abs(aScreen.X() - pGlobal->aLastClickPos[0]) > DragX() ||
        std::abs(aScreen.Y() - pGlobal->aLastClickPos[1]) > DragY()) {
      // Set before the command is delivered, so that moves arriving while the drag runs inside the
      // handler do not start another.
      pGlobal->bDragStarted = 1;
      Window* pDown = pGlobal->pButtonDownWindow;
      CommandEvent aCommand;
      // The command carries the place of the press, not the present one, so the window can find
      // what was grabbed.
      aCommand.aPos =
          pDown->ScreenToOutput(Point(pGlobal->aLastClickPos[0], pGlobal->aLastClickPos[1]));
      aCommand.nCommand = COMMAND_STARTDRAG;
      aCommand.bMouseEvent = 1;
      Deliver(*pDown, NOTIFY_COMMAND, &aCommand, WD_COMMAND, [&] { pDown->Command(aCommand); });
    }
  } else if (!(wParam & win16::MK_LBUTTON)) {
    // Moving without the left button rules out a drag for the old click; the next press that
    // begins a new sequence resets the flag.
    pGlobal->bDragStarted = 1;
  }
  // Kept for MouseTimer, which repeats it while a window tracks.
  if (pGlobal->pLastMouseEvent) *pGlobal->pLastMouseEvent = aEvent;
  rWindow.nDefaultBits |= WD_MOUSEOVER;
  bool bDefault = false;
  // While tracking is on, the move becomes a tracking event and MouseMove is not called; bDefault
  // stays false, so the system's default is not wanted either.
  if (Window* pTrack = pGlobal->pTrackWindow) {
    TrackingEvent aTracking;
    aTracking.aMouseEvent = aEvent;
    rWindow.Tracking(aTracking);
    (void)pTrack;
    if ((pGlobal->nTrackFlags & 0x0001) && pGlobal->pMouseTimer) pGlobal->pMouseTimer->Start();
  } else {
    bDefault = Deliver(rWindow, NOTIFY_MOUSEMOVE, &aEvent, WD_MOUSEMOVE,
                       [&] { rWindow.MouseMove(aEvent); });
  }
  // The handler may have destroyed the window, so rWindow is not touched again unless the handle
  // is still valid.
  if (win16::IsWindow(hWnd)) {
    rWindow.nDefaultBits &= static_cast<uint8_t>(~WD_MOUSEOVER);
    // Read from the system rather than taken from the message, because MouseTimer compares these
    // numbers with its own GetCursorPos result.
    win16::POINT aCursor;
    win16::GetCursorPos(&aCursor);
    pGlobal->aLastCursorPos[0] = aCursor.x;
    pGlobal->aLastCursorPos[1] = aCursor.y;
    if (pGlobal->pMouseTimer && !pGlobal->pTrackWindow) pGlobal->pMouseTimer->Start();
    SetPointerOf(rWindow);
  }
  FlushDeferredReleases();
  return bDefault;
}

// Decides whether the press continues a click sequence, delivers it with its click count, and
// follows a lone right press with a context menu command.
bool HandleMouseButtonDown(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                           intptr_t lParam) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return true;
  pGlobal->nLastInputTick = win16::GetTickCount();
  // While a window tracks, further presses are swallowed; the release is what ends tracking.
  if (pGlobal->pTrackWindow) return false;
  const Point aPos = PointOf(lParam);
  if (ChildUnderPoint(hWnd, aPos)) {
    win16::MessageBeep(0);
    return false;
  }
  MouseEvent aEvent;
  FillButtonEvent(aEvent, nMsg, wParam);
  aEvent.aPos = aPos;
  const Point aScreen = ScreenPoint(hWnd, aPos);
  const auto nTime = static_cast<uint32_t>(win16::GetMessageTime());
  // A press continues the sequence when time, place, button code and window all match. The
  // unsigned subtraction survives a wrap of the tick count: from 0xFFFFFFF0 to 0x00000010 is 32
  // ms.
  const bool bSequence = nTime - pGlobal->nLastClickTime <= GetSystemLook().nDoubleClickTime &&
                         std::abs(aScreen.X() - pGlobal->aLastClickPos[0]) <= DoubleClickX() &&
                         std::abs(aScreen.Y() - pGlobal->aLastClickPos[1]) <= DoubleClickY() &&
                         aEvent.nCode == pGlobal->nLastClickCode &&
                         &rWindow == pGlobal->pButtonDownWindow;
  if (bSequence) {
    // A second press without a release between: only the default.
    if (!pGlobal->bButtonUpSeen) return true;
    // The count does not stop at two; a third quick press gives 3. The stored position stays that
    // of the first press while the time moves on, so each press must be near the first in place
    // but near the previous one in time.
    ++pGlobal->nClickCount;
  } else {
    pGlobal->pButtonDownWindow = &rWindow;
    pGlobal->nClickCount = 1;
    pGlobal->aLastClickPos[0] = static_cast<int16_t>(aScreen.X());
    pGlobal->aLastClickPos[1] = static_cast<int16_t>(aScreen.Y());
    pGlobal->nLastClickCode = aEvent.nCode;
    pGlobal->bDragStarted = 0;
  }
  // The next press joins the sequence only after HandleMouseButtonUp has set this again.
  pGlobal->bButtonUpSeen = 0;
  pGlobal->nLastClickTime = nTime;
  aEvent.nClicks = pGlobal->nClickCount;
  if (pGlobal->pLastMouseEvent) *pGlobal->pLastMouseEvent = aEvent;
  const bool bDefault = Deliver(rWindow, NOTIFY_MOUSEBUTTONDOWN, &aEvent, WD_BUTTONDOWN,
                                [&] { rWindow.MouseButtonDown(aEvent); });
  if (!win16::IsWindow(hWnd)) return false;
  // Recorded once more, since messages handled inside the window's code may have changed it.
  pGlobal->pButtonDownWindow = &rWindow;
  if (aEvent.nCode == MOUSE_RIGHT && !(wParam & (win16::MK_LBUTTON | win16::MK_MBUTTON))) {
    // The flag is up only while the command runs. The command is sent whether or not the press
    // itself was handled, but not while another button is held.
    pGlobal->bContextMenu = 1;
    CommandEvent aCommand;
    aCommand.aPos = aPos;
    aCommand.nCommand = COMMAND_CONTEXTMENU;
    aCommand.bMouseEvent = 1;
    Deliver(rWindow, NOTIFY_COMMAND, &aCommand, WD_COMMAND, [&] { rWindow.Command(aCommand); });
    pGlobal->bContextMenu = 0;
  }
  FlushDeferredReleases();
  return bDefault;
}

// Hands the release to the window with the click count of its press, or ends tracking if a window
// tracks.
bool HandleMouseButtonUp(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                         intptr_t lParam) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return true;
  pGlobal->nLastInputTick = win16::GetTickCount();
  const Point aPos = PointOf(lParam);
  if (ChildUnderPoint(hWnd, aPos)) return false;
  MouseEvent aEvent;
  FillButtonEvent(aEvent, nMsg, wParam);
  aEvent.aPos = aPos;
  aEvent.nClicks = pGlobal->nClickCount;
  // Lets the next press count as a further click instead of a repeated press.
  pGlobal->bButtonUpSeen = 1;
  if (pGlobal->pLastMouseEvent) *pGlobal->pLastMouseEvent = aEvent;
  bool bDefault = false;
  if (Window* pTrack = pGlobal->pTrackWindow)
    pTrack->EndTracking(0);
  else
    bDefault = Deliver(rWindow, NOTIFY_MOUSEBUTTONUP, &aEvent, WD_BUTTONUP,
                       [&] { rWindow.MouseButtonUp(aEvent); });
  if (win16::IsWindow(hWnd)) pGlobal->pButtonDownWindow = &rWindow;
  FlushDeferredReleases();
  // A right release asks for the default even when the window handled it.
  return nMsg == win16::WM_RBUTTONUP || bDefault;
}

// Joins a key and its character into one KeyInput. On key down the waiting character message is
// looked up and delivered along with the key; when that character arrives later, only the
// remembered answer is returned.
bool HandleKeyMessage(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                      intptr_t lParam) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return true;
  pGlobal->nLastInputTick = win16::GetTickCount();
  const bool bKeyDown = nMsg == win16::WM_KEYDOWN || nMsg == win16::WM_SYSKEYDOWN;
  uint16_t nChar = wParam;
  if (Window* pTrack = pGlobal->pTrackWindow) {
    // During tracking Escape and Return end it with different codes, unless flag 0x0004 keeps
    // Escape from doing so. Other keys are swallowed unless flag 0x0002 lets them through to the
    // window.
    if (bKeyDown && wParam == win16::VK_ESCAPE && !(pGlobal->nTrackFlags & 0x0004)) {
      pTrack->EndTracking(0x11);
      return false;
    }
    if (bKeyDown && wParam == win16::VK_RETURN) {
      pTrack->EndTracking(0x10);
      return false;
    }
    if (!(pGlobal->nTrackFlags & 0x0002)) return false;
    nChar = 0;
  }
  KeyEvent aEvent;
  bool bDefault = true;
  if (bKeyDown) {
    // Shift, Control and Alt alone make no key event; they appear as modifiers of the next key.
    if (wParam == win16::VK_SHIFT || wParam == win16::VK_CONTROL || wParam == win16::VK_MENU)
      return true;
    TranslateVirtualKey(wParam, lParam, aEvent.aKeyCode);
    // The character is only looked at and stays in the queue, so it can still arrive by itself.
    // PM_NOYIELD keeps other tasks from running in the middle of the key.
    win16::MSG aChar;
    bool bWaiting = win16::PeekMessage(&aChar, hWnd, win16::WM_CHAR, win16::WM_CHAR,
                                       win16::PM_NOREMOVE | win16::PM_NOYIELD) != 0;
    if (!bWaiting)
      bWaiting = win16::PeekMessage(&aChar, hWnd, win16::WM_SYSCHAR, win16::WM_SYSCHAR,
                                    win16::PM_NOREMOVE | win16::PM_NOYIELD) != 0;
    if (bWaiting) {
      aEvent.cChar = static_cast<uint8_t>(aChar.wParam);
      const auto nRepeat = static_cast<uint16_t>(aChar.lParam & 0xFFFF);
      // The system counts keystrokes, the event counts repeats beyond the first: 1 gives 0, 5
      // gives 4, and a count of 0 stays 0.
      aEvent.nRepeat = nRepeat ? static_cast<uint16_t>(nRepeat - 1) : 0;
      // Both flags are set before the handler runs. If the handler runs its own message loop and
      // the character arrives there, it is taken as belonging to this key and gets no default.
      pGlobal->bKeyCharPending = 1;
      pGlobal->bKeyCharDefault = 0;
      bDefault = Deliver(rWindow, NOTIFY_KEYINPUT, &aEvent, WD_KEYINPUT,
                         [&] { rWindow.KeyInput(aEvent); });
      if (!win16::IsWindow(hWnd)) return false;
      if (bDefault) pGlobal->bKeyCharDefault = 1;
      if ((!bDefault || (rWindow.GetKindFlags() & WK_LIBCONTROL)) &&
          aChar.message == win16::WM_CHAR) {
        // A handled key takes its character out of the queue and dispatches it at once. With
        // bKeyCharPending still set, the character branch answers for it without a second
        // KeyInput.
        win16::PeekMessage(&aChar, hWnd, win16::WM_CHAR, win16::WM_CHAR, win16::PM_REMOVE);
        if (bDefault && rWindow.nPrevWndProc) {
          // The control's own procedure gets its key and its character.
          win16::CallWindowProc(reinterpret_cast<win16::WNDPROC>(rWindow.nPrevWndProc), hWnd, nMsg,
                                wParam, lParam);
          // The procedure has had the key by now, so the character follows it in the usual order.
          // False is returned because the key must not reach that procedure twice.
          pGlobal->bKeyCharPending = 0;
          win16::DispatchMessage(&aChar);
          FlushDeferredReleases();
          return false;
        }
        win16::DispatchMessage(&aChar);
      }
    } else {
      // Keys such as the arrows bring no character, so the repeat count comes from the key message
      // itself.
      const auto nRepeat = static_cast<uint16_t>(lParam & 0xFFFF);
      aEvent.nRepeat = nRepeat ? static_cast<uint16_t>(nRepeat - 1) : 0;
      bDefault = Deliver(rWindow, NOTIFY_KEYINPUT, &aEvent, WD_KEYINPUT,
                         [&] { rWindow.KeyInput(aEvent); });
    }
  } else if (nMsg == win16::WM_CHAR || nMsg == win16::WM_SYSCHAR) {
    // The key event has already carried this character, so the window is not asked again and the
    // answer given then is returned.
    if (pGlobal->bKeyCharPending) {
      pGlobal->bKeyCharPending = 0;
      if (nMsg == win16::WM_SYSCHAR && pGlobal->bKeyCharDefault) {
        // An Alt character that nobody wanted is sent on to the system parent of the nearest
        // attached window up the chain, so a menu further out can use it. Without such a parent
        // the remembered answer stands.
        for (Window* p = &rWindow; p; p = p->GetParent()) {
          if (!(p->nStateBits & WSB_ATTACHED)) continue;
          if (const uint16_t hParent = win16::GetParent(p->GetWindowHandle())) {
            win16::SendMessage(hParent, nMsg, wParam, lParam);
            return false;
          }
          break;
        }
      }
      return pGlobal->bKeyCharDefault != 0;
    }
    // A character without a key event before it, such as one entered with Alt and the numeric
    // keypad, gets its key code from the character and its modifiers from the present key state.
    uint16_t nCode = CharToKeyCode(static_cast<uint8_t>(nChar));
    if (win16::GetKeyState(win16::VK_SHIFT) < 0) nCode |= KEY_SHIFT;
    if (win16::GetKeyState(win16::VK_CONTROL) < 0) nCode |= KEY_CTRL;
    if (win16::GetKeyState(win16::VK_MENU) < 0) nCode |= KEY_ALT;
    aEvent.aKeyCode = KeyCode(nCode);
    aEvent.cChar = static_cast<uint8_t>(nChar);
    const auto nRepeat = static_cast<uint16_t>(lParam & 0xFFFF);
    aEvent.nRepeat = nRepeat ? static_cast<uint16_t>(nRepeat - 1) : 0;
    bDefault =
        Deliver(rWindow, NOTIFY_KEYINPUT, &aEvent, WD_KEYINPUT, [&] { rWindow.KeyInput(aEvent); });
  } else {
    return true;
  }
  FlushDeferredReleases();
  if (!win16::IsWindow(hWnd) || !bDefault) return false;
  // The library's own defaults.
  if (bKeyDown && wParam == win16::VK_TAB && pGlobal->bMDIMode && pGlobal->hMDIClient &&
      win16::GetKeyState(win16::VK_CONTROL) < 0 && win16::IsChild(pGlobal->hMDIClient, hWnd)) {
    // Control+Tab moves to the next MDI child, counted from the active one because the handle is
    // 0; with Shift the last argument is 1 and the order is reversed.
    win16::SendMessage(pGlobal->hMDIClient, win16::WM_MDINEXT, 0,
                       win16::GetKeyState(win16::VK_SHIFT) < 0 ? 1 : 0);
    return false;
  }
  if (bKeyDown && wParam == win16::VK_F10 && win16::GetKeyState(win16::VK_SHIFT) < 0) {
    // Shift+F10 opens the context menu from the keyboard. The pointer's screen position, packed
    // with y in the high half, serves as its place; bMouseEvent is not set, unlike in the mouse
    // handlers.
    const uint32_t nPos = win16::GetMessagePos();
    CommandEvent aCommand;
    aCommand.aPos = rWindow.ScreenToOutput(
        Point(static_cast<int16_t>(nPos & 0xFFFF), static_cast<int16_t>(nPos >> 16)));
    aCommand.nCommand = COMMAND_CONTEXTMENU;
    Deliver(rWindow, NOTIFY_COMMAND, &aCommand, WD_COMMAND, [&] { rWindow.Command(aCommand); });
    return false;
  }
  return true;
}

namespace {

// Null is accepted, so GetParent() of a window without a parent can be passed directly.
bool IsTabPage(const Window* p) { return p && (p->GetKindFlags() & WK_TABPAGE); }

}  // namespace

void DeliverFocusChange(Window& rWindow, bool bGained) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  // Finds the window that answers for the focus: the outer window if rWindow is its inner one,
  // then upwards through tab pages. For a field on a page this ends at the page, or at an outer
  // page if pages are nested.
  Window* pOwner = &rWindow;
  if (pOwner->GetParent() && pOwner->GetParent()->pInnerWindow) pOwner = pOwner->GetParent();
  while (IsTabPage(pOwner->GetParent()) && !pOwner->IsTopLevel()) pOwner = pOwner->GetParent();
  if (bGained) {
    if (IsTabPage(pOwner) && pOwner == &rWindow) {
      // The page passes the focus on to its remembered child (its first in tab order comes
      // with the tab pages).
      if (pOwner->hFocusMemory && win16::IsWindow(pOwner->hFocusMemory)) {
        // The child's own focus message arrives through this call and does the recording, so the
        // page returns without becoming pFocusWindow. If the remembered child is gone, the page
        // keeps the focus itself.
        win16::SetFocus(pOwner->hFocusMemory);
        return;
      }
    } else if (IsTabPage(pOwner)) {
      pGlobal->pDialogWindow = pOwner;
      // Remembered so that the page can return to this field when it is given the focus itself.
      pOwner->hFocusMemory = rWindow.GetWindowHandle();
    }
    // The record and the caret are in place before GetFocus runs, so the window's code can already
    // rely on them.
    pGlobal->pFocusWindow = &rWindow;
    CreateSystemCaret();
    if (!rWindow.OfferToParent(NOTIFY_GETFOCUS, nullptr)) rWindow.GetFocus();
    if (Application* pApplication = Application::GetApplication()) pApplication->FocusChanged();
  } else {
    if (IsTabPage(pOwner) && pGlobal->pDialogWindow == pOwner) pGlobal->pDialogWindow = nullptr;
    DestroySystemCaret();
    // Cleared only if it still names this window, so a window that has taken over in the meantime
    // is not wiped out.
    if (pGlobal->pFocusWindow == &rWindow) pGlobal->pFocusWindow = nullptr;
    if (!rWindow.OfferToParent(NOTIFY_LOSEFOCUS, nullptr)) rWindow.LoseFocus();
  }
  FlushDeferredReleases();
}

// For a loss, wParam is the window that receives the focus. A loss to a floating window is held
// back, and so is the matching gain.
void HandleFocusMessage(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  if (nMsg == win16::WM_SETFOCUS) {
    // Each mark serves once. A document that loses the focus to a floating window sees neither
    // that loss nor the return: the loss stores its handle, and the next WM_SETFOCUS for that
    // handle is dropped here.
    if (pGlobal->bSkipFocus || pGlobal->hSuppressedFocus == hWnd) {
      pGlobal->bSkipFocus = 0;
      pGlobal->hSuppressedFocus = 0;
      return;
    }
    DeliverFocusChange(rWindow, true);
    return;
  }
  // The focus going to a floating tool window is not lost for the document.
  if (IsFloatingWindowHandle(wParam)) {
    pGlobal->hSuppressedFocus = hWnd;
    return;
  }
  DeliverFocusChange(rWindow, false);
}

// Keeps the class icon, the active dialog, the active flag and the floating captions in step with
// activation. Like the focus, a change to a floating window and back is hidden from the window.
void HandleActivate(Window& rWindow, uint16_t hWnd, bool bActive, intptr_t lParam, bool bMdiChild) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  auto* pSystem = dynamic_cast<SystemWindowEvents*>(&rWindow);
  const uint32_t nKind = rWindow.GetKindFlags();
  if (bActive) {
    pGlobal->bActivateFlag = 0;
    // Counterpart of the deactivation below that was held back for a floating window. Both marks
    // are cleared together, so the next activation is handled in full.
    if (pGlobal->bSkipActivate || pGlobal->hSuppressedActivate == hWnd) {
      pGlobal->bSkipActivate = 0;
      pGlobal->hSuppressedActivate = 0;
      return;
    }
    if ((nKind & WK_WORK) && pSystem && pSystem->GetIconHandle())
      win16::SetClassWord(hWnd, win16::GCW_HICON, pSystem->GetIconHandle());
    if (rWindow.IsTopLevel() && (rWindow.nLookBits & WL_CONTROLPARENT))
      pGlobal->pDialogWindow = &rWindow;
    if (pSystem) pSystem->SetActiveFlag(true);
    // An MDI child's handlers and the hook run with its MDI activation.
    if (bMdiChild) {
      SetMdiChildActive(&rWindow, true);
      // The active child's palette, or the system palette after another one, is realized.
      if (rWindow.GetPalette() || pGlobal->hRealizedPalette != pGlobal->aFoundation.hSystemPalette)
        win16::PostMessage(hWnd, win16::WM_QUERYNEWPALETTE, 0, 0);
    } else {
      if (pSystem) pSystem->OnActivate();
      if ((nKind & WK_WORK) && pGlobal->pAppHook)
        pGlobal->pAppHook->WindowActivationChanged(&rWindow, true);
    }
    // While set, AcceleratorTest does not try the menu's accelerators outside the hook.
    if (nKind & WK_DIALOG) pGlobal->bNoMenuAccel = 1;
  } else {
    // The low half of lParam is the handle of the window that becomes active.
    const auto hNext = static_cast<uint16_t>(lParam & 0xFFFF);
    if (IsFloatingWindowHandle(hNext)) {
      pGlobal->hSuppressedActivate = hWnd;
      return;
    }
    if (nKind & WK_WORK) {
      const Window* pMain = pGlobal->pAppWindow;
      auto* pMainSystem = pMain ? dynamic_cast<const SystemWindowEvents*>(pMain) : nullptr;
      const uint16_t hIcon = pMainSystem && pMainSystem->GetIconHandle()
                                 ? pMainSystem->GetIconHandle()
                                 : win16::LoadIcon(0, win16::IDI_APPLICATION);
      win16::SetClassWord(hWnd, win16::GCW_HICON, hIcon);
      // The focus is remembered only if it lies in a child of this window; otherwise the earlier
      // memory is kept.
      const uint16_t hFocus = win16::GetFocus();
      if (hFocus && win16::IsChild(hWnd, hFocus)) rWindow.hFocusMemory = hFocus;
    }
    if (pGlobal->pDialogWindow == &rWindow) pGlobal->pDialogWindow = nullptr;
    if (pSystem) pSystem->SetActiveFlag(false);
    if (bMdiChild) {
      SetMdiChildActive(&rWindow, false);
    } else {
      if (pSystem) pSystem->OnDeactivate();
      if ((nKind & WK_WORK) && pGlobal->pAppHook)
        pGlobal->pAppHook->WindowActivationChanged(&rWindow, false);
    }
    if (nKind & WK_DIALOG) pGlobal->bNoMenuAccel = 0;
  }
  // Floating windows show their captions as active or inactive together with the main window. The
  // early returns above skip this, so a click into a floating window leaves the captions as they
  // are.
  if (rWindow.nStateBits & WSB_MAINWINDOW) {
    pGlobal->bMainActive = bActive ? 1 : 0;
    if (pGlobal->pFloatingList)
      for (uint32_t n = 0; n < pGlobal->pFloatingList->Count(); ++n)
        win16::SendMessage(
            static_cast<Window*>(pGlobal->pFloatingList->GetObject(n))->GetWindowHandle(),
            kFloatCaptionMessage, bActive ? 1 : 0, 0);
  }
  FlushDeferredReleases();
}

void HandleActivateApp(bool bActive) {
  if (GlobalData* pGlobal = GetGlobalData()) pGlobal->bAppActive = bActive ? 1 : 0;
}

// True means the message was used up as an accelerator. The hook and the message loop both come
// here; bHook picks the mode, so an entry can be tried in the hook or in the loop.
bool AcceleratorTest(void* pMsg, bool bHook) {
  GlobalData* pGlobal = GetGlobalData();
  auto* pMessage = static_cast<win16::MSG*>(pMsg);
  if (!pGlobal || !pMessage) return false;
  const uint16_t nMsg = pMessage->message;
  if (nMsg == win16::WM_KEYDOWN || nMsg == win16::WM_SYSKEYDOWN) {
    const uint16_t nKey = pMessage->wParam;
    if (nKey == win16::VK_SHIFT || nKey == win16::VK_CONTROL || nKey == win16::VK_MENU)
      return false;
    KeyCode aCode;
    TranslateVirtualKey(nKey, pMessage->lParam, aCode);
    const auto nCount = static_cast<uint16_t>(pMessage->lParam & 0xFFFF);
    const uint16_t nRepeat = nCount ? static_cast<uint16_t>(nCount - 1) : 0;
    if (DispatchAcceleratorKey(pGlobal->pAccelList.get(), nRepeat, aCode,
                               bHook ? ACCEL_MODE_ALWAYS : ACCEL_MODE_LOOP)) {
      // Remembered so that the release of the same key is swallowed too and the window does not
      // see a key up without its key down.
      pGlobal->nLastAccelKey = aCode.GetFullCode();
      FlushDeferredReleases();
      return true;
    }
    // Outside the hook, while no dialog is active, the menu's accelerator is tried the same
    // way.
    if (!bHook && !pGlobal->bNoMenuAccel && DispatchMenuAccelerator(aCode)) {
      pGlobal->nLastAccelKey = aCode.GetFullCode();
      FlushDeferredReleases();
      return true;
    }
    // The hook sees the same key again but nothing takes it this time, so its release must reach
    // the window.
    if (bHook && pGlobal->nLastAccelKey && pGlobal->nLastAccelKey == aCode.GetFullCode())
      pGlobal->nLastAccelKey = 0;
    return false;
  }
  // Only the key part is compared, since the modifiers may already be up: after Control+S,
  // releasing Control before S still matches the S.
  if ((nMsg == win16::WM_KEYUP || nMsg == win16::WM_SYSKEYUP) && pGlobal->nLastAccelKey &&
      (pGlobal->nLastAccelKey & KEY_CODE) == KeyValueOfVirtualKey(pMessage->wParam)) {
    pGlobal->nLastAccelKey = 0;
    return true;
  }
  return false;
}
