// Update areas and the painting messages: what becomes invalid when windows change, which
// window gets the next WM_PAINT, and the default handling of the painting messages.
#include <algorithm>
#include <functional>

#include "gdi/drawdc.h"
#include "user/userstate.h"

namespace win16 {

using namespace user;

namespace user {

// Tracks what each window still has to paint and gets it painted. Changes reach InvalidateScreen
// as screen rectangles; it adds them to the window's update area, kept in client coordinates, and
// sets the erase and ncPaint flags. FindPaintWindow picks the window that is due, and BeginPaint
// turns the stored area into a clipped DC and clears it, so that the window is not chosen again.
// RedrawFrameNow and UpdateWindow send the messages at once. Sent messages can destroy windows, so
// several places look the handle up again.
void FillDesktop(HDC hdc, const RECT& screen) {
  HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BACKGROUND));
  HGDIOBJ old = SelectObject(hdc, brush);
  PatBlt(hdc, screen.left, screen.top, static_cast<INT>(screen.right - screen.left),
         static_cast<INT>(screen.bottom - screen.top), PATCOPY);
  SelectObject(hdc, old);
  DeleteObject(brush);
}

}  // namespace user

namespace {

// Adds a screen area to a window and, unless it clips them, to its children beneath it. The
// desktop has no painting of its own to wait for: what of it shows is painted at once.
void InvalidateScreen(UserState& s, Wnd& w, const RECT& screen, bool erase, bool deep) {
  if ((w.style & WS_VISIBLE) == 0) return;
  RECT win = ScreenWindowRect(w);
  RECT part = RectIntersect(win, screen);
  if (RectEmpty(part)) return;
  if (w.hwnd == s.desktop) {
    if (erase) {
      RectSet area;
      area.Add(part);
      HDC hdc = WindowDC(w, true, &area);
      FillDesktop(hdc, part);
      DeleteDC(hdc);
    }
    if (deep)
      for (HWND h : w.children)
        if (Wnd* c = FindWnd(s, h)) InvalidateScreen(s, *c, part, erase, true);
    return;
  }
  RECT client = ScreenClientRect(w);
  RECT inClient = RectIntersect(client, part);
  // Any part outside the client lies on the frame, caption or bars; the frame is then marked as a
  // whole, with no record of which piece.
  if (part.left < client.left || part.top < client.top || part.right > client.right ||
      part.bottom > client.bottom)
    w.ncPaint = true;
  // While WM_SETREDRAW has switched redraw off the area is dropped, not saved for later; the
  // children are still visited.
  if (!RectEmpty(inClient) && w.redraw) {
    w.update.Add(RectOffset(inClient, -client.left, -client.top));
    // A request to erase sticks until the paint: a later call without erase must not cancel it.
    w.erase = w.erase || erase;
  }
  if (!deep) return;
  for (HWND h : w.children)
    if (Wnd* c = FindWnd(s, h)) InvalidateScreen(s, *c, inClient, erase, true);
}

// Visits a window before its children; false from visit skips the children. w is used again after
// visit, so a visitor that sends messages must return false if the window is gone. The list of
// children is copied because a visit may change it.
void Walk(UserState& s, HWND hwnd, const std::function<bool(Wnd&)>& visit) {
  Wnd* w = FindWnd(s, hwnd);
  if (w == nullptr) return;
  if (!visit(*w)) return;
  for (HWND h : std::vector<HWND>(w->children)) Walk(s, h, visit);
}

// Copies the picture of a moved window from where it was; what was not visible there becomes
// invalid.
void MoveBits(Wnd& w, const RECT& oldScreen, const RectSet& oldVisible, INT dx, INT dy) {
  // The window already has its new place, while the screen still shows the old picture, so this
  // must run before anything paints there.
  UserState& s = *State();
  INT cx = static_cast<INT>(oldScreen.right - oldScreen.left);
  INT cy = static_cast<INT>(oldScreen.bottom - oldScreen.top);
  HDC screen = GetDC(0);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bm = CreateCompatibleBitmap(screen, cx, cy);
  HGDIOBJ old = SelectObject(mem, bm);
  BitBlt(mem, 0, 0, cx, cy, screen, oldScreen.left, oldScreen.top, SRCCOPY);
  ReleaseDC(0, screen);
  HDC hdc = WindowDC(w, false, nullptr);
  BitBlt(hdc, 0, 0, cx, cy, mem, 0, 0, SRCCOPY);
  ReleaseDC(w.hwnd, hdc);
  SelectObject(mem, old);
  DeleteObject(bm);
  DeleteDC(mem);
  // oldVisible shifted by the move is the part of the copy that holds a true picture. A window at
  // 0 to 100 with only 0 to 50 showing, moved by 30, has a good picture at 30 to 80; 80 to 130 is
  // invalidated.
  RectSet fresh = VisibleArea(w, false);
  for (RECT r : oldVisible.Rects()) fresh.Subtract(RectOffset(r, dx, dy));
  for (const RECT& r : fresh.Rects()) InvalidateScreen(s, w, r, true, true);
}

}  // namespace

