// The pointer: its shape, its show count, its position and its clipping rectangle.
#include <algorithm>

#include "user/userstate.h"

namespace win16 {

using namespace user;

namespace {

// Keeps the pointer's state in the UserState that State() returns and answers the calls that read
// or change it. The API functions fetch that state first and, without one, return 0 or FALSE or do
// nothing. New positions pass through Clipped, which holds them inside the clip rectangle while
// clipped is set and inside the screen otherwise. SetCursorPos hands the result on as a mouse
// move, while ClipCursor stores it directly.
POINT Clipped(const UserState& s, POINT p) {
  RECT r = s.clipped ? s.clip
                     : RECT{0, 0, s.machine.Config().screenWidth, s.machine.Config().screenHeight};
  // Right and bottom are exclusive: on a screen 640 wide x ends at 639. The inner max keeps the
  // upper bound from falling below the lower, which std::clamp requires.
  p.x = std::clamp<INT>(p.x, r.left,
                        static_cast<INT>(std::max<INT>(r.left, static_cast<INT>(r.right - 1))));
  p.y = std::clamp<INT>(p.y, r.top,
                        static_cast<INT>(std::max<INT>(r.top, static_cast<INT>(r.bottom - 1))));
  return p;
}

}  // namespace

namespace user {
POINT ClipCursorPoint(const UserState& s, POINT p) { return Clipped(s, p); }
}  // namespace user

HCURSOR SetCursor(HCURSOR cursor) {
  UserState* s = State();
  if (s == nullptr) return 0;
  HCURSOR old = s->cursor;
  s->cursor = cursor;
  return old;
}

HCURSOR GetCursor() {
  UserState* s = State();
  return s != nullptr ? s->cursor : 0;
}

INT ShowCursor(BOOL show) {
  UserState* s = State();
  if (s == nullptr) return 0;
  // The count has no limits here: from 0, two calls with FALSE give -1 and then -2.
  s->cursorCount = static_cast<INT>(s->cursorCount + (show ? 1 : -1));
  return s->cursorCount;
}

void GetCursorPos(POINT* p) {
  UserState* s = State();
  if (s != nullptr && p != nullptr) *p = s->cursorPos;
}

void SetCursorPos(INT x, INT y) {
  UserState* s = State();
  if (s == nullptr) return;
  // Moving the pointer is a move of the mouse, seen by the window under it.
  MouseEvent(*s, WM_MOUSEMOVE, Clipped(*s, POINT{x, y}));
}

void ClipCursor(const RECT* r) {
  UserState* s = State();
  if (s == nullptr) return;
  RECT screen{0, 0, s->machine.Config().screenWidth, s->machine.Config().screenHeight};
  if (r == nullptr) {
    s->clipped = false;
  } else {
    s->clip = RectIntersect(*r, screen);
    // A rectangle wholly off the screen leaves an empty intersection, so the whole screen applies
    // again.
    s->clipped = !RectEmpty(s->clip);
  }
  // The pointer is pulled into the new area at once, without a mouse message.
  s->cursorPos = Clipped(*s, s->cursorPos);
}

void GetClipCursor(RECT* r) {
  UserState* s = State();
  if (s == nullptr || r == nullptr) return;
  *r = s->clipped ? s->clip
                  : RECT{0, 0, s->machine.Config().screenWidth, s->machine.Config().screenHeight};
}

UINT GetDoubleClickTime() {
  UserState* s = State();
  return s != nullptr ? s->dblClickTime : 0;
}

void SetDoubleClickTime(UINT ms) {
  UserState* s = State();
  if (s != nullptr) s->dblClickTime = ms != 0 ? ms : 500;  // 0 restores the default
}

BOOL SwapMouseButton(BOOL swap) {
  UserState* s = State();
  if (s == nullptr) return FALSE;
  BOOL old = s->swapped ? TRUE : FALSE;
  s->swapped = swap != FALSE;
  return old;
}

// Sounds are recorded, not played.
void MessageBeep(UINT alert) {
  UserState* s = State();
  if (s == nullptr) return;
  s->beeps.push_back(alert);
  s->machine.RecordSound({SoundRecord::Source::Beep, alert, {}, {}, s->machine.Ticks(), 0});
}

}  // namespace win16
