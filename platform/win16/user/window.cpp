// Windows: creation and destruction, the window tree, texts, window words and longs.
#include <algorithm>
#include <cstring>

#include "kernel/ansitext.h"
#include "user/userstate.h"

namespace win16 {

using namespace user;

namespace user {
// Keeps the table of windows and the links between them: it builds a window step by step, takes it
// down again, and answers questions about the tree, the texts and the stored words. All of it
// works on one UserState, whose map from handle to Wnd owns the windows, while parents, owners and
// children are named by handle. Sent messages and hooks run program code that may destroy the
// window being worked on, so handles are looked up again after many such calls. Creation goes
// through the CBT hook, size limits, WM_NCCREATE, WM_NCCALCSIZE and WM_CREATE before the window
// can show. Destruction sends WM_DESTROY down the tree, then WM_NCDESTROY on the way back up,
// freeing as it goes.
WndClass* FindClass(LPCSTR name, HINSTANCE hInstance);
}

namespace {

// Steps a shared counter by 4 and skips handles still in use, so a freed value comes back only
// after the counter has wrapped. One round from 0x0200 to 0xFF00 holds 16193 handles, fewer than
// the 16384 tries, so a result of 0 means the whole range is taken.
HWND NewHandle(UserState& s) {
  // Handles stay clear of 0, 1 and the HWND_ pseudo handles at the top of the range.
  for (int tries = 0; tries < 0x4000; ++tries) {
    HWND h = s.nextHwnd;
    // 0xFF00 is the last value handed out: 0xFEFC steps to it, and from there the counter returns
    // to 0x0200.
    s.nextHwnd = static_cast<HWND>(s.nextHwnd >= 0xFF00 ? 0x0200 : s.nextHwnd + 4);
    if (s.windows.find(h) == s.windows.end()) return h;
  }
  return 0;
}

// The offset starts over after eight windows. On a 640 by 480 screen with a step of 24, the tenth
// existing top-level window makes n 10, so x is 2 * 24 = 48 and the result is {48, 48, 528, 408}.
RECT DefaultPlace(UserState& s) {
  // Cascade new overlapped windows from the top left, three quarters of the screen big.
  int n = 0;
  // Popups and hidden windows under the desktop count as well, not just overlapped ones.
  for (auto& [h, w] : s.windows)
    if (w->parent == s.desktop) ++n;
  INT step = static_cast<INT>(GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CYCAPTION));
  INT x = static_cast<INT>((n % 8) * step);
  INT cx = static_cast<INT>(s.machine.Config().screenWidth * 3 / 4);
  INT cy = static_cast<INT>(s.machine.Config().screenHeight * 3 / 4);
  return RECT{x, x, static_cast<INT>(x + cx), static_cast<INT>(x + cy)};
}

void ParentNotify(UserState& s, Wnd& w, UINT event) {
  // Each ancestor hears of the child, up to the first that does not tell its own parent; a
  // child that is a popup as well tells nobody.
  HWND child = w.hwnd;
  // A child keeps its control id in hMenu, and that id travels beside the handle.
  WORD id = w.hMenu;
  Wnd* cur = &w;
  // The first round tests the new or dying window itself, later rounds the ancestor that was told
  // last.
  while ((cur->style & (WS_CHILD | WS_POPUP)) == WS_CHILD &&
         (cur->exStyle & WS_EX_NOPARENTNOTIFY) == 0) {
    Wnd* parent = FindWnd(s, cur->parent);
    if (parent == nullptr || parent->hwnd == s.desktop) break;
    // child and id stay those of the original window at each level, so a grandparent learns which
    // descendant is meant and not who passed the news on.
    SendMessage(parent->hwnd, WM_PARENTNOTIFY, static_cast<WPARAM>(event), MAKELPARAM(child, id));
    cur = FindWnd(s, parent->hwnd);
    if (cur == nullptr) break;
  }
}

// Takes the window out of the shared state and then deletes it. It sends no WM_NCDESTROY; that is
// up to FinalDestroy. A handle that is already gone is ignored, so a second call does no harm.
void FreeWindow(UserState& s, HWND hwnd) {
  auto it = s.windows.find(hwnd);
  if (it == s.windows.end()) return;
  // Runs while the handle can still be looked up, before any link is cut.
  WindowFreed(hwnd);
  Wnd& w = *it->second;
  ZOrderUnlink(w);
  if (w.cls != nullptr) w.cls->windows--;
  DropTimers(s, hwnd);
  // Queues of all tasks are searched, since a message left behind would reach a stranger once
  // NewHandle gives the same value out again.
  for (auto& [task, q] : s.queues)
    std::erase_if(q.posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  for (auto& [task, q] : s.queues)
    std::erase_if(q.input, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  if (s.capture == hwnd) s.capture = 0;
  if (s.focus == hwnd) s.focus = 0;
  if (s.active == hwnd) s.active = 0;
  if (s.mouseWindow == hwnd) s.mouseWindow = 0;
  if (s.lastClick.hwnd == hwnd) s.lastClick.valid = false;
  CaretWindowGone(s, hwnd);
  if (w.ownDc != 0) DeleteDC(w.ownDc);
  // The count was lowered above, so 0 means this was the last window of the class, and the DC its
  // windows shared goes too.
  if (w.cls != nullptr && w.cls->windows == 0 && w.cls->classDc != 0) {
    DeleteDC(w.cls->classDc);
    w.cls->classDc = 0;
  }
  // Must stay last: w refers to the object that this erases.
  s.windows.erase(it);
}

// Tells a window before its children, so its WM_DESTROY handler still finds them all in place.
// Nothing is freed here; FinalDestroy does that in a second pass.
void SendDestroy(UserState& s, HWND hwnd) {
  if (FindWnd(s, hwnd) == nullptr) return;
  WindowDestroying(hwnd);
  // WindowDestroying can itself destroy a window, the title of an icon, and so run program code.
  if (FindWnd(s, hwnd) == nullptr) return;
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  Wnd* w = FindWnd(s, hwnd);
  if (w == nullptr) return;
  // A copy, because the handlers may destroy children and so change the list during the loop.
  std::vector<HWND> kids = w->children;
  for (HWND k : kids) SendDestroy(s, k);
}

// Works from the innermost windows outwards, so that a window is freed only after the children it
// had. CreateWindowEx also calls it directly when WM_NCCREATE refuses; in that case no WM_DESTROY
// is sent.
void FinalDestroy(UserState& s, HWND hwnd) {
  Wnd* w = FindWnd(s, hwnd);
  if (w == nullptr) return;
  std::vector<HWND> kids = w->children;
  for (HWND k : kids) FinalDestroy(s, k);
  if (FindWnd(s, hwnd) == nullptr) return;
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  FreeWindow(s, hwnd);
}

}  // namespace

HWND CreateWindow(LPCSTR cls, LPCSTR name, DWORD style, INT x, INT y, INT cx, INT cy, HWND parent,
                  HMENU menu, HINSTANCE inst, void* param) {
  return CreateWindowEx(0, cls, name, style, x, y, cx, cy, parent, menu, inst, param);
}

// Returns 0 on any failure. The window joins the table and the z-order before the first hook or
// message, so its procedure can already use the handle. The local style keeps what was asked for,
// while w.style is what the window has so far; WS_VISIBLE, WS_MINIMIZE and WS_MAXIMIZE are acted
// on only near the end.
HWND CreateWindowEx(DWORD exStyle, LPCSTR clsName, LPCSTR name, DWORD style, INT x, INT y, INT cx,
                    INT cy, HWND hwndParent, HMENU menu, HINSTANCE inst, void* param) {
  UserState* sp = State();
  if (sp == nullptr) return 0;
  UserState& s = *sp;
  WndClass* cls = FindClass(clsName, inst);
  if (cls == nullptr) return 0;
  HWND parent = s.desktop;
  HWND owner = 0;
  if ((style & WS_CHILD) != 0) {
    Wnd* p = FindWnd(s, hwndParent);
    if (p == nullptr) return 0;  // a child needs a parent
    parent = hwndParent;
  } else if (hwndParent != 0) {
    if (FindWnd(s, hwndParent) == nullptr) return 0;
    // A window that is no child stays under the desktop and merely records an owner. If a control
    // is passed, the top-level window around it becomes the owner.
    owner = TopLevelOf(hwndParent);
  }
  // Default position and size apply to overlapped windows; anything else starts at 0.
  bool overlapped = (style & (WS_CHILD | WS_POPUP)) == 0;
  // Only x and cx are tested, and each decides for its partner: with CW_USEDEFAULT in x, a y given
  // by the caller is replaced too, and likewise cy with cx.
  if (x == CW_USEDEFAULT || cx == CW_USEDEFAULT) {
    RECT d = DefaultPlace(s);
    if (x == CW_USEDEFAULT) {
      x = overlapped ? d.left : 0;
      y = overlapped ? d.top : 0;
    }
    if (cx == CW_USEDEFAULT) {
      cx = overlapped ? static_cast<INT>(d.right - d.left) : 0;
      cy = overlapped ? static_cast<INT>(d.bottom - d.top) : 0;
    }
  }
  if (overlapped) style |= WS_CLIPSIBLINGS | WS_CAPTION;  // overlapped windows always have one

  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = inst;
  cs.hMenu = menu;
  // For a popup or overlapped window this field carries the owner, since the desktop as its parent
  // goes without saying.
  cs.hwndParent = (style & WS_CHILD) != 0 ? parent : owner;
  cs.x = x;
  cs.y = y;
  cs.cx = cx;
  cs.cy = cy;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = name;
  cs.lpszClass = clsName;
  cs.dwExStyle = exStyle;

  HWND hwnd = NewHandle(s);
  if (hwnd == 0) return 0;
  auto owned = std::make_unique<Wnd>();
  Wnd& w = *owned;
  w.hwnd = hwnd;
  w.cls = cls;
  w.parent = parent;
  w.owner = owner;
  // Visibility is held back so that the messages below meet a hidden window and the final
  // ShowWindow has a real change to make.
  w.style = style & ~WS_VISIBLE;
  w.exStyle = exStyle;
  w.proc = cls->proc;
  w.hInstance = inst;
  w.hMenu = menu;
  w.task = s.machine.CurrentTask();
  w.extra = ExtraBytes(cls->cbWndExtra);
  // A name can be a resource number (an icon static's), which is no text.
  if (name != nullptr && !IS_INTRESOURCE(name)) w.text = name;
  // Raised before anything can fail, so that the decrement in FreeWindow matches on each way out.
  cls->windows++;
  // w stays valid after the move: the map takes over the pointer, and the Wnd itself does not
  // change its address.
  s.windows.emplace(hwnd, std::move(owned));
  // Children join below their siblings, so that their z-order is the order of creation (the
  // order of a dialog's controls); other windows come to the top.
  ZOrderInsert(w, (style & WS_CHILD) != 0 ? HWND_BOTTOM : HWND_TOP);

  CBT_CREATEWND cbt{&cs, HWND_TOP};
  // A nonzero answer forbids the window. It has received no message yet, so it is freed without
  // WM_NCDESTROY. The hook sees cs itself, and a place or size it writes there is used below.
  if (CallHooks(WH_CBT, HCBT_CREATEWND, hwnd, reinterpret_cast<LPARAM>(&cbt)) != 0) {
    FreeWindow(s, hwnd);
    return 0;
  }

  // Size limits concern windows with a sizing frame and overlapped ones; a plain popup or child
  // keeps the size it asked for.
  if ((style & WS_THICKFRAME) != 0 || (style & (WS_POPUP | WS_CHILD)) == 0) {
    MINMAXINFO info;
    MinMaxInfo(w, &info);
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (FindWnd(s, hwnd) == nullptr) return 0;
    cs.cx = std::min(cs.cx, info.ptMaxTrackSize.x);
    cs.cy = std::min(cs.cy, info.ptMaxTrackSize.y);
    // The lower limit is applied last and wins a conflict: with a maximum of 100 and a minimum of
    // 120, a width of 300 ends as 120.
    if ((style & WS_THICKFRAME) != 0) {
      cs.cx = std::max(cs.cx, info.ptMinTrackSize.x);
      cs.cy = std::max(cs.cy, info.ptMinTrackSize.y);
    }
  }
  cs.cx = std::max<INT>(cs.cx, 0);
  cs.cy = std::max<INT>(cs.cy, 0);
  // Fixed before WM_NCCREATE goes out, so a handler that changes cs there or in WM_CREATE no
  // longer moves the window.
  w.rcWindow = RECT{cs.x, cs.y, static_cast<INT>(cs.x + cs.cx), static_cast<INT>(cs.y + cs.cy)};
  w.rcClient = w.rcWindow;

  // Zero refuses the window, which then hears WM_NCDESTROY but neither WM_DESTROY nor the destroy
  // hook.
  if (SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
    FinalDestroy(s, hwnd);
    return 0;
  }
  Wnd* wp = FindWnd(s, hwnd);
  if (wp == nullptr) return 0;
  RECT client = wp->rcWindow;
  // With FALSE the message carries a single rectangle: the window's goes in and the client's comes
  // out.
  SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
  if ((wp = FindWnd(s, hwnd)) == nullptr) return 0;
  wp->rcClient = client;
  wp->created = true;
  // From here on the program has seen WM_CREATE, so a refusal with -1 goes through the full
  // DestroyWindow.
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return 0;
  }
  if ((wp = FindWnd(s, hwnd)) == nullptr) return 0;
  // Children and popups hear of their size and place now, an overlapped window when it is
  // first shown.
  if (overlapped)
    wp->needSize = true;
  else if (!SendSizeAndPlace(hwnd))
    return 0;
  if ((wp = FindWnd(s, hwnd)) == nullptr) return 0;
  // A window made minimized or maximized takes that place while still hidden; showing it is
  // what WS_VISIBLE asks for, no more.
  const bool minimized = (style & WS_MINIMIZE) != 0;
  if ((style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0) {
    // MinMaximize saves the normal place only for a window with neither bit set, so they are
    // cleared first; otherwise a later restore would have no place to return to.
    wp->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    RECT place;
    if (MinMaximize(hwnd, minimized ? SW_MINIMIZE : SW_SHOWMAXIMIZED,
                    minimized ? WindowState::Minimized : WindowState::Maximized, &place))
      SetWindowPos(hwnd, 0, place.left, place.top, static_cast<INT>(place.right - place.left),
                   static_cast<INT>(place.bottom - place.top),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if ((wp = FindWnd(s, hwnd)) == nullptr) return 0;
  }
  ParentNotify(s, *wp, WM_CREATE);
  if (FindWnd(s, hwnd) == nullptr) return 0;
  // A minimized window is shown without activation. A maximized one needs only SW_SHOW, as it
  // already has its place.
  if ((style & WS_VISIBLE) != 0) ShowWindow(hwnd, minimized ? SW_SHOWMINNOACTIVE : SW_SHOW);
  // Showing sends messages too, and the window may not have outlived them.
  return IsWindow(hwnd) ? hwnd : 0;
}

// Gives TRUE also when the window disappears halfway through, since it is gone as asked. FALSE
// means that nothing was begun: an unknown handle, the desktop, a hook that refused, or a
// destruction already under way.
BOOL DestroyWindow(HWND hwnd) {
  UserState* sp = State();
  if (sp == nullptr) return FALSE;
  UserState& s = *sp;
  Wnd* w = FindWnd(s, hwnd);
  if (w == nullptr || hwnd == s.desktop || w->destroying) return FALSE;
  if (CallHooks(WH_CBT, HCBT_DESTROYWND, hwnd, 0) != 0) return FALSE;
  // Set only after the hook has agreed, so a refused window stays usable. From here a handler that
  // calls DestroyWindow on the same window gets FALSE instead of starting over.
  w->destroying = true;
  if ((w->style & WS_CHILD) != 0) ParentNotify(s, *w, WM_DESTROY);
  if ((w = FindWnd(s, hwnd)) == nullptr) return TRUE;
  if ((w->style & WS_VISIBLE) != 0) {
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    if ((w = FindWnd(s, hwnd)) == nullptr) return TRUE;
  }
  // Windows it owns go first.
  if (IsTopLevel(*w)) {
    // Collected first, because each DestroyWindow erases entries from the map being walked.
    std::vector<HWND> ownedList;
    for (auto& [h, o] : s.windows)
      if (o->owner == hwnd && !o->destroying) ownedList.push_back(h);
    for (HWND h : ownedList) DestroyWindow(h);
  }
  FocusLeaving(hwnd);
  if (s.active == hwnd || (s.active != 0 && TopLevelOf(hwnd) == s.active && IsTopLevel(*w)))
    ActivateOtherWindow(hwnd);
  if (s.capture != 0 && (s.capture == hwnd || IsChild(hwnd, s.capture))) s.capture = 0;
  // Two passes, so that the whole subtree has heard WM_DESTROY before the first window in it is
  // freed.
  SendDestroy(s, hwnd);
  FinalDestroy(s, hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  UserState* s = State();
  return s != nullptr && hwnd != 0 && FindWnd(*s, hwnd) != nullptr ? TRUE : FALSE;
}

// Climbs the parent links, so any depth counts. The climb ends at the first window without
// WS_CHILD; a window is not its own child, and an owned popup is no child of its owner.
BOOL IsChild(HWND hwndParent, HWND hwnd) {
  UserState* s = State();
  if (s == nullptr) return FALSE;
  Wnd* w = FindWnd(*s, hwnd);
  while (w != nullptr && (w->style & WS_CHILD) != 0) {
    if (w->parent == hwndParent) return TRUE;
    w = FindWnd(*s, w->parent);
  }
  return FALSE;
}

HWND GetParent(HWND hwnd) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr) return 0;
  // A child's parent, or a top-level window's owner, as in Win16.
  return (w->style & WS_CHILD) != 0 ? w->parent : w->owner;
}

HWND SetParent(HWND hwndChild, HWND hwndNewParent) {
  UserState* s = State();
  if (s == nullptr) return 0;
  Wnd* w = FindWnd(*s, hwndChild);
  if (w == nullptr || hwndChild == s->desktop) return 0;
  HWND target = hwndNewParent != 0 ? hwndNewParent : s->desktop;
  // Moving a window into itself or its own descendant would close a ring of parents, and the loops
  // that climb the tree would not end.
  if (FindWnd(*s, target) == nullptr || target == hwndChild || IsChild(hwndChild, target)) return 0;
  HWND old = w->parent;
  bool visible = (w->style & WS_VISIBLE) != 0;
  // Hidden during the move and shown again afterwards without activation, so each parent's area is
  // repainted by the usual path.
  if (visible) ShowWindow(hwndChild, SW_HIDE);
  if ((w = FindWnd(*s, hwndChild)) == nullptr) return 0;
  // The unlink needs parent to name the old list, and the insert needs it to name the new one, so
  // these three steps keep their order.
  ZOrderUnlink(*w);
  w->parent = target;
  ZOrderInsert(*w, HWND_TOP);
  if (visible) ShowWindow(hwndChild, SW_SHOWNA);
  return old == s->desktop ? s->desktop : old;
}

// children is ordered from top to bottom, so GW_CHILD gives the topmost child and GW_HWNDNEXT the
// sibling just below. Past either end the answer is 0.
HWND GetWindow(HWND hwnd, UINT rel) {
  UserState* s = State();
  if (s == nullptr) return 0;
  Wnd* w = FindWnd(*s, hwnd);
  if (w == nullptr) return 0;
  if (rel == GW_OWNER) return w->owner;
  if (rel == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  Wnd* parent = FindWnd(*s, w->parent);
  if (parent == nullptr) return 0;
  const auto& list = parent->children;
  auto it = std::find(list.begin(), list.end(), hwnd);
  if (it == list.end()) return 0;
  switch (rel) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 != list.end() ? *(it + 1) : 0;
    case GW_HWNDPREV: return it != list.begin() ? *(it - 1) : 0;
    default: return 0;
  }
}

HWND GetTopWindow(HWND hwnd) {
  UserState* s = State();
  if (s == nullptr) return 0;
  return GetWindow(hwnd != 0 ? hwnd : s->desktop, GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT flag) {
  return flag == GW_HWNDNEXT || flag == GW_HWNDPREV ? GetWindow(hwnd, flag) : 0;
}

HWND GetDesktopWindow() {
  UserState* s = State();
  return s != nullptr ? s->desktop : 0;
}

// Searches top-level windows from the top down and gives the first match. A null class or title
// matches anything; class names compare without regard to case, titles exactly.
HWND FindWindow(LPCSTR clsName, LPCSTR title) {
  UserState* s = State();
  if (s == nullptr) return 0;
  Wnd* desk = FindWnd(*s, s->desktop);
  for (HWND h : desk->children) {
    Wnd* w = FindWnd(*s, h);
    if (clsName != nullptr) {
      // A value that fits in 16 bits is a class atom, not a pointer, and must not be read as a
      // string.
      bool atom = reinterpret_cast<uintptr_t>(clsName) <= 0xFFFF;
      if (atom ? w->cls->atom != static_cast<ATOM>(reinterpret_cast<uintptr_t>(clsName))
               : !AnsiEqualNoCase(w->cls->name, clsName))
        continue;
    }
    if (title != nullptr && w->text != title) continue;
    return h;
  }
  return 0;
}

namespace {

// Enumerations work on a snapshot, so windows made or destroyed by the callback are safe.
BOOL EnumList(const std::vector<HWND>& list, WNDENUMPROC proc, LPARAM lParam, bool deep) {
  for (HWND h : list) {
    // An earlier callback may have destroyed this window after the list was copied.
    if (!IsWindow(h)) continue;
    if (proc(h, lParam) == FALSE) return FALSE;
    if (deep) {
      Wnd* w = FindWnd(h);
      // The children are copied after the callback has run, so those it has just created are
      // visited too. A FALSE from any depth ends the whole walk.
      if (w != nullptr && EnumList(std::vector<HWND>(w->children), proc, lParam, true) == FALSE)
        return FALSE;
    }
  }
  return TRUE;
}

}  // namespace

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  UserState* s = State();
  if (s == nullptr || proc == nullptr) return FALSE;
  std::vector<HWND> list = FindWnd(*s, s->desktop)->children;
  EnumList(list, proc, lParam, false);
  return TRUE;
}

BOOL EnumChildWindows(HWND hwndParent, WNDENUMPROC proc, LPARAM lParam) {
  Wnd* w = FindWnd(hwndParent);
  if (w == nullptr || proc == nullptr) return FALSE;
  std::vector<HWND> list = w->children;
  EnumList(list, proc, lParam, true);
  return TRUE;
}

BOOL EnumTaskWindows(HTASK hTask, WNDENUMPROC proc, LPARAM lParam) {
  UserState* s = State();
  if (s == nullptr || proc == nullptr) return FALSE;
  std::vector<HWND> list;
  // The task filter runs over all windows before the first callback, while the desktop's list
  // cannot change.
  for (HWND h : FindWnd(*s, s->desktop)->children)
    if (FindWnd(*s, h)->task == hTask) list.push_back(h);
  EnumList(list, proc, lParam, false);
  return TRUE;
}

HTASK GetWindowTask(HWND hwnd) {
  Wnd* w = FindWnd(hwnd);
  return w != nullptr ? w->task : 0;
}

INT GetWindowText(HWND hwnd, LPSTR buffer, INT cbMax) {
  if (!IsWindow(hwnd) || buffer == nullptr || cbMax <= 0) return 0;
  // Leaves an empty string for a window procedure that does not fill the buffer. The text comes
  // from that procedure, not straight from w->text.
  buffer[0] = '\0';
  return static_cast<INT>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(cbMax), reinterpret_cast<LPARAM>(buffer)));
}

