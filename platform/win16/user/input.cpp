// Input: the script's steps become hardware messages for the window under the mouse or with
// the focus; a press activates its window as it is taken; key state as the messages are taken
// and as the input arrives; TranslateMessage.
#include <cstdlib>
#include <vector>

#include "user/userstate.h"

namespace win16 {

using namespace user;

namespace {

constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

WPARAM MouseKeys(const BYTE* keys) {
  WPARAM k = 0;
  if (keys[VK_LBUTTON] & kDown) k |= MK_LBUTTON;
  if (keys[VK_RBUTTON] & kDown) k |= MK_RBUTTON;
  if (keys[VK_MBUTTON] & kDown) k |= MK_MBUTTON;
  if (keys[VK_SHIFT] & kDown) k |= MK_SHIFT;
  if (keys[VK_CONTROL] & kDown) k |= MK_CONTROL;
  return k;
}

bool IsButtonDown(UINT msg) {
  return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN;
}

// The window a mouse message goes to, and where in it the mouse is.
HWND HitWindow(UserState& s, POINT pt, LRESULT* hit) {
  if (s.capture != 0) {
    *hit = HTCLIENT;
    return s.capture;
  }
  // A window that answers HTTRANSPARENT hands the mouse to the window beneath it (a sibling
  // lower in the z-order that holds the point, else its parent), which is asked in turn.
  std::vector<HWND> transparent;
  for (;;) {
    const HWND hwnd = WindowAt(s, pt, transparent);
    if (hwnd == 0 || hwnd == s.desktop) return 0;
    Wnd* w = FindWnd(s, hwnd);
    if (w == nullptr) return 0;
    if ((w->style & WS_DISABLED) != 0) {
      *hit = HTERROR;
      return hwnd;
    }
    *hit = SendMessage(hwnd, WM_NCHITTEST, 0,
                       MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    if (*hit != HTTRANSPARENT) return IsWindow(hwnd) ? hwnd : 0;
    transparent.push_back(hwnd);
  }
}

bool DoubleClick(UserState& s, HWND hwnd, UINT msg, POINT pt) {
  auto& c = s.lastClick;
  DWORD now = s.machine.Ticks();
  INT halfX = static_cast<INT>(GetSystemMetrics(SM_CXDOUBLECLK) / 2),
      halfY = static_cast<INT>(GetSystemMetrics(SM_CYDOUBLECLK) / 2);
  bool dbl = c.valid && c.message == msg && c.hwnd == hwnd && now - c.time <= s.dblClickTime &&
             std::abs(pt.x - c.pt.x) <= halfX && std::abs(pt.y - c.pt.y) <= halfY;
  // The click after a double click starts over.
  c.valid = !dbl;
  c.message = msg;
  c.hwnd = hwnd;
  c.time = now;
  c.pt = pt;
  return dbl;
}

void KeyEvent(UserState& s, BYTE vk, bool down) {
  bool wasDown = (s.asyncKeys[vk] & kDown) != 0;
  if (down) {
    s.asyncKeys[vk] =
        static_cast<BYTE>(kDown | ((s.asyncKeys[vk] & kToggled) ^ (wasDown ? 0 : kToggled)));
  } else {
    s.asyncKeys[vk] = static_cast<BYTE>(s.asyncKeys[vk] & kToggled);
  }
  bool alt = (s.asyncKeys[VK_MENU] & kDown) != 0;
  bool ctrl = (s.asyncKeys[VK_CONTROL] & kDown) != 0;
  HWND target = s.focus;
  bool sys = (alt && !ctrl) || vk == VK_F10 || (vk == VK_MENU && !ctrl);
  if (target == 0) {
    // Without a focus the active window gets the keys, all as system keys.
    target = s.active;
    sys = true;
  }
  if (target == 0) return;
  UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  DWORD scan = MapVirtualKey(vk, 0);
  bool extended =
      (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE || vk == VK_DIVIDE;
  DWORD l = 1u | (scan << 16);
  if (extended) l |= 1u << 24;
  if (alt && !ctrl) l |= 1u << 29;
  if (wasDown || !down) l |= 1u << 30;
  if (!down) l |= 1u << 31;
  PostInput(s, MakeMsg(s, target, msg, vk, static_cast<LPARAM>(l)));
}

void ButtonEvent(UserState& s, input::Button b, bool down, POINT pt) {
  if (s.swapped && b != input::Button::Middle)
    b = b == input::Button::Left ? input::Button::Right : input::Button::Left;
  BYTE vk = b == input::Button::Left    ? VK_LBUTTON
            : b == input::Button::Right ? VK_RBUTTON
                                        : VK_MBUTTON;
  UINT base = b == input::Button::Left    ? WM_LBUTTONDOWN
              : b == input::Button::Right ? WM_RBUTTONDOWN
                                          : WM_MBUTTONDOWN;
  if (down)
    s.asyncKeys[vk] = static_cast<BYTE>(kDown | ((s.asyncKeys[vk] & kToggled) ^ kToggled));
  else
    s.asyncKeys[vk] = static_cast<BYTE>(s.asyncKeys[vk] & kToggled);
  MouseEvent(s, down ? base : static_cast<UINT>(base + 1), pt);
}

// A press over a child is told to its parents, each with the point in its own client
// coordinates, up to one that does not pass such news on.
void ParentNotifyPress(UserState& s, HWND hwnd, UINT msg, POINT screen) {
  Wnd* cur = FindWnd(s, hwnd);
  while (cur != nullptr && (cur->style & WS_CHILD) != 0 &&
         (cur->exStyle & WS_EX_NOPARENTNOTIFY) == 0) {
    HWND parent = cur->parent;
    if (parent == s.desktop || FindWnd(s, parent) == nullptr) break;
    POINT p = screen;
    ScreenToClient(parent, &p);
    SendMessage(parent, WM_PARENTNOTIFY, static_cast<WPARAM>(msg),
                MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    cur = FindWnd(s, parent);
  }
}

// The press a queued mouse message stands for (WM_LBUTTONDOWN, ... also for a double click or a
// press on the frame) and where on the window it came; 0 for other messages.
UINT PressOf(const MSG& m, LRESULT* hit) {
  const bool client = m.message >= WM_LBUTTONDOWN && m.message <= WM_MBUTTONDBLCLK;
  const bool frame = m.message >= WM_NCLBUTTONDOWN && m.message <= WM_NCMBUTTONDBLCLK;
  if (!client && !frame) return 0;
  // Down, up and double click of the left, right and middle buttons follow each other.
  const UINT n = static_cast<UINT>(m.message - (client ? WM_LBUTTONDOWN : WM_NCLBUTTONDOWN));
  if (n % 3 == 1) return 0;
  *hit = client ? HTCLIENT : static_cast<LRESULT>(static_cast<int16_t>(m.wParam));
  return static_cast<UINT>(WM_LBUTTONDOWN + n - n % 3);
}

}  // namespace

namespace user {

void MouseEvent(UserState& s, UINT msg, POINT pt) {
  s.cursorPos = pt;
  LRESULT hit = HTNOWHERE;
  HWND hwnd = HitWindow(s, pt, &hit);
  if (hwnd == 0) return;
  // A press that reaches a window is queued as it is; activation, the pointer shape and the
  // parents' news come when it is taken (PressTaken), after what was queued before it.
  const bool press = IsButtonDown(msg) && hit != HTERROR;
  if (!press && s.capture == 0)
    SendMessage(hwnd, WM_SETCURSOR, hwnd,
                MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(msg)));
  if (hit == HTERROR || !IsWindow(hwnd)) return;
  Wnd* w = FindWnd(s, hwnd);
  if (hit == HTCLIENT) {
    if (press && w->cls != nullptr && (w->cls->style & CS_DBLCLKS) != 0 &&
        DoubleClick(s, hwnd, msg, pt))
      msg = static_cast<UINT>(msg + 2);
    else if (press && (w->cls == nullptr || (w->cls->style & CS_DBLCLKS) == 0))
      s.lastClick.valid = false;
    POINT c = pt;
    ScreenToClient(hwnd, &c);
    PostInput(s, MakeMsg(s, hwnd, msg, MouseKeys(s.asyncKeys),
                         MAKELPARAM(static_cast<WORD>(c.x), static_cast<WORD>(c.y))));
  } else {
    // The frame always tells double clicks apart.
    if (press && DoubleClick(s, hwnd, msg, pt)) msg = static_cast<UINT>(msg + 2);
    PostInput(s, MakeMsg(s, hwnd, static_cast<UINT>(msg - (WM_MOUSEMOVE - WM_NCMOUSEMOVE)),
                         static_cast<WPARAM>(hit),
                         MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))));
  }
  s.mouseWindow = hwnd;
}

bool PressTaken(UserState& s, const MSG& m) {
  LRESULT hit = HTCLIENT;
  const UINT press = PressOf(m, &hit);
  if (press == 0) return true;
  const HWND hwnd = m.hwnd;
  const LPARAM what = MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(press));
  bool eat = false;
  const HWND top = TopLevelOf(hwnd);
  if (top != 0 && top != s.active) {
    const LRESULT r = SendMessage(hwnd, WM_MOUSEACTIVATE, top, what);
    if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) ActivateWindow(top, true);
    eat = r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT;
    if (!IsWindow(hwnd)) return false;
  }
  if (s.capture == 0) SendMessage(hwnd, WM_SETCURSOR, hwnd, what);
  if (eat || !IsWindow(hwnd)) return false;
  if (s.capture == 0) {
    ParentNotifyPress(s, hwnd, press, m.pt);
    if (!IsWindow(hwnd)) return false;
  }
  return true;
}