namespace user {

// Called after the window's rectangles and style have changed; oldScreen and oldVisible must be
// taken before. First the window itself is marked, then what it no longer covers.
void InvalidateAfterChange(Wnd& w, const RECT& oldScreen, const RectSet& oldVisible,
                           bool sizeChanged, bool wasVisible, bool copyBits) {
  UserState& s = *State();
  bool visible = (w.style & WS_VISIBLE) != 0;
  RECT now = ScreenWindowRect(w);
  INT dx = static_cast<INT>(now.left - oldScreen.left),
      dy = static_cast<INT>(now.top - oldScreen.top);
  bool moved = dx != 0 || dy != 0;
  if (visible && wasVisible && moved) {
    if (copyBits && !sizeChanged) {
      MoveBits(w, oldScreen, oldVisible, dx, dy);
    } else {
      InvalidateScreen(s, w, now, true, true);
      w.ncPaint = true;
    }
  }
  if (visible) {
    if (!wasVisible) {
      InvalidateScreen(s, w, now, true, true);
      w.ncPaint = true;
    } else if (sizeChanged && !moved) {
      w.ncPaint = true;
      UINT cs = w.cls != nullptr ? w.cls->style : 0;
      if ((cs & (CS_HREDRAW | CS_VREDRAW)) != 0) {
        InvalidateScreen(s, w, now, true, true);
      } else {
        // The old picture stays; only what the window grew by is new.
        RECT client = ScreenClientRect(w);
        RECT kept{client.left, client.top,
                  static_cast<INT>(client.left + (oldScreen.right - oldScreen.left)),
                  static_cast<INT>(client.top + (oldScreen.bottom - oldScreen.top))};
        RectSet grown;
        grown.Add(client);
        grown.Subtract(kept);
        for (const RECT& r : grown.Rects()) InvalidateScreen(s, w, r, true, true);
      }
    }
  }
  if (!wasVisible) return;
  // What the window no longer covers is painted again by the windows beneath it.
  RectSet uncovered;
  uncovered.Add(oldScreen);
  if (visible) uncovered.Subtract(now);
  Wnd* parent = FindWnd(s, w.parent);
  if (parent == nullptr) return;
  const auto& list = parent->children;
  auto it = std::find(list.begin(), list.end(), w.hwnd);
  // children runs from top to bottom, so the entries after the window lie beneath it. A window
  // missing from the list counts all siblings as beneath.
  std::vector<HWND> below(it == list.end() ? list.begin() : it + 1, list.end());
  for (const RECT& r : uncovered.Rects()) {
    for (HWND h : below)
      if (Wnd* o = FindWnd(s, h)) InvalidateScreen(s, *o, r, true, true);
    // Not deep: the siblings beneath were marked above, and those in front hid the window there
    // and lost nothing.
    InvalidateScreen(s, *parent, r, true, false);
  }
}

// Another task's window is not chosen, but its children are still searched. The filter matches one
// window exactly, not its children.
bool FindPaintWindow(UserState& s, HTASK task, HWND filter, HWND* out) {
  *out = 0;
  // Parents come before their children, and windows in z-order.
  Walk(s, s.desktop, [&](Wnd& w) {
    // Returning false does not end the walk through siblings, so this keeps the first find from
    // being overwritten.
    if (*out != 0) return false;
    if (w.hwnd != s.desktop && (w.style & WS_VISIBLE) == 0) return false;
    if (w.hwnd != s.desktop && w.task == task && (filter == 0 || filter == w.hwnd) &&
        (!w.update.Empty() || w.internalPaint)) {
      *out = w.hwnd;
      return false;
    }
    return true;
  });
  return *out != 0;
}

UINT PaintMessageOf(const Wnd& w) { return DrawsClassIcon(w) ? WM_PAINTICON : WM_PAINT; }

UINT EraseMessageOf(const Wnd& w) { return DrawsClassIcon(w) ? WM_ICONERASEBKGND : WM_ERASEBKGND; }

// A minimized window whose class has no icon is painted with the ordinary messages.
bool DrawsClassIcon(const Wnd& w) {
  return (w.style & WS_MINIMIZE) != 0 && w.cls != nullptr && w.cls->hIcon != 0;
}

// ncPaint stays set: the frame is tracked apart from the client.
void DropPaint(Wnd& w) {
  w.update.Clear();
  w.erase = false;
  w.internalPaint = false;
}

namespace {

// The screen area of the window's update area.
RectSet UpdateOnScreen(Wnd& w) {
  RectSet r = w.update;
  RECT client = ScreenClientRect(w);
  r.Offset(client.left, client.top);
  return r;
}

// Class brushes 1 to 21 are system colours plus one, made into a brush for the moment.
HBRUSH BackgroundBrush(const Wnd& w, bool* made) {
  *made = false;
  HBRUSH b = w.cls != nullptr ? w.cls->hbrBackground : 0;
  // A class value of 6 means system colour 5. made tells the caller to delete the brush; a real
  // class brush belongs to the class and must be kept.
  if (b >= 1 && b <= COLOR_BTNHIGHLIGHT + 1) {
    *made = true;
    return CreateSolidBrush(GetSysColor(static_cast<INT>(b - 1)));
  }
  return b;
}

}  // namespace

void FillBackground(const Wnd& of, HDC hdc, const RECT& r) {
  UserState& s = *State();
  bool made = false;
  // The desktop has its colour; a window its class brush, or none.
  HBRUSH brush = of.hwnd == s.desktop ? CreateSolidBrush(GetSysColor(COLOR_BACKGROUND))
                                      : BackgroundBrush(of, &made);
  if (of.hwnd == s.desktop) made = true;
  if (brush == 0) return;
  FillRect(hdc, &r, brush);
  if (made) DeleteObject(brush);
}

// Each flag is cleared before its message is sent, so that a handler which invalidates again is
// not overruled. update is left alone, so WM_PAINT still follows, but BeginPaint will not erase a
// second time.
void RedrawFrameNow(Wnd& w) {
  UserState& s = *State();
  HWND hwnd = w.hwnd;
  // Frames and backgrounds are drawn at once; the client waits for its WM_PAINT.
  Walk(s, hwnd, [&](Wnd& c) {
    if ((c.style & WS_VISIBLE) == 0) return false;
    HWND h = c.hwnd;
    if (c.ncPaint) {
      c.ncPaint = false;
      SendMessage(h, WM_NCPAINT, 1, 0);
    }
    Wnd* again = FindWnd(s, h);
    if (again != nullptr && again->erase && !again->update.Empty()) {
      again->erase = false;
      RectSet area = UpdateOnScreen(*again);
      HDC hdc = WindowDC(*again, true, &area);
      SendMessage(h, EraseMessageOf(*again), hdc, 0);
      ReleaseDC(h, hdc);
    }
    // The handlers may have destroyed the window; Walk must then not touch it.
    return FindWnd(s, h) != nullptr;
  });
}

LRESULT DefPaintMessage(Wnd& w, UINT msg, WPARAM wParam, LPARAM, bool* handled) {
  *handled = true;
  switch (msg) {
    case WM_PAINT: {
      // Painting nothing still has to clear the update area, or FindPaintWindow would choose this
      // window again and again.
      PAINTSTRUCT ps;
      BeginPaint(w.hwnd, &ps);
      EndPaint(w.hwnd, &ps);
      return 0;
    }
    case WM_SETREDRAW: w.redraw = wParam != FALSE; return 0;
    case WM_ERASEBKGND: {
      bool made = false;
      HBRUSH brush = BackgroundBrush(w, &made);
      // FALSE makes BeginPaint set fErase, which tells the program that the background is still to
      // be drawn.
      if (brush == 0 || wParam == 0) return FALSE;
      HDC hdc = static_cast<HDC>(wParam);
      HGDIOBJ old = SelectObject(hdc, brush);
      PatBlt(hdc, 0, 0, static_cast<INT>(w.rcClient.right - w.rcClient.left),
             static_cast<INT>(w.rcClient.bottom - w.rcClient.top), PATCOPY);
      SelectObject(hdc, old);
      if (made) DeleteObject(brush);
      return TRUE;
    }
    case WM_NCPAINT: NcPaint(w); return 0;
    case WM_PAINTICON: {
      // The class icon fills the icon; a window without one paints itself in WM_PAINT.
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(w.hwnd, &ps);
      Wnd* again = FindWnd(w.hwnd);
      if (hdc != 0 && again != nullptr && again->cls != nullptr && again->cls->hIcon != 0)
        DrawIcon(hdc, 0, 0, again->cls->hIcon);
      EndPaint(w.hwnd, &ps);
      return 0;
    }
    case WM_ICONERASEBKGND: {
      // Around the icon's picture lies what its parent shows.
      Wnd* parent = FindWnd(w.parent);
      if (parent == nullptr || wParam == 0) return FALSE;
      FillBackground(*parent, static_cast<HDC>(wParam),
                     RECT{0, 0, static_cast<INT>(w.rcClient.right - w.rcClient.left),
                          static_cast<INT>(w.rcClient.bottom - w.rcClient.top)});
      return TRUE;
    }
    default: *handled = false; return 0;
  }
}

}  // namespace user

