// Window geometry: SetWindowPos and its deferred form, ShowWindow, rectangles and mapping.
#include <algorithm>
#include <optional>

#include "user/menustate.h"
#include "user/userstate.h"

namespace win16 {

using namespace user;

namespace user {
// Changes where windows stand and how they show, and converts between screen and client
// coordinates. ShowWindow, MoveWindow, BringWindowToTop and the deferred sets all end in
// SetWindowPos, which asks the window, stores the new rectangles, bits and z-order, repaints,
// moves activation and then reports. MinMaximize only sets the state bits and works out a
// rectangle, which its caller must apply. rcWindow and rcClient are kept relative to the parent's
// client area, so screen positions are computed when needed. Since messages may destroy a window,
// it is looked up again after them.
void NotifyPopupsOfZoom(HWND hwnd, bool maximized);
}

namespace {

INT Width(const RECT& r) { return static_cast<INT>(r.right - r.left); }
INT Height(const RECT& r) { return static_cast<INT>(r.bottom - r.top); }

// Whether inserting w after `after` would leave the z-order as it is.
bool ZOrderUnchanged(UserState& s, const Wnd& w, HWND after) {
  Wnd* parent = FindWnd(s, w.parent);
  if (parent == nullptr) return true;
  const auto& list = parent->children;
  auto it = std::find(list.begin(), list.end(), w.hwnd);
  if (it == list.end()) return true;
  // Being first is not enough: without the topmost bit the call still has something to change.
  if (after == HWND_TOPMOST) return (w.exStyle & WS_EX_TOPMOST) != 0 && it == list.begin();
  if (after == HWND_NOTOPMOST) return (w.exStyle & WS_EX_TOPMOST) == 0;
  if (after == HWND_TOP) return it == list.begin();
  if (after == HWND_BOTTOM) return it + 1 == list.end();
  if (after == w.hwnd) return true;
  // With siblings A, B, C from the top, putting B after A changes nothing, while putting C after A
  // does.
  return it != list.begin() && *(it - 1) == after;
}

// Gives the place of the next icon, counted by the other minimized siblings. With a client height
// of 480, icons of 32 and a spacing of 75, two icons already there give x = 150 + 21 = 171 and y =
// 480 - 32 - 21 = 427.
RECT IconRect(UserState& s, const Wnd& w) {
  // Icons line up along the bottom of the parent's client area.
  Wnd* parent = FindWnd(s, w.parent);
  INT ph = parent != nullptr ? Height(parent->rcClient) : s.machine.Config().screenHeight;
  INT cx = static_cast<INT>(GetSystemMetrics(SM_CXICON));
  INT cy = static_cast<INT>(GetSystemMetrics(SM_CYICON));
  INT slot = 0;
  for (HWND h : parent != nullptr ? parent->children : std::vector<HWND>{}) {
    Wnd* o = FindWnd(s, h);
    // w is left out because MinMaximize has already set its WS_MINIMIZE bit.
    if (o != nullptr && o != &w && (o->style & WS_MINIMIZE) != 0) ++slot;
  }
  INT spacing = static_cast<INT>(GetSystemMetrics(SM_CXICONSPACING));
  INT x = static_cast<INT>(slot * spacing + (spacing - cx) / 2);
  INT y = static_cast<INT>(ph - cy - (spacing - cx) / 2);
  return RECT{x, y, static_cast<INT>(x + cx), static_cast<INT>(y + cy)};
}

// After a window became an icon: a menu of it closes; minimized by SW_MINIMIZE while active,
// it hands activation on to the next window; the focus leaves the windows now hidden inside it,
// for the icon itself when it is a child, else for none: an active icon has no focus.
void Minimized(UserState& s, HWND hwnd, INT cmd) {
  CancelMenuOf(hwnd);
  Wnd* w = FindWnd(s, hwnd);
  if (w == nullptr) return;
  const bool child = (w->style & WS_CHILD) != 0;
  // SW_SHOWMINIMIZED and SW_SHOWMINNOACTIVE do not hand activation on; only SW_MINIMIZE does.
  if (!child && cmd == SW_MINIMIZE && s.active == hwnd)
    if (HWND next = NextToActivate(hwnd); next != 0) ActivateWindow(next, false);
  // Read only now, as activating another window may have moved the focus or destroyed this one.
  if (s.focus == 0 || !IsWindow(hwnd)) return;
  if (child && IsChild(hwnd, s.focus))
    SetFocus(hwnd);
  else if (!child && (s.focus == hwnd || IsChild(hwnd, s.focus)))
    SetFocus(0);
}

}  // namespace

// Moves, sizes, restacks, shows or hides in one step. The flags are first cut down to what would
// really change, then offered to the window in WM_WINDOWPOSCHANGING, and what comes back is
// carried out. FALSE means a bad handle or a window destroyed on the way.
BOOL SetWindowPos(HWND hwnd, HWND after, INT x, INT y, INT cx, INT cy, UINT flags) {
  UserState* sp = State();
  if (sp == nullptr) return FALSE;
  UserState& s = *sp;
  Wnd* w = FindWnd(s, hwnd);
  if (w == nullptr || hwnd == s.desktop) return FALSE;
  // Values above HWND_BOTTOM other than the two topmost ones are real windows, and such a window
  // must be a sibling.
  if ((flags & SWP_NOZORDER) == 0 && after > HWND_BOTTOM && after != HWND_TOPMOST &&
      after != HWND_NOTOPMOST) {
    Wnd* a = FindWnd(s, after);
    if (a == nullptr || a->parent != w->parent) return FALSE;
  }
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  // Showing a visible window or hiding a hidden one is dropped here, so that further down either
  // flag means a real change.
  if (wasVisible)
    flags &= ~SWP_SHOWWINDOW;
  else
    flags &= ~SWP_HIDEWINDOW;
  if ((flags & SWP_SHOWWINDOW) && (flags & SWP_HIDEWINDOW)) flags &= ~SWP_HIDEWINDOW;
  cx = std::max<INT>(cx, 0);
  cy = std::max<INT>(cy, 0);
  // A request for the present size or place becomes a "no change" flag, which spares the frame
  // calculation and the repaint.
  if (Width(w->rcWindow) == cx && Height(w->rcWindow) == cy) flags |= SWP_NOSIZE;
  if (w->rcWindow.left == x && w->rcWindow.top == y) flags |= SWP_NOMOVE;
  // A child is not activated; it is told instead (an MDI child then becomes the active one).
  bool childActivate = (w->style & WS_CHILD) != 0 && (flags & SWP_NOACTIVATE) == 0;
  // childActivate had to be worked out first, since this line sets the very flag it tests.
  if ((w->style & WS_CHILD) != 0 || s.active == hwnd) flags |= SWP_NOACTIVATE;
  if ((flags & SWP_NOZORDER) == 0 && ZOrderUnchanged(s, *w, after)) flags |= SWP_NOZORDER;

  WINDOWPOS pos{hwnd, after, x, y, cx, cy, flags};
  // The window may rewrite pos, so from here on the place, size, order and flags come from it and
  // not from the parameters.
  SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  if ((w = FindWnd(s, hwnd)) == nullptr) return FALSE;
  flags = pos.flags;
  RECT oldWindow = w->rcWindow;
  RECT oldClient = w->rcClient;
  RECT oldScreen = ScreenWindowRect(*w);
  // The old visible area has to be measured before the new rectangles are stored; the repaint
  // needs it to know what was uncovered.
  RectSet oldVisible = wasVisible ? VisibleArea(*w, false) : RectSet{};
  RECT newWindow = oldWindow;
  // Moves first and then sizes from the new corner: {10, 10, 110, 60} sent to 30, 20 with size 200
  // by 80 becomes {30, 20, 130, 70} and then {30, 20, 230, 100}.
  if ((flags & SWP_NOMOVE) == 0)
    newWindow = RectOffset(oldWindow, pos.x - oldWindow.left, pos.y - oldWindow.top);
  if ((flags & SWP_NOSIZE) == 0) {
    newWindow.right = static_cast<INT>(newWindow.left + std::max<INT>(pos.cx, 0));
    newWindow.bottom = static_cast<INT>(newWindow.top + std::max<INT>(pos.cy, 0));
  }
  // A plain move carries the client area along by the same distance, so the window need not be
  // asked for it.
  RECT newClient =
      RectOffset(oldClient, newWindow.left - oldWindow.left, newWindow.top - oldWindow.top);
  if ((flags & SWP_NOSIZE) == 0 || (flags & SWP_FRAMECHANGED) != 0) {
    NCCALCSIZE_PARAMS params;
    // The new window, old window and old client rectangles go in; the new client rectangle comes
    // back in the first slot.
    params.rgrc[0] = newWindow;
    params.rgrc[1] = oldWindow;
    params.rgrc[2] = oldClient;
    params.lppos = &pos;
    SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    if ((w = FindWnd(s, hwnd)) == nullptr) return FALSE;
    newClient = params.rgrc[0];
  }
  if ((flags & SWP_NOZORDER) == 0) {
    if (pos.hwndInsertAfter == HWND_TOPMOST)
      w->exStyle |= WS_EX_TOPMOST;
    else if (pos.hwndInsertAfter == HWND_NOTOPMOST)
      w->exStyle &= ~WS_EX_TOPMOST;
    ZOrderInsert(*w, pos.hwndInsertAfter);
  }
  bool clientSized = Width(newClient) != Width(oldClient) || Height(newClient) != Height(oldClient);
  bool clientMoved = newClient.left != oldClient.left || newClient.top != oldClient.top;
  w->rcWindow = newWindow;
  w->rcClient = newClient;
  if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  // False only when size, place and z-order all stay and there is no showing, hiding or frame
  // change. NOMOVE, NOSIZE and NOZORDER together give false; adding FRAMECHANGED gives true.
  bool moved =
      (flags & (SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) !=
          (SWP_NOMOVE | SWP_NOSIZE) ||
      (flags & SWP_NOZORDER) == 0;
  // Inside a hidden parent nothing is on the screen: the parent's showing paints it all.
  Wnd* parent = FindWnd(s, w->parent);
  const bool redraw = (flags & SWP_NOREDRAW) == 0 && parent != nullptr && ReallyVisible(*parent);
  if (moved && redraw)
    InvalidateAfterChange(*w, oldScreen, oldVisible, clientSized, wasVisible,
                          (flags & SWP_NOCOPYBITS) == 0);

  if (flags & SWP_HIDEWINDOW) {
    // A hidden window must not go on holding the mouse, nor may a child inside it.
    if (s.capture != 0 && (s.capture == hwnd || IsChild(hwnd, s.capture))) s.capture = 0;
    if (s.active == hwnd)
      ActivateOtherWindow(hwnd);
    else
      FocusLeaving(hwnd);
  } else if ((flags & SWP_NOACTIVATE) == 0 && (w->style & WS_VISIBLE) != 0) {
    ActivateWindow(hwnd, false);
  } else if (childActivate && (w->style & WS_VISIBLE) != 0) {
    // Takes the place of activation for a child, and only for one whose caller did not pass
    // SWP_NOACTIVATE.
    SendMessage(hwnd, WM_CHILDACTIVATE, 0, 0);
  }
  if ((w = FindWnd(s, hwnd)) == nullptr) return FALSE;
  if (redraw && (w->style & WS_VISIBLE) != 0 &&
      ((flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED)) != 0 || (flags & SWP_NOSIZE) == 0))
    RedrawFrameNow(*w);
  if ((w = FindWnd(s, hwnd)) == nullptr) return FALSE;

  // What DefWindowProc turns into WM_MOVE and WM_SIZE: the client's own change.
  pos.flags = flags;
  // Rebuilt from the rectangles and not from the request: a call with SWP_NOSIZE and
  // SWP_FRAMECHANGED that makes the client area smaller is still reported as a change of size.
  if (!clientMoved)
    pos.flags |= SWP_NOMOVE;
  else
    pos.flags &= ~SWP_NOMOVE;
  if (!clientSized)
    pos.flags |= SWP_NOSIZE;
  else
    pos.flags &= ~SWP_NOSIZE;
  // The place and size reported are the window's, although the two flags above speak of the client
  // area.
  pos.x = newWindow.left;
  pos.y = newWindow.top;
  pos.cx = Width(newWindow);
  pos.cy = Height(newWindow);
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  // An icon's title follows it.
  if ((w = FindWnd(s, hwnd)) != nullptr && ((w->style & WS_MINIMIZE) != 0 || w->iconTitle != 0))
    UpdateIconTitle(hwnd);
  return TRUE;
}

void MoveWindow(HWND hwnd, INT x, INT y, INT cx, INT cy, BOOL repaint) {
  SetWindowPos(hwnd, 0, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

void BringWindowToTop(HWND hwnd) {
  // Without SWP_NOACTIVATE, a visible top-level window is activated as well, and a visible child
  // gets WM_CHILDACTIVATE.
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace user {

// Sends WM_SIZE and then WM_MOVE with the client area's size and place. CreateWindowEx uses it for
// children and popups, ShowWindow for the first showing of an overlapped window. False means that
// a handler destroyed the window.
bool SendSizeAndPlace(HWND hwnd) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr) return false;
  const WPARAM kind = (w->style & WS_MINIMIZE) != 0   ? SIZE_MINIMIZED
                      : (w->style & WS_MAXIMIZE) != 0 ? SIZE_MAXIMIZED
                                                      : SIZE_RESTORED;
  SendMessage(
      hwnd, WM_SIZE, kind,
      MAKELPARAM(static_cast<WORD>(Width(w->rcClient)), static_cast<WORD>(Height(w->rcClient))));
  if ((w = FindWnd(hwnd)) == nullptr) return false;
  SendMessage(hwnd, WM_MOVE, 0,
              MAKELPARAM(static_cast<WORD>(w->rcClient.left), static_cast<WORD>(w->rcClient.top)));
  return FindWnd(hwnd) != nullptr;
}

// Switches the state bits and puts the matching rectangle in target without moving the window. On
// false the caller must not apply target.
bool MinMaximize(HWND hwnd, INT cmd, WindowState state, RECT* target) {
  UserState* s = State();
  Wnd* w = s != nullptr ? FindWnd(*s, hwnd) : nullptr;
  if (w == nullptr) return false;
  if (CallHooks(WH_CBT, HCBT_MINMAX, hwnd, cmd) != 0) return false;
  // An icon about to open is asked first, and zero keeps it an icon.
  if ((w->style & WS_MINIMIZE) != 0 && state != WindowState::Minimized &&
      SendMessage(hwnd, WM_QUERYOPEN, 0, 0) == 0)
    return false;
  if ((w = FindWnd(*s, hwnd)) == nullptr) return false;
  // Saved only from the normal state. A window at {10, 10, 210, 110} that is maximized and then
  // minimized keeps that rectangle, and a restore returns to it, not to the maximized place.
  if ((w->style & (WS_MINIMIZE | WS_MAXIMIZE)) == 0) {
    w->rcNormal = w->rcWindow;
    w->hasNormal = true;
  }
  *target = w->rcWindow;
  switch (state) {
    case WindowState::Minimized:
      w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
      *target = IconRect(*s, *w);
      break;
    case WindowState::Maximized: {
      MINMAXINFO info;
      // The defaults are filled in first; the window may then alter them through the message, and
      // its values decide the maximized place.
      MinMaxInfo(*w, &info);
      SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
      if ((w = FindWnd(*s, hwnd)) == nullptr) return false;
      w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
      *target = RECT{info.ptMaxPosition.x, info.ptMaxPosition.y,
                     static_cast<INT>(info.ptMaxPosition.x + info.ptMaxSize.x),
                     static_cast<INT>(info.ptMaxPosition.y + info.ptMaxSize.y)};
      break;
    }
    case WindowState::Normal:
      w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
      // Without a saved place the window stays where it is and only loses the bits.
      if (w->hasNormal) *target = w->rcNormal;
      break;
  }
  return true;
}

}  // namespace user

// Translates a show command into a change of state and a set of SetWindowPos flags. The result
// tells whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND hwnd, INT cmd) {
  UserState* sp = State();
  if (sp == nullptr) return FALSE;
  UserState& s = *sp;
  Wnd* w = FindWnd(s, hwnd);
  if (w == nullptr || hwnd == s.desktop) return FALSE;
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  UINT swp = 0;
  bool show = cmd != SW_HIDE;
  std::optional<WindowState> state;
  switch (cmd) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      swp = SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:
      swp = SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER;
      state = WindowState::Minimized;
      break;
    case SW_SHOWMINIMIZED:
      swp = SWP_SHOWWINDOW;
      state = WindowState::Minimized;
      break;
    case SW_SHOWMAXIMIZED:
      swp = SWP_SHOWWINDOW;
      state = WindowState::Maximized;
      break;
    case SW_SHOWNA:
      swp = SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    // Leaves the state alone: an icon shown with SW_SHOW stays an icon.
    case SW_SHOW: swp = SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE; break;
    case SW_SHOWNOACTIVATE:
      swp = SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER;
      state = WindowState::Normal;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      swp = SWP_SHOWWINDOW;
      state = WindowState::Normal;
      break;
    default: return wasVisible ? TRUE : FALSE;
  }
  // A window already in the state asked for stays as it is, except that a maximized one is
  // put back in its maximized place.
  if (state == WindowState::Normal && (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) == 0) state.reset();
  if (state == WindowState::Minimized && (w->style & WS_MINIMIZE) != 0) state.reset();
  const DWORD oldStyle = w->style;
  RECT target = w->rcWindow;
  if (state) {
    // A refusal by the hook or the window ends the command before anything is shown.
    if (!MinMaximize(hwnd, cmd, *state, &target)) return wasVisible ? TRUE : FALSE;
    if ((w = FindWnd(s, hwnd)) == nullptr) return FALSE;
    // A change of state alters the frame, so the client area must be calculated anew even if the
    // size happens to match.
    if (w->style != oldStyle) swp |= SWP_FRAMECHANGED;
  } else {
    swp |= SWP_NOSIZE | SWP_NOMOVE;
  }
  // A child is neither activated nor brought up, except that an MDI child shown by a command
  // that activates hears WM_CHILDACTIVATE.
  if ((w->style & WS_CHILD) != 0 && !w->mdiChild) swp |= SWP_NOACTIVATE | SWP_NOZORDER;
  // Sent only when visibility really changes, so minimizing a visible window does not cause it.
  if (show != wasVisible) {
    SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if ((w = FindWnd(s, hwnd)) == nullptr) return FALSE;
  }
  SetWindowPos(hwnd, HWND_TOP, target.left, target.top, Width(target), Height(target), swp);
  // CreateWindowEx leaves needSize set on overlapped windows. It is cleared before sending, so
  // that a handler that calls ShowWindow does not cause the messages twice.
  if (show && (w = FindWnd(s, hwnd)) != nullptr && w->needSize) {
    w->needSize = false;
    SendSizeAndPlace(hwnd);
  }
  // state is empty if the window was an icon already, so the focus and activation are not handed
  // on a second time.
  if (state == WindowState::Minimized && IsWindow(hwnd)) Minimized(s, hwnd, cmd);
  // The popups of the screen hear when a window is maximized, and when it is no longer.
  const bool wasZoomed = (oldStyle & WS_MAXIMIZE) != 0;
  // Asked of the window as it is now, since the messages may have changed its state or destroyed
  // it.
  const bool zoomed = IsZoomed(hwnd) != FALSE;
  if (zoomed && !wasZoomed) NotifyPopupsOfZoom(hwnd, true);
  if (wasZoomed && !zoomed) NotifyPopupsOfZoom(hwnd, false);
  return wasVisible ? TRUE : FALSE;
}

