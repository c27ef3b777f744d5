// The menu bar in the non-client area: below the caption, as many menu lines as its items
// need for the window's width, and a frame line under it.
#include "user/glyphs.h"
#include "user/menustate.h"

namespace win16::user {

namespace {

INT BarWidth(const Wnd& w, const RECT& window) {
  RECT inner = NcBelowCaption(w.style, w.exStyle, window);
  return static_cast<INT>(inner.right - inner.left);
}

}  // namespace

// The height comes from laying the items out at this width with MenuBarLines, which rewrites their
// rects as it goes. Two lines of 18 pixels and a border of 1 give 37. An icon, or a window whose
// menu isn't found, gets 0.
INT NcMenuHeight(Wnd& w, const RECT& window) {
  Menu* m = FindMenu(BarMenuOf(w));
  if (m == nullptr || (w.style & WS_MINIMIZE) != 0) return 0;
  INT lines = MenuBarLines(*m, w.hwnd, BarWidth(w, window));
  return static_cast<INT>(lines * GetSystemMetrics(SM_CYMENU) + GetSystemMetrics(SM_CYBORDER));
}

// The box starts at 0,0, so the result is relative to the window's corner, not to the screen. The
// border that NcMenuHeight counts is taken off again, which leaves the row at bottom free for the
// frame line.
RECT MenuBarRect(Wnd& w) {
  RECT win = ScreenWindowRect(w);
  RECT box{0, 0, static_cast<INT>(win.right - win.left), static_cast<INT>(win.bottom - win.top)};
  RECT inner = NcBelowCaption(w.style, w.exStyle, box);
  INT height = NcMenuHeight(w, box);
  if (height == 0) return RECT{};
  return RECT{inner.left, inner.top, inner.right,
              static_cast<INT>(inner.top + height - GetSystemMetrics(SM_CYBORDER))};
}

void PaintMenuBar(Wnd& w, HDC windowDc) {
  Menu* m = FindMenu(BarMenuOf(w));
  if (m == nullptr || (w.style & WS_MINIMIZE) != 0) return;
  RECT bar = MenuBarRect(w);
  DrawMenuBarItems(windowDc, *m, w.hwnd, POINT{bar.left, bar.top},
                   static_cast<INT>(bar.right - bar.left));
  // MenuBarRect ends just above this row, so the line doesn't cover the last menu line.
  FillSolid(windowDc,
            RECT{bar.left, bar.bottom, bar.right,
                 static_cast<INT>(bar.bottom + GetSystemMetrics(SM_CYBORDER))},
            GetSysColor(COLOR_WINDOWFRAME));
}

void RedrawMenuBar(HWND hwnd) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr || !ReallyVisible(*w) || BarMenuOf(*w) == 0) return;
  HDC hdc = WindowDC(*w, false, nullptr);
  PaintMenuBar(*w, hdc);
  ReleaseDC(hwnd, hdc);
}

}  // namespace win16::user
