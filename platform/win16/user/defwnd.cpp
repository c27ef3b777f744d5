// DefWindowProc: what a window does with the messages its procedure leaves to the system.
#include <algorithm>
#include <cstring>

#include "user/menustate.h"
#include "user/userstate.h"

namespace win16 {

using namespace user;

namespace user {
// Gives the default answer to a window message. DefWindowProc finds the window, then offers the
// message to DefPaintMessage and DefSystemMessage in turn; each reports through its bool whether
// it took it, and what both leave reaches the switch. The switch works on the Wnd directly or
// turns one message into others, as WM_WINDOWPOSCHANGED becomes WM_MOVE and WM_SIZE. Sending a
// message can run program code that destroys the window, so a Wnd pointer needs care after it.
LRESULT DefPaintMessage(Wnd& w, UINT msg, WPARAM wParam, LPARAM lParam, bool* handled);
HBRUSH DefCtlColor(HDC hdc, WORD type);
LRESULT DefSystemMessage(Wnd& w, UINT msg, WPARAM wParam, LPARAM lParam, bool* handled);
}  // namespace user

namespace {

WPARAM SizeKind(const Wnd& w) {
  // Minimized is tested first, so a window with both style bits reports SIZE_MINIMIZED.
  if ((w.style & WS_MINIMIZE) != 0) return SIZE_MINIMIZED;
  if ((w.style & WS_MAXIMIZE) != 0) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  UserState* s = State();
  Wnd* w = s != nullptr ? FindWnd(*s, hwnd) : nullptr;
  // This return also guarantees that s is not null in the cases below.
  if (w == nullptr) return 0;
  bool painted = false;
  LRESULT pr = DefPaintMessage(*w, msg, wParam, lParam, &painted);
  if (painted) return pr;
  pr = DefSystemMessage(*w, msg, wParam, lParam, &painted);
  if (painted) return pr;
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      // A name of 0xFFFF or less is a number in a pointer's place, not a string, and must not be
      // read.
      if (cs != nullptr && cs->lpszName != nullptr &&
          reinterpret_cast<uintptr_t>(cs->lpszName) > 0xFFFF)
        w->text = cs->lpszName;
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      // With wParam set, lParam points to NCCALCSIZE_PARAMS, whose first rectangle is the one to
      // convert; otherwise it points to a bare RECT. Either way the result overwrites the input.
      RECT* r =
          wParam != FALSE
              ? (lParam != 0 ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : nullptr)
              : reinterpret_cast<RECT*>(lParam);
      if (r != nullptr) *r = NcCalcClientRect(w->style, w->exStyle, NcMenuHeight(*w, *r), *r);
      return 0;
    }
    case WM_NCHITTEST: return NcHitTest(*w, PointOf(lParam));
    case WM_NCACTIVATE:
      w->frameActive = wParam != FALSE;
      if (ReallyVisible(*w)) NcPaint(*w);
      RedrawIconTitle(hwnd);
      return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && (w->style & WS_MINIMIZE) == 0) SetFocus(hwnd);
      return 0;
    case WM_SETTEXT:
      w->text = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
      // WS_CAPTION is made of two bits, so the whole mask is compared; a window with just a border
      // has no title to repaint.
      if ((w->style & WS_CAPTION) == WS_CAPTION && ReallyVisible(*w)) NcPaint(*w);
      if ((w->style & WS_MINIMIZE) != 0) UpdateIconTitle(hwnd);
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPSTR>(lParam);
      if (buffer == nullptr || wParam == 0) return 0;
      // One byte is kept for the terminator: with wParam 5, "Window" is cut to "Wind" and 4 is
      // returned. The test for 0 above keeps wParam - 1 from wrapping.
      size_t n = std::min(w->text.size(), static_cast<size_t>(wParam - 1));
      std::memcpy(buffer, w->text.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_WINDOWPOSCHANGING: {
      // A window with a sizing frame, or an overlapped one, stays within its track sizes.
      auto* p = reinterpret_cast<WINDOWPOS*>(lParam);
      // WS_OVERLAPPED has no bit of its own, so an overlapped window is known by having neither
      // WS_POPUP nor WS_CHILD.
      if (p == nullptr || (p->flags & SWP_NOSIZE) != 0 || (w->style & WS_MINIMIZE) != 0 ||
          ((w->style & WS_THICKFRAME) == 0 && (w->style & (WS_POPUP | WS_CHILD)) != 0))
        return 0;
      MINMAXINFO info;
      MinMaxInfo(*w, &info);
      // The defaults are filled in first, so the window need only change the limits it cares
      // about.
      SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
      // The upper bound is raised to at least the lower, as std::clamp needs: a minimum of 100
      // with a maximum of 50 gives 100.
      p->cx = std::clamp(p->cx, info.ptMinTrackSize.x,
                         std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
      p->cy = std::clamp(p->cy, info.ptMinTrackSize.y,
                         std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      auto* p = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (p == nullptr) return 0;
      if ((p->flags & SWP_NOMOVE) == 0)
        SendMessage(
            hwnd, WM_MOVE, 0,
            MAKELPARAM(static_cast<WORD>(w->rcClient.left), static_cast<WORD>(w->rcClient.top)));
      // The WM_MOVE handler may have destroyed the window, so it is looked up again before its
      // size is read.
      if ((w = FindWnd(*s, hwnd)) == nullptr) return 0;
      if ((p->flags & SWP_NOSIZE) == 0)
        SendMessage(hwnd, WM_SIZE, SizeKind(*w),
                    MAKELPARAM(static_cast<WORD>(w->rcClient.right - w->rcClient.left),
                               static_cast<WORD>(w->rcClient.bottom - w->rcClient.top)));
      return 0;
    }
    case WM_MOUSEACTIVATE:
      // A child asks its parent first; the first answer that is not 0 counts.
      if ((w->style & WS_CHILD) != 0) {
        LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r != 0) return r;
      }
      return MA_ACTIVATE;
    case WM_SETCURSOR: {
      // A parent that answers nonzero has settled the cursor, and the child must not set it again.
      if ((w->style & WS_CHILD) != 0 && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam) != 0)
        return TRUE;
      // The hit code is signed: HTERROR is -2 and arrives as 0xFFFE, so it must be widened through
      // int16_t to compare equal.
      LRESULT hit = static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)));
      UINT mouse = HIWORD(static_cast<DWORD>(lParam));
      if (hit == HTERROR) {
        if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN)
          MessageBeep(0);
        return FALSE;
      }
      if (hit == HTCLIENT) {
        if (w->cls == nullptr || w->cls->hCursor == 0) return FALSE;  // the window sets its own
        SetCursor(w->cls->hCursor);
        return TRUE;
      }
      // The frame shows which way it sizes.
      LPCSTR shape = IDC_ARROW;
      if (hit == HTLEFT || hit == HTRIGHT)
        shape = IDC_SIZEWE;
      else if (hit == HTTOP || hit == HTBOTTOM)
        shape = IDC_SIZENS;
      else if (hit == HTTOPLEFT || hit == HTBOTTOMRIGHT)
        shape = IDC_SIZENWSE;
      else if (hit == HTTOPRIGHT || hit == HTBOTTOMLEFT)
        shape = IDC_SIZENESW;
      SetCursor(LoadCursor(0, shape));
      return TRUE;
    }
    case WM_CANCELMODE:
      // The capture is released only if this window holds it; another window's capture stays.
      if (s->capture == hwnd) ReleaseCapture();
      return 0;
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION: return TRUE;
    // The file manager drops files on a window that accepts them.
    case WM_QUERYDROPOBJECT: return (w->exStyle & WS_EX_ACCEPTFILES) != 0 ? TRUE : FALSE;
    case WM_DROPOBJECT:
      return (w->exStyle & WS_EX_ACCEPTFILES) != 0 ? static_cast<LRESULT>(DRAG_FILE) : 0;
    case WM_CTLCOLOR: return DefCtlColor(wParam, HIWORD(static_cast<DWORD>(lParam)));
    default: return 0;
  }
}

}  // namespace win16