// The count only reserves room; a set may grow beyond it.
HDWP BeginDeferWindowPos(INT cWindows) {
  UserState* s = State();
  if (s == nullptr || cWindows < 0) return 0;
  HDWP h = s->nextDwp;
  s->nextDwp = static_cast<HDWP>(s->nextDwp >= 0xFF00 ? 0x0010 : s->nextDwp + 2);
  s->deferred[h].entries.reserve(static_cast<size_t>(cWindows));
  return h;
}

HDWP DeferWindowPos(HDWP hdwp, HWND hwnd, HWND after, INT x, INT y, INT cx, INT cy, UINT flags) {
  UserState* s = State();
  if (s == nullptr) return 0;
  auto it = s->deferred.find(hdwp);
  if (it == s->deferred.end()) return 0;
  if (!IsWindow(hwnd)) {
    s->deferred.erase(it);  // a failed call ends the whole set, as in Windows
    return 0;
  }
  // A second entry for the same window replaces the first.
  auto& list = it->second.entries;
  std::erase_if(list, [hwnd](const WINDOWPOS& p) { return p.hwnd == hwnd; });
  list.push_back(WINDOWPOS{hwnd, after, x, y, cx, cy, flags});
  return hdwp;
}

// The set is taken out of the table before it is applied, because SetWindowPos runs program code
// that may begin or end other sets. One failing entry makes the result FALSE, but the rest are
// still carried out.
BOOL EndDeferWindowPos(HDWP hdwp) {
  UserState* s = State();
  if (s == nullptr) return FALSE;
  auto it = s->deferred.find(hdwp);
  if (it == s->deferred.end()) return FALSE;
  std::vector<WINDOWPOS> list = std::move(it->second.entries);
  s->deferred.erase(it);
  BOOL ok = TRUE;
  for (const WINDOWPOS& p : list)
    if (!SetWindowPos(p.hwnd, p.hwndInsertAfter, p.x, p.y, p.cx, p.cy, p.flags)) ok = FALSE;
  return ok;
}