// Paints the frame first, then takes the area, clears it and sends the erase message. HideCaret is
// undone by EndPaint, so the two must come in pairs.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  UserState* s = State();
  Wnd* w = s != nullptr ? FindWnd(*s, hwnd) : nullptr;
  if (w == nullptr || ps == nullptr) return 0;
  *ps = PAINTSTRUCT{};
  HideCaret(hwnd);
  if (w->ncPaint) {
    w->ncPaint = false;
    SendMessage(hwnd, WM_NCPAINT, 1, 0);
    if ((w = FindWnd(*s, hwnd)) == nullptr) return 0;
  }
  RectSet area = UpdateOnScreen(*w);
  ps->rcPaint = w->update.Bounds();
  bool erase = w->erase;
  // Cleared before the erase message, so that what its handler invalidates waits for the next
  // WM_PAINT. The area, its bounds and erase have to be read first, since this resets them.
  DropPaint(*w);
  // The DC draws only where the update area was.
  ps->hdc = ClientDC(*w, &area);
  if (erase) ps->fErase = SendMessage(hwnd, EraseMessageOf(*w), ps->hdc, 0) == 0 ? TRUE : FALSE;
  return ps->hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (ps == nullptr) return;
  ReleaseDC(hwnd, ps->hdc);
  ShowCaret(hwnd);
}