void FeedStep(UserState& s, const input::Step& step) {
  s.timerWaitStart.reset();  // input came: a wait on timers alone starts over
  POINT pt = ClipCursorPoint(s, POINT{step.x, step.y});
  switch (step.kind) {
    case input::Kind::MouseMove: MouseEvent(s, WM_MOUSEMOVE, pt); break;
    case input::Kind::ButtonDown: ButtonEvent(s, step.button, true, pt); break;
    case input::Kind::ButtonUp: ButtonEvent(s, step.button, false, pt); break;
    case input::Kind::KeyDown: KeyEvent(s, step.vk, true); break;
    case input::Kind::KeyUp: KeyEvent(s, step.vk, false); break;
    case input::Kind::Char: {
      UINT scan = VkKeyScan(step.ch);
      if (scan == 0xFFFF) break;
      BYTE vk = LOBYTE(scan);
      BYTE shift = HIBYTE(scan);
      if (shift & 1) KeyEvent(s, VK_SHIFT, true);
      if (shift & 2) KeyEvent(s, VK_CONTROL, true);
      KeyEvent(s, vk, true);
      KeyEvent(s, vk, false);
      if (shift & 2) KeyEvent(s, VK_CONTROL, false);
      if (shift & 1) KeyEvent(s, VK_SHIFT, false);
      break;
    }
    case input::Kind::Wait: s.machine.Advance(step.ms); break;
  }
}

