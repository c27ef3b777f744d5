// Sending and dispatching messages, registered messages.
#include "kernel/ansitext.h"
#include "user/userstate.h"

namespace win16 {

using namespace user;

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  UserState* s = State();
  if (s == nullptr) return 0;
  if (hwnd == HWND_BROADCAST) {
    std::vector<HWND> list = FindWnd(*s, s->desktop)->children;
    for (HWND h : list)
      if (Wnd* w = FindWnd(*s, h)) CallProc(*w, msg, wParam, lParam);
    return 0;
  }
  Wnd* w = FindWnd(*s, hwnd);
  if (w == nullptr) return 0;
  s->sendDepth++;
  LRESULT r = CallProc(*w, msg, wParam, lParam);
  s->sendDepth--;
  return r;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (proc == nullptr) return 0;
  return proc(hwnd, msg, wParam, lParam);
}

LRESULT DispatchMessage(const MSG* m) {
  UserState* s = State();
  if (s == nullptr || m == nullptr) return 0;
  // A timer with a procedure calls it instead of the window, with the time of the call.
  if (m->message == WM_TIMER && m->lParam != 0) {
    auto proc = reinterpret_cast<TIMERPROC>(m->lParam);
    proc(m->hwnd, WM_TIMER, m->wParam, s->machine.Ticks());
    return 0;
  }
  Wnd* w = FindWnd(*s, m->hwnd);
  if (w == nullptr) return 0;
  return CallProc(*w, m->message, m->wParam, m->lParam);
}

BOOL InSendMessage() {
  UserState* s = State();
  if (s == nullptr) return FALSE;
  return QueueOf(*s, s->machine.CurrentTask()).sentFromOtherTask > 0 ? TRUE : FALSE;
}

// Sends between simulated tasks are synchronous, so the sender already waits for the result
// the procedure returns; an early reply has nothing left to release.
void ReplyMessage(LRESULT) {}

UINT RegisterWindowMessage(LPCSTR name) {
  UserState* s = State();
  if (s == nullptr || name == nullptr || name[0] == '\0') return 0;
  std::string key = AnsiUpperCopy(name);
  auto it = s->registered.find(key);
  if (it != s->registered.end()) return it->second;
  if (s->nextRegistered == 0) return 0;  // all of 0xC000..0xFFFF are taken
  UINT id = s->nextRegistered;
  s->nextRegistered = static_cast<UINT>(id == 0xFFFF ? 0 : id + 1);
  s->registered.emplace(key, id);
  return id;
}

}  // namespace win16