void GetWindowRect(HWND hwnd, RECT* r) {
  Wnd* w = FindWnd(hwnd);
  if (w != nullptr && r != nullptr) *r = ScreenWindowRect(*w);
}

void GetClientRect(HWND hwnd, RECT* r) {
  Wnd* w = FindWnd(hwnd);
  if (w != nullptr && r != nullptr) *r = RECT{0, 0, Width(w->rcClient), Height(w->rcClient)};
}

void ClientToScreen(HWND hwnd, POINT* p) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr || p == nullptr) return;
  POINT o = ClientOrigin(*w);
  p->x = static_cast<INT>(p->x + o.x);
  p->y = static_cast<INT>(p->y + o.y);
}

void ScreenToClient(HWND hwnd, POINT* p) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr || p == nullptr) return;
  POINT o = ClientOrigin(*w);
  p->x = static_cast<INT>(p->x - o.x);
  p->y = static_cast<INT>(p->y - o.y);
}

// A handle of 0 stands for the screen and leaves its origin at 0, 0. With client origins of 100,
// 50 and 30, 20, the point 5, 5 becomes 75, 35.
void MapWindowPoints(HWND from, HWND to, POINT* pts, UINT count) {
  if (pts == nullptr) return;
  POINT a{}, b{};
  if (from != 0) {
    Wnd* w = FindWnd(from);
    if (w == nullptr) return;
    a = ClientOrigin(*w);
  }
  if (to != 0) {
    Wnd* w = FindWnd(to);
    if (w == nullptr) return;
    b = ClientOrigin(*w);
  }
  for (UINT i = 0; i < count; ++i) {
    pts[i].x = static_cast<INT>(pts[i].x + a.x - b.x);
    pts[i].y = static_cast<INT>(pts[i].y + a.y - b.y);
  }
}