void ScrollWindow(HWND hwnd, INT dx, INT dy, const RECT* scroll, const RECT* clip) {
  UserState* s = State();
  Wnd* w = s != nullptr ? FindWnd(*s, hwnd) : nullptr;
  if (w == nullptr) return;
  RECT client{0, 0, static_cast<INT>(w->rcClient.right - w->rcClient.left),
              static_cast<INT>(w->rcClient.bottom - w->rcClient.top)};
  RECT src = scroll != nullptr ? RectIntersect(*scroll, client) : client;
  RECT bound = clip != nullptr ? RectIntersect(*clip, client) : client;
  // With a client 100 wide and dx -10, the pixels at 10 to 100 land at 0 to 90 and 90 to 100 is
  // exposed.
  RECT dst = RectIntersect(RectOffset(src, dx, dy), bound);
  if (ReallyVisible(*w) && !RectEmpty(dst)) {
    // Through a bitmap of its own, since source and destination overlap.
    INT cx = static_cast<INT>(dst.right - dst.left), cy = static_cast<INT>(dst.bottom - dst.top);
    HDC hdc = GetDC(hwnd);
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP bm = CreateCompatibleBitmap(hdc, cx, cy);
    HGDIOBJ old = SelectObject(mem, bm);
    BitBlt(mem, 0, 0, cx, cy, hdc, static_cast<INT>(dst.left - dx), static_cast<INT>(dst.top - dy),
           SRCCOPY);
    BitBlt(hdc, dst.left, dst.top, cx, cy, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    ReleaseDC(hwnd, hdc);
  }
  // What was to be painted moves with the picture; what the picture left is new.
  RectSet moved;
  // The shifted pieces are collected first, because adding them to update inside this loop would
  // change the set being read. An invalid strip at 50 to 60 scrolled by -10 becomes 40 to 50.
  for (const RECT& r : w->update.Rects()) {
    RECT in = RectIntersect(r, src);
    if (!RectEmpty(in)) moved.Add(RectIntersect(RectOffset(in, dx, dy), bound));
  }
  w->update.Subtract(src);
  for (const RECT& r : moved.Rects()) w->update.Add(r);
  RectSet exposed;
  exposed.Add(RectIntersect(src, bound));
  exposed.Subtract(dst);
  RECT origin = ScreenClientRect(*w);
  for (const RECT& r : exposed.Rects())
    InvalidateScreen(*s, *w, RectOffset(r, origin.left, origin.top), true, true);
  // Without a scroll rectangle the children move along.
  if (scroll == nullptr)
    for (HWND h : w->children)
      if (Wnd* c = FindWnd(*s, h)) {
        c->rcWindow = RectOffset(c->rcWindow, dx, dy);
        c->rcClient = RectOffset(c->rcClient, dx, dy);
      }
}

void InvalidateRect(HWND hwnd, const RECT* r, BOOL erase) {
  UserState* s = State();
  if (s == nullptr) return;
  if (hwnd == 0) {
    // The whole screen: the desktop and every window are painted again.
    Walk(*s, s->desktop, [&](Wnd& w) {
      InvalidateScreen(*s, w, ScreenWindowRect(w), erase != FALSE, false);
      return true;
    });
    return;
  }
  Wnd* w = FindWnd(*s, hwnd);
  if (w == nullptr) return;
  RECT client = ScreenClientRect(*w);
  RECT area =
      r != nullptr ? RectIntersect(RectOffset(*r, client.left, client.top), client) : client;
  // With WS_CLIPCHILDREN the children draw themselves and stay valid.
  bool clipChildren = (w->style & WS_CLIPCHILDREN) != 0;
  InvalidateScreen(*s, *w, area, erase != FALSE, !clipChildren);
}

// Without a rectangle internalPaint is cleared too; with one, only the area shrinks, and erase
// goes once nothing is left to erase.
void ValidateRect(HWND hwnd, const RECT* r) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr) return;
  if (r == nullptr) {
    DropPaint(*w);
  } else {
    w->update.Subtract(*r);
    if (w->update.Empty()) w->erase = false;
  }
}