void SetWindowText(HWND hwnd, LPCSTR text) {
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

INT GetWindowTextLength(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  return static_cast<INT>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

WORD GetWindowWord(HWND hwnd, INT offset) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr) return 0;
  switch (offset) {
    // The same field holds a child's control id and another window's menu handle.
    case GWW_ID: return w->hMenu;
    case GWW_HINSTANCE: return w->hInstance;
    case GWW_HWNDPARENT: return GetParent(hwnd);
    default: {
      WORD v = 0;
      // An offset the extra bytes refuse gives 0, which looks the same as a stored 0.
      return w->extra.GetWord(offset, &v) ? v : 0;
    }
  }
}

WORD SetWindowWord(HWND hwnd, INT offset, WORD value) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr) return 0;
  WORD old = 0;
  switch (offset) {
    case GWW_ID:
      old = w->hMenu;
      w->hMenu = value;
      return old;
    case GWW_HINSTANCE:
      old = w->hInstance;
      w->hInstance = value;
      return old;
    case GWW_HWNDPARENT:
      // Changes the owner of a top-level window; a child's parent changes through SetParent.
      if ((w->style & WS_CHILD) != 0) return 0;
      old = w->owner;
      // As in CreateWindowEx, a control is replaced by the top-level window around it; 0 leaves
      // the window without an owner.
      w->owner = value != 0 ? TopLevelOf(value) : 0;
      return old;
    default: return w->extra.SetWord(offset, value, &old) ? old : 0;
  }
}

