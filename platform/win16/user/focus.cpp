// Focus, activation and capture. Windows 3.1 keeps one of each for the whole system.
#include "user/userstate.h"

namespace win16 {

using namespace user;

namespace user {

// Makes hwnd the active window, or leaves none active when hwnd is 0. The old window is told
// first, then the tasks if they differ, then the new window. Each SendMessage can run code that
// changes the state again, so handles and s.active are checked anew between steps.
void ActivateWindow(HWND hwnd, bool byMouse) {
  UserState* sp = State();
  if (sp == nullptr) return;
  UserState& s = *sp;
  if (hwnd == s.active) return;
  if (hwnd != 0 && FindWnd(s, hwnd) == nullptr) return;
  // A nonzero hook result refuses the activation while nothing has changed yet. Leaving no window
  // active does not ask the hook.
  if (hwnd != 0 && CallHooks(WH_CBT, HCBT_ACTIVATE, hwnd, byMouse ? TRUE : FALSE) != 0) return;
  HWND old = s.active;
  HTASK oldTask = s.activeTask;
  Wnd* w = FindWnd(s, hwnd);
  HTASK newTask = w != nullptr ? w->task : 0;
  // SWP_NOACTIVATE keeps the move to the top from asking for activation again.
  if (w != nullptr && GetWindow(GetDesktopWindow(), GW_CHILD) != hwnd)
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Set before any message goes out, so that procedures see the new window in GetActiveWindow and
  // the test below can detect a nested change.
  s.active = hwnd;
  if (IsWindow(old)) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(hwnd, IsIconic(old) ? 1 : 0));
  }
  if (s.active != hwnd) return;  // a procedure activated another window meanwhile
  if (newTask != oldTask) {
    s.activeTask = newTask;
    // Every top-level window of both tasks hears of the switch.
    std::vector<HWND> tops = FindWnd(s, s.desktop)->children;
    // The loops walk a copy of the child list and look each handle up again, since a procedure may
    // create or destroy windows. The old task hears FALSE before the new one hears TRUE, each with
    // the other's task in lParam.
    if (oldTask != 0)
      for (HWND h : tops)
        if (Wnd* t = FindWnd(s, h); t != nullptr && t->task == oldTask)
          SendMessage(h, WM_ACTIVATEAPP, FALSE, static_cast<LPARAM>(newTask));
    if (newTask != 0)
      for (HWND h : tops)
        if (Wnd* t = FindWnd(s, h); t != nullptr && t->task == newTask)
          SendMessage(h, WM_ACTIVATEAPP, TRUE, static_cast<LPARAM>(oldTask));
  }
  // The new window may have been destroyed by one of the messages above.
  if (hwnd == 0 || !IsWindow(hwnd)) {
    if (s.focus != 0) SetFocus(0);
    return;
  }
  SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
  SendMessage(hwnd, WM_ACTIVATE, byMouse ? WA_CLICKACTIVE : WA_ACTIVE,
              MAKELPARAM(old, IsIconic(hwnd) ? 1 : 0));
  // Focus outside the new active window is lost (an iconic window keeps none).
  if (s.active == hwnd && s.focus != 0 && s.focus != hwnd && !IsChild(hwnd, s.focus)) SetFocus(0);
}

// Picks the successor of a window that is going away: its owner if usable, else the first usable
// child of the desktop that gone does not own, else 0.
HWND NextToActivate(HWND gone) {
  UserState* s = State();
  if (s == nullptr) return 0;
  auto usable = [&](HWND h) {
    Wnd* w = FindWnd(*s, h);
    return w != nullptr && h != gone && !w->destroying && !w->isIconTitle &&
           (w->style & WS_VISIBLE) != 0 && (w->style & WS_DISABLED) == 0;
  };
  Wnd* g = FindWnd(*s, gone);
  if (g != nullptr && usable(g->owner)) return g->owner;
  for (HWND h : FindWnd(*s, s->desktop)->children)
    if (usable(h) && FindWnd(*s, h)->owner != gone) return h;
  return 0;
}

