// The non-client area of Windows 3.1: frames, caption with its system menu box and minimize
// and maximize boxes, the menu bar and the scroll bars; sizes and hit testing.
#include <algorithm>

#include "user/userstate.h"

namespace win16 {

using namespace user;

namespace {

// The metrics the frame is built from, by their GetSystemMetrics index.
constexpr INT kCyCaption = 4, kCxBorder = 5, kCyBorder = 6, kCxDlgFrame = 7, kCyDlgFrame = 8,
              kCxVScroll = 2, kCyHScroll = 3, kCyMenu = 15, kCxSize = 30, kCxFrame = 32,
              kCyFrame = 33, kCxMinTrack = 34, kCyMinTrack = 35;

bool HasDlgFrame(DWORD style, DWORD ex) {
  return (ex & WS_EX_DLGMODALFRAME) != 0 ||
         ((style & WS_DLGFRAME) != 0 && (style & WS_BORDER) == 0);
}

bool HasThickFrame(DWORD style, DWORD ex) {
  return (style & WS_THICKFRAME) != 0 && !HasDlgFrame(style, ex);
}

bool HasBorder(DWORD style, DWORD ex) {
  return HasDlgFrame(style, ex) || HasThickFrame(style, ex) || (style & WS_BORDER) != 0;
}

INT FrameX(DWORD style, DWORD ex) {
  if (HasDlgFrame(style, ex)) return Metric(kCxDlgFrame);
  if (HasThickFrame(style, ex)) return Metric(kCxFrame);
  if ((style & WS_BORDER) != 0) return Metric(kCxBorder);
  return 0;
}

INT FrameY(DWORD style, DWORD ex) {
  if (HasDlgFrame(style, ex)) return Metric(kCyDlgFrame);
  if (HasThickFrame(style, ex)) return Metric(kCyFrame);
  if ((style & WS_BORDER) != 0) return Metric(kCyBorder);
  return 0;
}

bool Inside(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

namespace user {

INT Metric(INT index) {
  // Windows 3.1 on a VGA screen at 96 dpi.
  switch (index) {
    case kCxVScroll: return 17;
    case kCyHScroll: return 17;
    case kCyCaption: return 20;
    case kCxBorder:
    case kCyBorder: return 1;
    case kCxDlgFrame:
    case kCyDlgFrame: return 4;
    case 11:
    case 12: return 32;  // icon
    case kCyMenu: return 18;
    case kCxSize:
    case 31: return 18;
    case kCxFrame:
    case kCyFrame: return 4;
    case kCxMinTrack: return 100;
    case kCyMinTrack: return 27;
    case 36:
    case 37: return 4;  // double-click area
    case 38:
    case 39: return 64;  // icon spacing
    default: return 0;
  }
}

RECT NcCalcClient(DWORD style, DWORD ex, bool menu, RECT r) {
  if ((style & WS_MINIMIZE) != 0) return r;
  INT fx = FrameX(style, ex);
  INT fy = FrameY(style, ex);
  r.left = static_cast<INT>(r.left + fx);
  r.right = static_cast<INT>(r.right - fx);
  r.top = static_cast<INT>(r.top + fy);
  r.bottom = static_cast<INT>(r.bottom - fy);
  // The caption's own border line is the frame's top line, so one border is shared.
  if ((style & WS_CAPTION) == WS_CAPTION)
    r.top = static_cast<INT>(r.top + Metric(kCyCaption) - Metric(kCyBorder));
  if (menu) r.top = static_cast<INT>(r.top + Metric(kCyMenu) + Metric(kCyBorder));
  bool border = HasBorder(style, ex);
  if ((style & WS_VSCROLL) != 0)
    r.right = static_cast<INT>(r.right - Metric(kCxVScroll) + (border ? Metric(kCxBorder) : 0));
  if ((style & WS_HSCROLL) != 0)
    r.bottom = static_cast<INT>(r.bottom - Metric(kCyHScroll) + (border ? Metric(kCyBorder) : 0));
  r.right = std::max(r.left, r.right);
  r.bottom = std::max(r.top, r.bottom);
  return r;
}

LRESULT NcHitTest(Wnd& w, POINT p) {
  RECT win = ScreenWindowRect(w);
  if (!Inside(win, p)) return HTNOWHERE;
  if ((w.style & WS_MINIMIZE) != 0) return HTCAPTION;
  if (Inside(ScreenClientRect(w), p)) return HTCLIENT;
  DWORD style = w.style;
  INT fx = FrameX(style, w.exStyle);
  INT fy = FrameY(style, w.exStyle);
  RECT inner{static_cast<INT>(win.left + fx), static_cast<INT>(win.top + fy),
             static_cast<INT>(win.right - fx), static_cast<INT>(win.bottom - fy)};
  if (!Inside(inner, p)) {
    if (!HasThickFrame(style, w.exStyle) || (style & WS_MAXIMIZE) != 0) return HTBORDER;
    // Corners reach along the frame as far as a caption box is wide.
    INT corner = static_cast<INT>(Metric(kCxSize) + fx);
    bool left = p.x < win.left + corner, right = p.x >= win.right - corner;
    bool top = p.y < win.top + corner, bottom = p.y >= win.bottom - corner;
    if (p.y < inner.top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (p.y >= inner.bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (p.x < inner.left) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
  }
  INT y = inner.top;
  if ((style & WS_CAPTION) == WS_CAPTION) {
    INT bottom = static_cast<INT>(y + Metric(kCyCaption) - Metric(kCyBorder));
    if (p.y < bottom) {
      INT box = Metric(kCxSize);
      if ((style & WS_SYSMENU) != 0 && p.x < inner.left + box) return HTSYSMENU;
      INT x = inner.right;
      if ((style & WS_MAXIMIZEBOX) != 0) {
        if (p.x >= x - box) return HTMAXBUTTON;
        x = static_cast<INT>(x - box);
      }
      if ((style & WS_MINIMIZEBOX) != 0 && p.x >= x - box) return HTMINBUTTON;
      return HTCAPTION;
    }
    y = bottom;
  }
  if ((style & WS_CHILD) == 0 && w.hMenu != 0 && p.y < y + Metric(kCyMenu) + Metric(kCyBorder))
    return HTMENU;
  RECT client = ScreenClientRect(w);
  if ((style & WS_VSCROLL) != 0 && p.x >= client.right && p.y < client.bottom) return HTVSCROLL;
  if ((style & WS_HSCROLL) != 0 && p.y >= client.bottom && p.x < client.right) return HTHSCROLL;
  return HTNOWHERE;
}

void MinMaxInfo(Wnd& w, MINMAXINFO* info) {
  UserState* s = State();
  INT cx = s->machine.Config().screenWidth;
  INT cy = s->machine.Config().screenHeight;
  if ((w.style & WS_CHILD) != 0) {
    if (Wnd* parent = FindWnd(*s, w.parent)) {
      cx = static_cast<INT>(parent->rcClient.right - parent->rcClient.left);
      cy = static_cast<INT>(parent->rcClient.bottom - parent->rcClient.top);
    }
  }
  // A maximized window puts its frame just off the edges of the screen.
  INT fx = HasThickFrame(w.style, w.exStyle) ? Metric(kCxFrame) : FrameX(w.style, w.exStyle);
  INT fy = HasThickFrame(w.style, w.exStyle) ? Metric(kCyFrame) : FrameY(w.style, w.exStyle);
  *info = MINMAXINFO{};
  info->ptMaxSize = POINT{static_cast<INT>(cx + 2 * fx), static_cast<INT>(cy + 2 * fy)};
  info->ptMaxPosition = POINT{static_cast<INT>(-fx), static_cast<INT>(-fy)};
  info->ptMinTrackSize = POINT{Metric(kCxMinTrack), Metric(kCyMinTrack)};
  info->ptMaxTrackSize = info->ptMaxSize;
}

}  // namespace user

}  // namespace win16
