// The message queues of the tasks: posting, and taking messages in the order of Windows 3.1
// (posted, input, quit, paint, timer).
#include <chrono>
#include <thread>

#include "user/taskloop.h"
#include "user/userstate.h"

namespace win16 {

using namespace user;

namespace {

bool InRange(UINT msg, UINT first, UINT last) {
  if (first == 0 && last == 0) return true;
  return msg >= first && msg <= last;
}

bool ForWindow(const MSG& m, HWND filter) { return filter == 0 || m.hwnd == filter; }

UINT QueueBit(UINT msg) {
  if (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) return QS_KEY;
  if (msg == WM_MOUSEMOVE || msg == WM_NCMOUSEMOVE) return QS_MOUSEMOVE;
  return QS_MOUSEBUTTON;
}

bool Post(UserState& s, HTASK task, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (s.machine.FindTask(task) == nullptr) return false;
  Queue& q = QueueOf(s, task);
  q.posted.push_back(MakeMsg(s, hwnd, msg, wParam, lParam));
  q.changed |= QS_POSTMESSAGE;
  return true;
}

bool IsKeyMessage(UINT msg) { return msg >= WM_KEYFIRST && msg <= WM_KEYLAST; }

enum class Taken { None, Got, Lost };

// The first input message that passes the filter. A press is handled as it is taken, after
// the messages posted before it (activation by the click may post more, which come after it).
Taken TakeInput(UserState& s, MSG* out, HWND filter, UINT first, UINT last, bool remove) {
  Queue& q = QueueOf(s, s.machine.CurrentTask());
  for (auto it = q.input.begin(); it != q.input.end();) {
    if (!ForWindow(*it, filter) || !InRange(it->message, first, last)) {
      ++it;
      continue;
    }
    MSG m = *it;
    if (remove) {
      it = q.input.erase(it);
      KeyStateTaken(s, m);
      // The keyboard hook sees each key as it is taken, and may throw it away.
      if (IsKeyMessage(m.message) && m.message != WM_CHAR && m.message != WM_SYSCHAR &&
          CallHooks(WH_KEYBOARD, HC_ACTION, m.wParam, m.lParam) != 0)
        continue;
      // The press sends messages that may change the queue: nothing here is looked at again.
      if (!PressTaken(s, m)) return Taken::Lost;
    }
    *out = m;
    return Taken::Got;
  }
  return Taken::None;
}

// One attempt to take a message, without taking new input from the script.
bool Take(UserState& s, MSG* out, HWND filter, UINT first, UINT last, bool remove) {
  HTASK task = s.machine.CurrentTask();
  for (;;) {
    Queue& q = QueueOf(s, task);
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
      if (!ForWindow(*it, filter) || !InRange(it->message, first, last)) continue;
      *out = *it;
      if (remove) q.posted.erase(it);
      return true;
    }
    const Taken input = TakeInput(s, out, filter, first, last, remove);
    if (input == Taken::Got) return true;
    // A press eaten as it was taken: the queue is looked at anew, what was posted meanwhile
    // first.
    if (input == Taken::Lost) continue;
    if (q.quit && InRange(WM_QUIT, first, last)) {
      MSG m = MakeMsg(s, 0, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
      if (remove) q.quit = false;
      *out = m;
      return true;
    }
    HWND paint = 0;
    if (InRange(WM_PAINT, first, last) && FindPaintWindow(s, task, filter, &paint)) {
      *out = MakeMsg(s, paint, PaintMessageOf(*FindWnd(s, paint)), 0, 0);
      return true;
    }
    if (InRange(WM_TIMER, first, last) && FindDueTimer(s, task, filter, remove, out)) return true;
    return false;
  }
}

bool TakeAndHook(UserState& s, MSG* out, HWND filter, UINT first, UINT last, bool remove) {
  CaretRefresh(s);     // the caret blinks while the program takes its messages
  s.machine.RunDue();  // what became due on the real clock (a sound that ended) happens now
  if (!Take(s, out, filter, first, last, remove)) return false;
  Queue& q = QueueOf(s, s.machine.CurrentTask());
  q.changed = 0;
  q.last = *out;
  CallHooks(WH_GETMESSAGE, HC_ACTION, 0, reinterpret_cast<LPARAM>(out));
  return true;
}

}  // namespace

namespace user {

bool TakeMessage(UserState& s, MSG* out, HWND filter, UINT first, UINT last, bool remove) {
  return TakeAndHook(s, out, filter, first, last, remove);
}

// Posted by the input side: a hardware message for a window's task.
void PostInput(UserState& s, const MSG& m) {
  Wnd* w = FindWnd(s, m.hwnd);
  if (w == nullptr) return;
  Queue& q = QueueOf(s, w->task);
  // Moves of the mouse melt into one while nobody takes them.
  if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE) {
    if (!q.input.empty() && q.input.back().message == m.message && q.input.back().hwnd == m.hwnd) {
      q.input.back() = m;
      // Still a move the task has not seen.
      q.changed |= QueueBit(m.message);
      return;
    }
  }
  q.input.push_back(m);
  q.changed |= QueueBit(m.message);
}

bool NeedInput(UserState& s, const char* where) {
  if (s.script.empty()) {
    s.exhaustedCount++;
    if (s.exhausted != nullptr) s.exhausted(where);
    // A handler may have handed over the next steps of its script: the loop goes on with them.
    if (s.script.empty()) return false;
  }
  input::Step step = s.script.front();
  s.script.pop_front();
  FeedStep(s, step);
  return true;
}

}  // namespace user

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  UserState* s = State();
  if (s == nullptr) return FALSE;
  if (hwnd == HWND_BROADCAST) {
    for (HWND h : FindWnd(*s, s->desktop)->children)
      Post(*s, FindWnd(*s, h)->task, h, msg, wParam, lParam);
    return TRUE;
  }
  if (hwnd == 0) return Post(*s, s->machine.CurrentTask(), 0, msg, wParam, lParam) ? TRUE : FALSE;
  Wnd* w = FindWnd(*s, hwnd);
  if (w == nullptr) return FALSE;
  return Post(*s, w->task, hwnd, msg, wParam, lParam) ? TRUE : FALSE;
}