// The successor is picked before FocusLeaving sends messages, and the focus is moved out before
// the activation changes.
void ActivateOtherWindow(HWND gone) {
  HWND next = NextToActivate(gone);
  FocusLeaving(gone);
  ActivateWindow(next, false);
}

// Does nothing unless the focus is on hwnd or inside it.
void FocusLeaving(HWND hwnd) {
  UserState* s = State();
  if (s == nullptr || s->focus == 0) return;
  if (s->focus != hwnd && !IsChild(hwnd, s->focus)) return;
  Wnd* w = FindWnd(*s, hwnd);
  // Focus goes up to the parent of a child; a top-level window leaves none behind.
  HWND parent = (w != nullptr && (w->style & WS_CHILD) != 0) ? w->parent : 0;
  SetFocus(parent);
}

}  // namespace user

// Returns the window that had the focus, or 0 when the change is refused; 0 also means that no
// window had it.
HWND SetFocus(HWND hwnd) {
  UserState* sp = State();
  if (sp == nullptr) return 0;
  UserState& s = *sp;
  HWND prev = s.focus;
  if (hwnd != 0 && FindWnd(s, hwnd) == nullptr) return 0;
  if (hwnd == prev) return prev;
  // A disabled window takes no keys, nor does anything inside one.
  for (Wnd* w = FindWnd(s, hwnd); w != nullptr && w->hwnd != s.desktop;
       w = (w->style & WS_CHILD) != 0 ? FindWnd(s, w->parent) : nullptr)
    if ((w->style & WS_DISABLED) != 0) return 0;
  // The hook can still refuse here, before any activation or focus change.
  if (CallHooks(WH_CBT, HCBT_SETFOCUS, hwnd, static_cast<LPARAM>(prev)) != 0) return 0;
  if (hwnd != 0) {
    HWND top = TopLevelOf(hwnd);
    if (top != s.active) {
      // The focus has to lie in the active top-level window. ActivateWindow returns nothing, so a
      // refusal shows in s.active.
      ActivateWindow(top, false);
      if (s.active != top) return 0;
      // A procedure may have set the focus during activation: either it is already on hwnd and the
      // work is done, or prev must be read again so that the right window gets WM_KILLFOCUS.
      if (s.focus == hwnd) return prev;
      prev = s.focus;
    }
  }
  // The window losing the focus already sees the new one in GetFocus.
  s.focus = hwnd;
  if (IsWindow(prev)) SendMessage(prev, WM_KILLFOCUS, hwnd, 0);
  // The WM_KILLFOCUS procedure may have moved the focus or destroyed hwnd, and then WM_SETFOCUS is
  // not sent.
  if (hwnd != 0 && s.focus == hwnd && IsWindow(hwnd)) SendMessage(hwnd, WM_SETFOCUS, prev, 0);
  return prev;
}

HWND GetFocus() {
  UserState* s = State();
  return s != nullptr ? s->focus : 0;
}

// Returns the window active before the call, even if ActivateWindow refuses the change.
HWND SetActiveWindow(HWND hwnd) {
  UserState* s = State();
  if (s == nullptr) return 0;
  HWND prev = s->active;
  HWND top = TopLevelOf(hwnd);
  // Passing 0 on would tell ActivateWindow to leave no window active.
  if (top == 0) return 0;
  ActivateWindow(top, false);
  return prev;
}

HWND GetActiveWindow() {
  UserState* s = State();
  return s != nullptr ? s->active : 0;
}

HWND SetCapture(HWND hwnd) {
  UserState* s = State();
  if (s == nullptr) return 0;
  HWND prev = s->capture;
  // A bad handle leaves the current capture in place, while 0 clears it.
  if (hwnd != 0 && !IsWindow(hwnd)) return 0;
  s->capture = hwnd;
  return prev;
}

void ReleaseCapture() {
  UserState* s = State();
  if (s != nullptr) s->capture = 0;
}

HWND GetCapture() {
  UserState* s = State();
  return s != nullptr ? s->capture : 0;
}

}  // namespace win16
