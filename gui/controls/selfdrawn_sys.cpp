/*
 * Gives library-drawn controls their painting and input, chosen by the numeric window type. A
 * static initialiser hands both entry points to the application layer, and input then passes
 * through HandleSelfDrawnControlInput to Dispatch. True means the message is finished and rResult
 * is its answer; false lets other handling go on, even where Dispatch has already repainted or
 * clicked. Pressed and checked states live in the SelfDrawnControl part of the window and are
 * changed before the repaint that shows them.
 */
#include "controls/selfdrawn.h"

#include "app/control.h"
#include "app/windowdispatch.h"
#include "win16.h"

namespace {

constexpr uint16_t kRepeatStyle = 0x4000;  // an image button that clicks while held

bool IsDown(win16::INT nKey) { return (win16::GetKeyState(nKey) & 0x8000) != 0; }

// Both halves are sign extended, since a captured mouse can be left of or above the window:
// 0x0005FFFE is x = -2, y = 5.
Point PointOf(intptr_t lParam) {
  return Point(static_cast<int16_t>(lParam & 0xFFFF),
               static_cast<int16_t>((lParam >> 16) & 0xFFFF));
}

// UpdateWindow paints at once instead of waiting for the message queue, so the new look is visible
// before a click handler runs.
void Repaint(uint16_t hWnd) {
  win16::InvalidateRect(hWnd, nullptr, win16::FALSE);
  win16::UpdateWindow(hWnd);
}

// The input of one message; true when handled.
bool Dispatch(Window& rWindow, SelfDrawnControl& rSelf, uint16_t hWnd, uint16_t nMsg,
              uint16_t wParam, intptr_t lParam, intptr_t& rResult) {
  const auto nType = static_cast<uint16_t>(rWindow.GetType());
  auto* pControl = dynamic_cast<Control*>(&rWindow);
  const bool bImage = nType == 330, bMenu = nType == 331, bRadio = nType == 335,
             bTab = nType == 373;
  const bool bRepeat = (rWindow.GetStyle() & kRepeatStyle) != 0;
  // Works for key-down and character messages alike, because Space and Return have the same value
  // as key code and as character.
  const bool bActKey = wParam == win16::VK_SPACE || wParam == win16::VK_RETURN;
  switch (nMsg) {
    case win16::WM_SIZE:
      if (bImage || bMenu || bRadio || bTab) win16::InvalidateRect(hWnd, nullptr, win16::TRUE);
      return false;
    case win16::WM_SETFOCUS:
    case win16::WM_KILLFOCUS:
      if (bImage || bMenu) {
        Repaint(hWnd);
      } else if (bRadio) {
        // Gaining the focus by the arrow keys checks the button; by the mouse or Tab it does
        // not (the click or the user decides).
        if (nMsg == win16::WM_SETFOCUS && !rSelf.bChecked && !IsDown(win16::VK_LBUTTON) &&
            !IsDown(win16::VK_TAB))
          rSelf.CheckSelfDrawn();
        else
          Repaint(hWnd);
      } else if (bTab) {
        if (nMsg == win16::WM_SETFOCUS)
          rSelf.ShowTabFocus();
        else if (pControl)
          pControl->HideFocus();
      }
      return false;
    case win16::WM_ENABLE:
    case win16::WM_SETTEXT:
      // Returning false matters here: the default handling still has to store the new text or
      // enabled state.
      if (!rWindow.IsVisible()) return false;
      if (bImage || bMenu)
        win16::InvalidateRect(hWnd, nullptr, win16::FALSE);
      else if (bRadio || nType == 344)
        win16::InvalidateRect(hWnd, nullptr, win16::TRUE);
      return false;
    case win16::WM_KEYDOWN:
    case win16::WM_CHAR:
      if (bTab) {
        if (!rSelf.SelfDrawnKey(nMsg, wParam)) return false;
        rResult = 0;
        return true;
      }
      // Space and Return act once per key, on the key-down; the character that follows is
      // only swallowed.
      if (bMenu) {
        // The message is tested as well because VK_DOWN has the value of the character '(', which
        // would otherwise open the menu when typed with Shift.
        const bool bDownKey = nMsg == win16::WM_KEYDOWN && wParam == win16::VK_DOWN &&
                              (IsDown(win16::VK_CONTROL) || IsDown(win16::VK_SHIFT));
        if (!bActKey && !bDownKey) return false;
        if (nMsg == win16::WM_KEYDOWN) rSelf.RunPopupMenu();
        rResult = 0;
        return true;
      }
      if (bImage || bRadio) {
        // A radio button reacts to Space only; Return is passed on.
        if (bRadio ? wParam != win16::VK_SPACE : !bActKey) return false;
        // Holding the key repeats WM_KEYDOWN; testing bPressed makes only the first one press the
        // button, and a repeating image button clicks once here.
        if (nMsg == win16::WM_KEYDOWN && !rSelf.bPressed) {
          rSelf.bPressed = rSelf.bKeyPressed = 1;
          Repaint(hWnd);
          if (bImage && bRepeat && pControl) pControl->Click();
        }
        rResult = 0;
        return true;
      }
      return false;
    case win16::WM_KEYUP:
      // A key that went down in another window has no press here, so its release must not click.
      if (!rSelf.bPressed || !(bImage || bRadio)) return false;
      if (bRadio ? wParam != win16::VK_SPACE : !bActKey) return false;
      rSelf.bPressed = rSelf.bKeyPressed = 0;
      Repaint(hWnd);
      // The check is set before Click, so the click handler already finds this button checked.
      if (bRadio) rSelf.CheckSelfDrawn();
      // A repeating image button clicked on the key-down, so the release adds no second click.
      if (pControl && (bRadio || !bRepeat)) pControl->Click();
      rResult = 0;
      return true;
    case win16::WM_MOUSEMOVE:
      if (!(bImage || bRadio)) return false;
      rSelf.SelfDrawnMouseMove(PointOf(lParam));
      rResult = 0;
      return true;
    case win16::WM_LBUTTONDOWN:
      if (bMenu) {
        rWindow.GrabFocus();
        rSelf.RunPopupMenu();
      } else if (bImage || bRadio) {
        rSelf.SelfDrawnButtonDown(PointOf(lParam));
      } else if (bTab) {
        rSelf.SelfDrawnTabMouse(PointOf(lParam));
      } else {
        return false;
      }
      rResult = 0;
      return true;
    case win16::WM_LBUTTONUP:
      if (!(bImage || bRadio)) return false;
      rSelf.SelfDrawnButtonUp(PointOf(lParam));
      rResult = 0;
      return true;
    case win16::BM_GETCHECK:
      if (!bRadio) return false;
      rResult = rSelf.bChecked;
      return true;
    case win16::BM_SETCHECK: {
      if (!bRadio) return false;
      // The answer is the check as it was before the change.
      rResult = rSelf.bChecked;
      const uint8_t bNew = wParam ? 1 : 0;
      if (bNew != rSelf.bChecked) {
        rSelf.bChecked = bNew;
        if (rWindow.IsVisible()) Repaint(hWnd);
        // The tab stop follows the check, so that Tab reaches the checked button of a group. Only
        // this button is changed here; unchecking the others is left to CheckSelfDrawn.
        const intptr_t nStyle = win16::GetWindowLong(hWnd, win16::GWL_STYLE);
        win16::SetWindowLong(hWnd, win16::GWL_STYLE,
                             bNew ? (nStyle | win16::WS_TABSTOP) : (nStyle & ~win16::WS_TABSTOP));
      }
      return true;
    }
    case win16::BM_SETSTATE: {
      if (!(bImage || bRadio)) return false;
      const uint8_t bNew = wParam ? 1 : 0;
      if (bNew != rSelf.bPressed) {
        rSelf.bPressed = bNew;
        // Leaving the pushed state also ends a press in progress, so the mouse capture and the
        // keyboard mark go with it.
        if (!bNew) {
          rWindow.ReleaseMouse();
          rSelf.bKeyPressed = 0;
        }
      }
      if (bImage || rWindow.IsVisible()) Repaint(hWnd);
      return false;
    }
    default: break;
  }
  if (nMsg == kControlCommandMessage && (rWindow.GetKindFlags() & WK_LIBBUTTON)) {
    if (bMenu) {
      rWindow.GrabFocus();
      rSelf.RunPopupMenu();
    } else if (bImage) {
      // A press still in progress is dropped and repainted first, so the click handler does not
      // run with the button shown pushed in.
      rWindow.ReleaseMouse();
      rSelf.bPressed = rSelf.bKeyPressed = 0;
      Repaint(hWnd);
      if (pControl) pControl->Click();
    } else if (pControl) {
      pControl->Click();
    }
  }
  return false;
}

bool InputEntry(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam,
                intptr_t& rResult) {
  return HandleSelfDrawnControlInput(rWindow, hWnd, nMsg, wParam, lParam, rResult);
}

// The application layer reaches the controls' dispatch through these once the library is loaded.
const bool bEntered = (SetSelfDrawnControlProcs(&PaintSelfDrawnControl, &InputEntry), true);

}  // namespace

void PaintSelfDrawnControl(Window& rWindow) {
  switch (static_cast<uint16_t>(rWindow.GetType())) {
    case 330:
    case 331:
    case 335:
    case 373:
      // A fixed line (344) is not among these types, although Dispatch invalidates it when its
      // text or enabled state changes.
      if (auto* pSelf = dynamic_cast<SelfDrawnControl*>(&rWindow)) pSelf->PaintSelfDrawn();
      return;
    default: return;
  }
}

bool HandleSelfDrawnControlInput(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                                 intptr_t lParam, intptr_t& rResult) {
  static_cast<void>(bEntered);
  auto* pSelf = dynamic_cast<SelfDrawnControl*>(&rWindow);
  // Takes the place of the missing SelfDrawnControl part: its handlers do nothing, and whatever
  // Dispatch writes to it is dropped on return.
  SelfDrawnControl aNone;
  // A plain Control or Button still acts on the click request.
  const bool bHandled =
      Dispatch(rWindow, pSelf ? *pSelf : aNone, hWnd, nMsg, wParam, lParam, rResult);
  // Comes after Dispatch has finished with the window, and from here on rWindow is not used again.
  FlushDeferredReleases();
  return bHandled;
}