void AdjustWindowRect(RECT* r, DWORD style, BOOL menu) { AdjustWindowRectEx(r, style, menu, 0); }

void AdjustWindowRectEx(RECT* r, DWORD style, BOOL menu, DWORD exStyle) {
  if (r == nullptr) return;
  // The frame is as wide on any window: measure it on a large one and grow by it.
  RECT probe{0, 0, 1000, 1000};
  // If the client area comes back as {4, 23, 996, 996}, the edges are 4, 23, 4 and 4, and {100,
  // 100, 300, 200} grows to {96, 77, 304, 204}.
  RECT client = NcCalcClient(style, exStyle, menu != FALSE, probe);
  r->left = static_cast<INT>(r->left - client.left);
  r->top = static_cast<INT>(r->top - client.top);
  r->right = static_cast<INT>(r->right + (probe.right - client.right));
  r->bottom = static_cast<INT>(r->bottom + (probe.bottom - client.bottom));
}

namespace {

bool Skipped(const std::vector<HWND>& skip, HWND h) {
  return std::find(skip.begin(), skip.end(), h) != skip.end();
}

// Goes down into the first child from the top that contains the point. If the point lies on a
// window's frame, or the window is an icon, the search stops at that window.
HWND ChildAt(UserState& s, Wnd& parent, POINT screen, const std::vector<HWND>& skip) {
  if (!RectContains(ScreenClientRect(parent), screen) || (parent.style & WS_MINIMIZE) != 0)
    return parent.hwnd;
  for (HWND h : parent.children) {
    Wnd* c = FindWnd(s, h);
    // A hidden, disabled or skipped child is passed through, so the point falls to a sibling below
    // it or to the parent.
    if (c == nullptr || (c->style & WS_VISIBLE) == 0 || (c->style & WS_DISABLED) != 0 ||
        Skipped(skip, h))
      continue;
    if (RectContains(ScreenWindowRect(*c), screen)) return ChildAt(s, *c, screen, skip);
  }
  return parent.hwnd;
}

}  // namespace

