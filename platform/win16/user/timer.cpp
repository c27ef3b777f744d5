// Timers on the machine's clock. A due timer gives one WM_TIMER however many periods passed.
#include <algorithm>

#include "user/userstate.h"

namespace win16 {

using namespace user;

namespace {

bool Due(DWORD now, DWORD due) {
  // Tick counts wrap; a due time up to half the range behind counts as passed.
  return static_cast<int32_t>(now - due) >= 0;
}

}  // namespace

namespace user {

bool FindDueTimer(UserState& s, HTASK task, HWND filter, bool remove, MSG* out) {
  DWORD now = s.machine.Ticks();
  Timer* best = nullptr;
  for (Timer& t : s.timers) {
    if (t.task != task || (filter != 0 && t.hwnd != filter) || !Due(now, t.due)) continue;
    if (best == nullptr || static_cast<int32_t>(t.due - best->due) < 0) best = &t;
  }
  if (best == nullptr) return false;
  *out = MakeMsg(s, best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc));
  if (remove) best->due = now + best->elapse;
  return true;
}

void DropTimers(UserState& s, HWND hwnd) {
  std::erase_if(s.timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

DWORD NextTimerDue(UserState& s, HTASK task, bool* any) {
  *any = false;
  DWORD now = s.machine.Ticks();
  DWORD best = 0;
  for (const Timer& t : s.timers) {
    if (t.task != task) continue;
    if (!*any || static_cast<int32_t>(t.due - best) < 0) best = t.due;
    *any = true;
  }
  return *any && Due(now, best) ? now : best;
}

}  // namespace user

UINT SetTimer(HWND hwnd, UINT id, UINT timeout, TIMERPROC proc) {
  UserState* s = State();
  if (s == nullptr) return 0;
  HTASK task = s->machine.CurrentTask();
  if (hwnd != 0) {
    Wnd* w = FindWnd(*s, hwnd);
    if (w == nullptr) return 0;
    task = w->task;
  }
  UINT elapse = std::max<UINT>(timeout, 1);
  DWORD due = s->machine.Ticks() + elapse;
  if (hwnd != 0) {
    // Setting a window's timer again restarts it with the new period and procedure.
    for (Timer& t : s->timers)
      if (t.hwnd == hwnd && t.id == id) {
        t.elapse = elapse;
        t.proc = proc;
        t.due = due;
        return id != 0 ? id : 1;
      }
  } else {
    // A timer without a window gets an id of its own.
    for (int tries = 0; tries < 0x10000; ++tries) {
      id = s->nextTimerId;
      s->nextTimerId = static_cast<UINT>(s->nextTimerId == 0xFFFF ? 1 : s->nextTimerId + 1);
      bool taken = std::any_of(s->timers.begin(), s->timers.end(),
                               [id](const Timer& t) { return t.hwnd == 0 && t.id == id; });
      if (!taken) break;
    }
  }
  s->timers.push_back(Timer{task, hwnd, id, elapse, proc, due});
  return id != 0 ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  UserState* s = State();
  if (s == nullptr) return FALSE;
  auto it = std::find_if(s->timers.begin(), s->timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == s->timers.end()) return FALSE;
  s->timers.erase(it);
  // A WM_TIMER already taken for it may still be in the queue; Windows removes it too.
  for (auto& [task, q] : s->queues)
    std::erase_if(q.posted, [&](const MSG& m) {
      return m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == id;
    });
  return TRUE;
}

}  // namespace win16