void InvalidateRgn(HWND hwnd, HRGN hrgn, BOOL erase) {
  UserState* s = State();
  Wnd* w = s != nullptr ? FindWnd(*s, hwnd) : nullptr;
  if (w == nullptr) return;
  const gdi::Region* r = gdi::FindRegion(hrgn);
  if (r == nullptr) {
    InvalidateRect(hwnd, nullptr, erase);  // no region: all of the client, as with no rectangle
    return;
  }
  RECT client = ScreenClientRect(*w);
  RECT box{0, 0, static_cast<INT>(client.right - client.left),
           static_cast<INT>(client.bottom - client.top)};
  bool deep = (w->style & WS_CLIPCHILDREN) == 0;
  RectSet parts = FromRegion(*r);
  for (const RECT& part : parts.Rects())
    InvalidateScreen(*s, *w, RectOffset(RectIntersect(part, box), client.left, client.top),
                     erase != FALSE, deep);
}

// Cuts the region out piece by piece; a handle that names no region validates everything, as a
// null rectangle does.
void ValidateRgn(HWND hwnd, HRGN hrgn) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr) return;
  const gdi::Region* r = gdi::FindRegion(hrgn);
  if (r == nullptr) {
    ValidateRect(hwnd, nullptr);
    return;
  }
  RectSet parts = FromRegion(*r);
  for (const RECT& part : parts.Rects()) w->update.Subtract(part);
  if (w->update.Empty()) w->erase = false;
}

