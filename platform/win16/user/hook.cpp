// Hooks: the chains per hook type, newest first; a task's own hooks and system-wide ones.
#include <algorithm>

#include "user/userstate.h"

namespace win16 {

using namespace user;

namespace {

// A hook with task 0 is system-wide and matches whichever task is current; any other matches only
// its own task.
bool Applies(const Hook& h, INT id, HTASK task) {
  return !h.removed && h.id == id && (h.task == 0 || h.task == task);
}

// Runs just the first matching hook at or after start. Older hooks get their turn only if that
// procedure passes the call on, as through CallNextHookEx.
LRESULT CallFrom(UserState& s, size_t start, INT id, INT code, WPARAM wParam, LPARAM lParam) {
  HTASK task = s.machine.CurrentTask();
  for (size_t i = start; i < s.hooks.size(); ++i) {
    if (!Applies(s.hooks[i], id, task)) continue;
    // The procedure may install or remove hooks itself, so the loop ends here and does not index
    // s.hooks again.
    return s.hooks[i].proc(code, wParam, lParam);
  }
  return 0;
}

bool KnownHook(INT id) { return id >= WH_MSGFILTER && id <= WH_MOUSE; }

}  // namespace

namespace user {

bool HookInstalled(INT id) {
  UserState* s = State();
  if (s == nullptr) return false;
  HTASK task = s->machine.CurrentTask();
  return std::any_of(s->hooks.begin(), s->hooks.end(),
                     [&](const Hook& h) { return Applies(h, id, task); });
}

// A result of 0 can mean that no hook applied or that the procedure returned 0.
LRESULT CallHooks(INT id, INT code, WPARAM wParam, LPARAM lParam) {
  UserState* s = State();
  return s != nullptr ? CallFrom(*s, 0, id, code, wParam, lParam) : 0;
}

}  // namespace user

HHOOK SetWindowsHookEx(INT id, HOOKPROC proc, HINSTANCE, HTASK task) {
  UserState* s = State();
  if (s == nullptr || proc == nullptr || !KnownHook(id)) return 0;
  // Task 0 skips this lookup and installs a system-wide hook.
  if (task != 0 && s->machine.FindTask(task) == nullptr) return 0;
  Hook h;
  h.handle = s->nextHook++;
  h.id = id;
  h.proc = proc;
  h.task = task;
  // Inserting at the front keeps the newest first, the order CallFrom's forward walk depends on.
  s->hooks.insert(s->hooks.begin(), h);
  return h.handle;
}

BOOL UnhookWindowsHookEx(HHOOK hhook) {
  UserState* s = State();
  if (s == nullptr) return FALSE;
  auto it = std::find_if(s->hooks.begin(), s->hooks.end(),
                         [hhook](const Hook& h) { return h.handle == hhook; });
  if (it == s->hooks.end()) return FALSE;
  s->hooks.erase(it);
  return TRUE;
}

// Finds the caller's place by its handle and searches on from there: a hook at index 0 resumes at
// index 1. A handle no longer in the list ends the chain with 0.
LRESULT CallNextHookEx(HHOOK hhook, INT code, WPARAM wParam, LPARAM lParam) {
  UserState* s = State();
  if (s == nullptr) return 0;
  for (size_t i = 0; i < s->hooks.size(); ++i)
    if (s->hooks[i].handle == hhook)
      return CallFrom(*s, i + 1, s->hooks[i].id, code, wParam, lParam);
  return 0;
}

HOOKPROC SetWindowsHook(INT id, HOOKPROC proc) {
  UserState* s = State();
  if (s == nullptr) return nullptr;
  if (SetWindowsHookEx(id, proc, 0, s->machine.CurrentTask()) == 0) return nullptr;
  // The old form hands back the next procedure of the chain, for DefHookProc.
  HTASK task = s->machine.CurrentTask();
  // Index 0 is the hook just inserted, so the search for its successor starts at 1.
  for (size_t i = 1; i < s->hooks.size(); ++i)
    if (Applies(s->hooks[i], id, task)) return s->hooks[i].proc;
  return nullptr;
}

BOOL UnhookWindowsHook(INT id, HOOKPROC proc) {
  UserState* s = State();
  if (s == nullptr) return FALSE;
  // If the same procedure was installed twice for this id, the newer entry is found first and one
  // call removes one entry.
  auto it = std::find_if(s->hooks.begin(), s->hooks.end(),
                         [&](const Hook& h) { return h.id == id && h.proc == proc; });
  if (it == s->hooks.end()) return FALSE;
  s->hooks.erase(it);
  return TRUE;
}

LRESULT DefHookProc(INT code, WPARAM wParam, LPARAM lParam, HOOKPROC* next) {
  if (next == nullptr || *next == nullptr) return 0;
  return (*next)(code, wParam, lParam);
}

BOOL CallMsgFilter(MSG* m, INT code) {
  if (m == nullptr) return FALSE;
  // System filters go first; a nonzero answer keeps the message from the WH_MSGFILTER hooks.
  if (CallHooks(WH_SYSMSGFILTER, code, 0, reinterpret_cast<LPARAM>(m)) != 0) return TRUE;
  return CallHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(m)) != 0 ? TRUE : FALSE;
}

}  // namespace win16
