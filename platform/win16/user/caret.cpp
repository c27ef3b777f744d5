// The caret: one for the system, owned by one window, shown when its hide count reaches 0.
#include "user/userstate.h"

namespace win16 {

using namespace user;

namespace user {

namespace {

// The caret inverts its rectangle; inverting again takes it away.
void Invert(UserState& s) {
  Wnd* w = FindWnd(s, s.caret.hwnd);
  if (w == nullptr) return;
  HDC hdc = GetDC(s.caret.hwnd);
  PatBlt(hdc, s.caret.pos.x, s.caret.pos.y, s.caret.width, s.caret.height, DSTINVERT);
  ReleaseDC(s.caret.hwnd, hdc);
  s.caret.drawn = !s.caret.drawn;
}

void TakeOff(UserState& s) {
  if (s.caret.drawn) Invert(s);
}

}  // namespace

void CaretRefresh(UserState& s) {
  if (CaretOn(s) != s.caret.drawn) Invert(s);
}

void CaretWindowGone(UserState& s, HWND hwnd) {
  if (s.caret.hwnd != hwnd) return;
  TakeOff(s);
  s.caret = Caret{0, 0, 0, 0, POINT{}, 1, s.caret.blink, false};
}

// Whether the caret shows on the screen now: it blinks on the machine's clock.
bool CaretOn(UserState& s) {
  if (s.caret.hwnd == 0 || s.caret.hidden > 0) return false;
  if (s.caret.blink == 0) return true;
  return (s.machine.Ticks() / s.caret.blink) % 2 == 0;
}

}  // namespace user

void CreateCaret(HWND hwnd, HBITMAP bitmap, INT width, INT height) {
  UserState* s = State();
  if (s == nullptr || !IsWindow(hwnd)) return;
  CaretWindowGone(*s, s->caret.hwnd);
  UINT blink = s->caret.blink;
  s->caret = Caret{};
  s->caret.blink = blink;
  s->caret.hwnd = hwnd;
  s->caret.bitmap = bitmap;
  // A width or height of 0 is the width or height of a window border.
  s->caret.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
  s->caret.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
  s->caret.hidden = 1;
}

void DestroyCaret() {
  UserState* s = State();
  if (s != nullptr) CaretWindowGone(*s, s->caret.hwnd);
}

void SetCaretPos(INT x, INT y) {
  UserState* s = State();
  if (s == nullptr || s->caret.hwnd == 0) return;
  TakeOff(*s);
  s->caret.pos = POINT{x, y};
  CaretRefresh(*s);
}

void GetCaretPos(POINT* p) {
  UserState* s = State();
  if (s != nullptr && p != nullptr) *p = s->caret.pos;
}

void ShowCaret(HWND hwnd) {
  UserState* s = State();
  if (s == nullptr || s->caret.hwnd == 0 || (hwnd != 0 && hwnd != s->caret.hwnd)) return;
  if (s->caret.hidden > 0) s->caret.hidden--;
  CaretRefresh(*s);
}

void HideCaret(HWND hwnd) {
  UserState* s = State();
  if (s == nullptr || s->caret.hwnd == 0 || (hwnd != 0 && hwnd != s->caret.hwnd)) return;
  s->caret.hidden++;
  CaretRefresh(*s);
}

CaretView GetCaretView() {
  UserState* s = State();
  if (s == nullptr || s->caret.hwnd == 0) return CaretView{};
  return CaretView{s->caret.hwnd,   s->caret.bitmap, s->caret.width,
                   s->caret.height, s->caret.pos,    s->caret.hidden == 0};
}

void SetCaretBlinkTime(UINT ms) {
  UserState* s = State();
  if (s == nullptr) return;
  s->caret.blink = ms;
  CaretRefresh(*s);
}

UINT GetCaretBlinkTime() {
  UserState* s = State();
  return s != nullptr ? s->caret.blink : 0;
}

}  // namespace win16