// The area is copied out in client coordinates and stays pending; asking does not validate it.
INT GetUpdateRgn(HWND hwnd, HRGN hrgn, BOOL erase) {
  Wnd* w = FindWnd(hwnd);
  gdi::Region* r = gdi::FindRegion(hrgn);
  if (w == nullptr || r == nullptr) return ERROR;
  *r = ToRegion(w->update);
  INT kind = static_cast<INT>(r->Kind());
  if (erase && w->erase && !w->update.Empty()) {
    w->erase = false;
    RectSet area = UpdateOnScreen(*w);
    HDC hdc = WindowDC(*w, true, &area);
    SendMessage(hwnd, EraseMessageOf(*w), hdc, 0);
    ReleaseDC(hwnd, hdc);
  }
  return kind;
}

// Gives the bounding box of the area, which can be larger than the area itself; r may be null to
// ask only whether anything is pending.
BOOL GetUpdateRect(HWND hwnd, RECT* r, BOOL erase) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr) return FALSE;
  if (r != nullptr) *r = w->update.Bounds();
  if (erase && w->erase && !w->update.Empty()) {
    w->erase = false;
    SendMessage(hwnd, EraseMessageOf(*w), 0, 0);
  }
  return w->update.Empty() ? FALSE : TRUE;
}

void UpdateWindow(HWND hwnd) {
  UserState* s = State();
  Wnd* w = s != nullptr ? FindWnd(*s, hwnd) : nullptr;
  if (w == nullptr) return;
  // The window and then its children, each painted at once if it has anything to paint.
  std::vector<HWND> order;
  Walk(*s, hwnd, [&](Wnd& c) {
    if ((c.style & WS_VISIBLE) == 0) return false;
    order.push_back(c.hwnd);
    return true;
  });
  // Handles are collected first and looked up again, since painting one window can destroy others
  // or invalidate them.
  for (HWND h : order) {
    Wnd* c = FindWnd(*s, h);
    if (c != nullptr && (!c->update.Empty() || c->internalPaint))
      SendMessage(h, PaintMessageOf(*c), 0, 0);
  }
}

}  // namespace win16