intptr_t GetWindowLong(HWND hwnd, INT offset) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr) return 0;
  switch (offset) {
    case GWL_WNDPROC: return reinterpret_cast<intptr_t>(w->proc);
    case GWL_STYLE: return static_cast<intptr_t>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<intptr_t>(static_cast<LONG>(w->exStyle));
    default: {
      intptr_t v = 0;
      return w->extra.GetLong(offset, &v) ? v : 0;
    }
  }
}

intptr_t SetWindowLong(HWND hwnd, INT offset, intptr_t value) {
  Wnd* w = FindWnd(hwnd);
  if (w == nullptr) return 0;
  intptr_t old = 0;
  switch (offset) {
    case GWL_WNDPROC:
      if (value == 0) return 0;  // a window without a procedure could not be called
      old = reinterpret_cast<intptr_t>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWL_STYLE:
      old = static_cast<LONG>(w->style);
      // Only the bits change: no message is sent and nothing is repainted, so setting WS_VISIBLE
      // here is not the same as ShowWindow.
      w->style = static_cast<DWORD>(value);
      return old;
    case GWL_EXSTYLE:
      old = static_cast<LONG>(w->exStyle);
      w->exStyle = static_cast<DWORD>(value);
      return old;
    default: return w->extra.SetLong(offset, value, &old) ? old : 0;
  }
}