BOOL PostAppMessage(HTASK task, UINT msg, WPARAM wParam, LPARAM lParam) {
  UserState* s = State();
  return s != nullptr && Post(*s, task, 0, msg, wParam, lParam) ? TRUE : FALSE;
}

void PostQuitMessage(INT code) {
  UserState* s = State();
  if (s == nullptr) return;
  Queue& q = QueueOf(*s, s->machine.CurrentTask());
  q.quit = true;
  q.quitCode = code;
}

BOOL PeekMessage(MSG* m, HWND hwnd, UINT first, UINT last, UINT flags) {
  UserState* s = State();
  if (s == nullptr || m == nullptr) return FALSE;
  bool remove = (flags & PM_REMOVE) != 0;
  // Input that is due arrives while the program looks; an empty script just means no message.
  for (;;) {
    if (TakeAndHook(*s, m, hwnd, first, last, remove)) return TRUE;
    // Finding nothing, the task yields unless told not to; the others may post to it.
    if ((flags & PM_NOYIELD) == 0 && RunOtherTasks(*s)) continue;
    if (s->script.empty()) return FALSE;
    input::Step step = s->script.front();
    s->script.pop_front();
    FeedStep(*s, step);
  }
}

BOOL GetMessage(MSG* m, HWND hwnd, UINT first, UINT last) {
  UserState* s = State();
  if (s == nullptr || m == nullptr) return FALSE;
  for (;;) {
    if (TakeAndHook(*s, m, hwnd, first, last, true)) return m->message != WM_QUIT ? TRUE : FALSE;
    if (RunOtherTasks(*s)) continue;
    if (!s->script.empty()) {
      NeedInput(*s, "GetMessage");
      continue;
    }
    bool any = false;
    DWORD due = NextTimerDue(*s, s->machine.CurrentTask(), &any);
    if (any && s->machine.Config().realClock) {
      DWORD now = s->machine.Ticks();
      if (due > now) std::this_thread::sleep_for(std::chrono::milliseconds(due - now));
      continue;
    }
    // Nothing can come any more (unless the script's handler hands over more): end the loop
    // as if the program were told to quit.
    if (NeedInput(*s, "GetMessage")) continue;
    *m = MSG{};
    m->message = WM_QUIT;
    return FALSE;
  }
}

void WaitMessage() {
  UserState* s = State();
  if (s == nullptr) return;
  // Only a message that came since the task last looked at its queue ends the wait; those it
  // has seen and left there do not.
  auto arrived = [&] { return QueueOf(*s, s->machine.CurrentTask()).changed != 0; };
  if (arrived()) return;
  if (RunOtherTasks(*s) && arrived()) return;
  NeedInput(*s, "WaitMessage");
}

DWORD GetMessagePos() {
  UserState* s = State();
  if (s == nullptr) return 0;
  const MSG& m = QueueOf(*s, s->machine.CurrentTask()).last;
  return MAKELONG(static_cast<WORD>(m.pt.x), static_cast<WORD>(m.pt.y));
}

LONG GetMessageTime() {
  UserState* s = State();
  if (s == nullptr) return 0;
  return static_cast<LONG>(QueueOf(*s, s->machine.CurrentTask()).last.time);
}

DWORD GetQueueStatus(UINT flags) {
  UserState* s = State();
  if (s == nullptr) return 0;
  HTASK task = s->machine.CurrentTask();
  Queue& q = QueueOf(*s, task);
  UINT now = 0;
  if (!q.posted.empty() || q.quit) now |= QS_POSTMESSAGE;
  for (const MSG& m : q.input) now |= QueueBit(m.message);
  HWND paint = 0;
  if (FindPaintWindow(*s, task, 0, &paint)) now |= QS_PAINT;
  MSG t;
  if (FindDueTimer(*s, task, 0, false, &t)) now |= QS_TIMER;
  UINT added = q.changed & now;
  q.changed = 0;
  return MAKELONG(static_cast<WORD>(added & flags), static_cast<WORD>(now & flags));
}

BOOL GetInputState() {
  UserState* s = State();
  if (s == nullptr) return FALSE;
  for (const MSG& m : QueueOf(*s, s->machine.CurrentTask()).input)
    if (m.message != WM_MOUSEMOVE && m.message != WM_NCMOUSEMOVE) return TRUE;
  return FALSE;
}

}  // namespace win16