void KeyStateTaken(UserState& s, const MSG& m) {
  auto set = [&](BYTE vk, bool down) {
    bool was = (s.keys[vk] & kDown) != 0;
    if (down)
      s.keys[vk] = static_cast<BYTE>(kDown | ((s.keys[vk] & kToggled) ^ (was ? 0 : kToggled)));
    else
      s.keys[vk] = static_cast<BYTE>(s.keys[vk] & kToggled);
  };
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: set(static_cast<BYTE>(m.wParam), true); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: set(static_cast<BYTE>(m.wParam), false); break;
    default:
      if (m.message >= WM_MOUSEMOVE && m.message <= WM_MOUSELAST) {
        set(VK_LBUTTON, (m.wParam & MK_LBUTTON) != 0);
        set(VK_RBUTTON, (m.wParam & MK_RBUTTON) != 0);
        set(VK_MBUTTON, (m.wParam & MK_MBUTTON) != 0);
      }
      break;
  }
}

}  // namespace user

BOOL TranslateMessage(const MSG* m) {
  UserState* s = State();
  if (s == nullptr || m == nullptr) return FALSE;
  if (m->message != WM_KEYDOWN && m->message != WM_SYSKEYDOWN) return FALSE;
  DWORD ch = 0;
  UINT scan = static_cast<UINT>((static_cast<DWORD>(m->lParam) >> 16) & 0xFF);
  if (ToAscii(m->wParam, scan, s->keys, &ch, 0) != 1) return FALSE;
  // The character is posted at once, ahead of any later input.
  UINT msg = m->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  Wnd* w = FindWnd(*s, m->hwnd);
  if (w == nullptr) return FALSE;
  Queue& q = QueueOf(*s, w->task);
  MSG c = *m;
  c.message = msg;
  c.wParam = static_cast<WPARAM>(ch & 0xFF);
  q.posted.push_back(c);
  q.changed |= QS_POSTMESSAGE;
  return TRUE;
}

