// The other tasks while one yields: a task that waits in its message loop handles what is
// queued for it, in its own context, until no waiting task has anything left.
#include <algorithm>
#include <set>

#include "kernel/yield.h"
#include "user/taskloop.h"

namespace win16 {

using namespace user;

namespace {

struct TaskLoops : MachineState {
  explicit TaskLoops(Machine&) {}
  void OnTaskEnded(HTASK hTask) override { looping.erase(hTask); }
  std::set<HTASK> looping;      // tasks standing in their message loop
  std::vector<HTASK> yielding;  // tasks that wait for the others, innermost last
};

TaskLoops* Loops() {
  Machine* m = Machine::Current();
  return m != nullptr ? &m->State<TaskLoops>() : nullptr;
}

// One pass of a task's message loop over what is queued now; true when it handled anything.
bool RunQueued(UserState& s, TaskLoops& loops, HTASK task) {
  HTASK caller = s.machine.CurrentTask();
  s.machine.SwitchTask(task);
  bool any = false;
  MSG m;
  for (int n = 0; n < 10000 && TakeMessage(s, &m, 0, 0, 0, true); ++n) {
    any = true;
    if (m.message == WM_QUIT) {
      loops.looping.erase(task);  // the loop has ended
      break;
    }
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  s.machine.SwitchTask(caller);
  return any;
}

void YieldNow() {
  if (UserState* s = State()) RunOtherTasks(*s);
}

[[maybe_unused]] const bool kYieldInstalled = (kernel::SetYieldHandler(&YieldNow), true);

}  // namespace

namespace user {

bool RunOtherTasks(UserState& s) {
  TaskLoops* loops = Loops();
  if (loops == nullptr || loops->looping.empty()) return false;
  HTASK self = s.machine.CurrentTask();
  loops->yielding.push_back(self);
  bool ranAny = false;
  // Rounds until none of the waiting tasks has anything; a task that is itself waiting for
  // others (further out) is not in its loop and is left alone.
  for (int round = 0; round < 1000; ++round) {
    bool ran = false;
    std::vector<HTASK> tasks(loops->looping.begin(), loops->looping.end());
    for (HTASK t : tasks) {
      if (std::find(loops->yielding.begin(), loops->yielding.end(), t) != loops->yielding.end())
        continue;
      if (s.machine.FindTask(t) == nullptr || !loops->looping.contains(t)) continue;
      ran = RunQueued(s, *loops, t) || ran;
    }
    ranAny = ranAny || ran;
    if (!ran) break;
  }
  if ((loops = Loops()) != nullptr) loops->yielding.pop_back();
  return ranAny;
}

}  // namespace user

void SetTaskMessageLoop(HTASK hTask, BOOL on) {
  Machine* m = Machine::Current();
  TaskLoops* loops = Loops();
  if (m == nullptr || loops == nullptr || m->FindTask(hTask) == nullptr) return;
  if (on)
    loops->looping.insert(hTask);
  else
    loops->looping.erase(hTask);
}

}  // namespace win16