// The result tells whether the window was disabled before the call, not whether the call
// succeeded. WM_ENABLE goes out only on a real change.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  UserState* s = State();
  Wnd* w = s != nullptr ? FindWnd(*s, hwnd) : nullptr;
  if (w == nullptr) return FALSE;
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  if (enable != FALSE && wasDisabled) {
    w->style &= ~WS_DISABLED;
    SendMessage(hwnd, WM_ENABLE, TRUE, 0);
  } else if (enable == FALSE && !wasDisabled) {
    // Sent while the window is still enabled, so it can end what it is in the middle of.
    SendMessage(hwnd, WM_CANCELMODE, 0, 0);
    if ((w = FindWnd(*s, hwnd)) == nullptr) return FALSE;
    w->style |= WS_DISABLED;
    // Neither a disabled window nor anything inside it may keep the keyboard.
    if (s->focus != 0 && (s->focus == hwnd || IsChild(hwnd, s->focus))) SetFocus(0);
    SendMessage(hwnd, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Wnd* w = FindWnd(hwnd);
  return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  Wnd* w = FindWnd(hwnd);
  return w != nullptr && ReallyVisible(*w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  Wnd* w = FindWnd(hwnd);
  return w != nullptr && (w->style & WS_MINIMIZE) != 0 ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  Wnd* w = FindWnd(hwnd);
  return w != nullptr && (w->style & WS_MAXIMIZE) != 0 ? TRUE : FALSE;
}

HMENU GetMenu(HWND hwnd) {
  Wnd* w = FindWnd(hwnd);
  // A child's hMenu is its id and must not be passed off as a menu.
  return w != nullptr && (w->style & WS_CHILD) == 0 ? w->hMenu : 0;
}

// Minimizes the window and destroys nothing, whatever the name suggests.
BOOL CloseWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  ShowWindow(hwnd, SW_MINIMIZE);
  return TRUE;
}

BOOL OpenIcon(HWND hwnd) {
  if (!IsIconic(hwnd)) return FALSE;
  ShowWindow(hwnd, SW_SHOWNORMAL);
  return TRUE;
}

}  // namespace win16
