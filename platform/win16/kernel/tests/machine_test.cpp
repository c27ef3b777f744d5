/*
 * Checks the life of the machine object itself: which one is current, its clock, its scheduled
 * work, the state attached to it and its tasks. The machines are local variables, so the end of a
 * block ends them and the checks after it see what they leave behind. The clock is virtual and
 * moves only through Advance, so the ticks in the expected results are exact.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "win16.h"

namespace {

using win16::Machine;

// The count is static, so it can still be read after the machine has destroyed the object.
struct CountingState : win16::MachineState {
  explicit CountingState(Machine&) { ++alive; }
  ~CountingState() override { --alive; }
  static inline int alive = 0;
};

TEST(Machine, NewestAliveIsCurrentAndRootIsRemoved) {
  std::filesystem::path root;
  {
    Machine outer;
    EXPECT_EQ(Machine::Current(), &outer);
    {
      Machine inner;
      EXPECT_EQ(Machine::Current(), &inner);
      // The path is copied out because the inner machine is gone when its removal is checked.
      root = inner.Root();
      EXPECT_TRUE(std::filesystem::is_directory(root / "c" / "WINDOWS"));
    }
    EXPECT_EQ(Machine::Current(), &outer);
    EXPECT_FALSE(std::filesystem::exists(root));
  }
  EXPECT_EQ(Machine::Current(), nullptr);
}

TEST(Machine, VirtualClockMovesOnlyWhenAdvancedAndWraps) {
  Machine m;
  EXPECT_EQ(m.Ticks(), 0u);
  m.Advance(250);
  EXPECT_EQ(m.Ticks(), 250u);
  // The clock has 32 bits: 250 plus 0xFFFFFFFF wraps around to 249.
  m.Advance(0xFFFFFFFFu);
  EXPECT_EQ(m.Ticks(), 249u);
}

TEST(Machine, ScheduledWorkRunsAtItsOwnTickInOrder) {
  Machine m;
  std::vector<std::pair<int, win16::DWORD>> ran;
  // Makes a piece of work that notes its number and the clock at the moment it runs, not at the
  // moment it was scheduled.
  auto note = [&](int what) { return [&ran, &m, what] { ran.emplace_back(what, m.Ticks()); }; };
  m.Schedule(300, note(3));
  m.Schedule(100, note(1));
  int cancelled = m.Schedule(200, note(2));
  m.Schedule(100, [&] {
    ran.emplace_back(4, m.Ticks());
    m.Schedule(150, note(5));  // work may schedule more on the way
  });
  m.Unschedule(cancelled);
  m.Advance(250);
  // Two entries at tick 100 run in the order they were scheduled. Number 5 was added while the
  // clock was on its way to 250 and still runs at 150; number 3 waits for 300.
  EXPECT_EQ(ran, (std::vector<std::pair<int, win16::DWORD>>{{1, 100}, {4, 100}, {5, 150}}));
  EXPECT_EQ(m.Ticks(), 250u);
  ran.clear();
  m.RunDue();  // nothing is due before its tick
  EXPECT_TRUE(ran.empty());
  m.Schedule(10, note(6));  // a tick already passed is due at once
  m.RunDue();
  m.Advance(100);
  // Work for tick 10 is noted at 250 because the clock does not go back. The advance to 350 then
  // stops at 300 for number 3.
  EXPECT_EQ(ran, (std::vector<std::pair<int, win16::DWORD>>{{6, 250}, {3, 300}}));
}

TEST(Machine, FamilyStateIsMadeOnceAndEndsWithTheMachine) {
  {
    Machine m;
    CountingState& a = m.State<CountingState>();
    EXPECT_EQ(&a, &m.State<CountingState>());
    EXPECT_EQ(CountingState::alive, 1);
  }
  EXPECT_EQ(CountingState::alive, 0);
}

TEST(Machine, TasksHaveTheirOwnHandlesAndSwitch) {
  Machine m;
  win16::HTASK first = m.CurrentTask();
  ASSERT_NE(first, 0);
  win16::HTASK second = m.StartTask("SECOND");
  EXPECT_NE(second, first);
  EXPECT_NE(m.FindTask(second)->hInstance, m.FindTask(first)->hInstance);
  m.SwitchTask(second);
  EXPECT_EQ(m.CurrentTask(), second);
  m.SwitchTask(0x7777);  // not a task: nothing changes
  EXPECT_EQ(m.CurrentTask(), second);
  // Ending the current task makes the remaining one current again.
  m.EndTask(second);
  EXPECT_EQ(m.CurrentTask(), first);
}

}  // namespace