// Unlike in ChildAt, a disabled top-level window is still found here. Where no window contains the
// point, the desktop is the answer.
HWND user::WindowAt(UserState& s, POINT pt, const std::vector<HWND>& skip) {
  for (HWND h : FindWnd(s, s.desktop)->children) {
    Wnd* w = FindWnd(s, h);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0 || Skipped(skip, h)) continue;
    if (RectContains(ScreenWindowRect(*w), pt)) return ChildAt(s, *w, pt, skip);
  }
  return s.desktop;
}

HWND WindowFromPoint(POINT pt) {
  UserState* s = State();
  return s != nullptr ? user::WindowAt(*s, pt, {}) : 0;
}

// The point is in the parent's client coordinates. Only direct children are tried, topmost first;
// a point outside the client area gives 0, and one that hits no child gives the parent.
HWND ChildWindowFromPoint(HWND hwndParent, POINT pt) {
  UserState* s = State();
  Wnd* parent = s != nullptr ? FindWnd(*s, hwndParent) : nullptr;
  if (parent == nullptr) return 0;
  RECT client{0, 0, Width(parent->rcClient), Height(parent->rcClient)};
  if (!RectContains(client, pt)) return 0;
  // Hidden and disabled children count here, unlike in WindowFromPoint.
  for (HWND h : parent->children) {
    Wnd* c = FindWnd(*s, h);
    // rcWindow is relative to the same client area as pt, so the two compare without conversion.
    if (c != nullptr && RectContains(c->rcWindow, pt)) return h;
  }
  return hwndParent;
}

}  // namespace win16