INT GetKeyState(INT vk) {
  UserState* s = State();
  if (s == nullptr || vk < 0 || vk > 0xFF) return 0;
  BYTE b = s->keys[vk];
  // Down is the sign bit of the 16-bit result, toggled its lowest bit.
  return static_cast<INT>(((b & kDown) ? 0x8000 : 0) | (b & kToggled));
}

INT GetAsyncKeyState(INT vk) {
  UserState* s = State();
  if (s == nullptr || vk < 0 || vk > 0xFF) return 0;
  return static_cast<INT>((s->asyncKeys[vk] & kDown) ? 0x8000 : 0);
}

void GetKeyboardState(BYTE* state) {
  UserState* s = State();
  if (s == nullptr || state == nullptr) return;
  for (int i = 0; i < 256; ++i) state[i] = s->keys[i];
}

void SetKeyboardState(BYTE* state) {
  UserState* s = State();
  if (s == nullptr || state == nullptr) return;
  for (int i = 0; i < 256; ++i) s->keys[i] = state[i];
}

namespace input {

Step MouseMove(INT x, INT y) { return Step{Kind::MouseMove, x, y}; }
Step Down(INT x, INT y, Button b) { return Step{Kind::ButtonDown, x, y, b}; }
Step Up(INT x, INT y, Button b) { return Step{Kind::ButtonUp, x, y, b}; }
Step KeyDown(BYTE vk) { return Step{Kind::KeyDown, 0, 0, Button::Left, vk}; }
Step KeyUp(BYTE vk) { return Step{Kind::KeyUp, 0, 0, Button::Left, vk}; }
Step Char(BYTE ch) { return Step{Kind::Char, 0, 0, Button::Left, 0, ch}; }
Step Wait(DWORD ms) { return Step{Kind::Wait, 0, 0, Button::Left, 0, 0, ms}; }

void Script(std::initializer_list<Step> steps) {
  UserState* s = State();
  if (s != nullptr) s->script.insert(s->script.end(), steps.begin(), steps.end());
}

size_t Pending() {
  UserState* s = State();
  return s != nullptr ? s->script.size() : 0;
}

bool FeedNext() {
  UserState* s = State();
  if (s == nullptr || s->script.empty()) return false;
  Step step = s->script.front();
  s->script.pop_front();
  FeedStep(*s, step);
  return true;
}

void SetExhaustedHandler(void (*handler)(const char*)) {
  UserState* s = State();
  if (s != nullptr) s->exhausted = handler;
}

int ExhaustedCount() {
  UserState* s = State();
  return s != nullptr ? s->exhaustedCount : 0;
}

const std::vector<UINT>& Beeps() {
  static const std::vector<UINT> none;
  UserState* s = State();
  return s != nullptr ? s->beeps : none;
}

}  // namespace input

}  // namespace win16
