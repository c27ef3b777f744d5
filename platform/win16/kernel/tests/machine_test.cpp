#include <gtest/gtest.h>

#include "win16.h"

namespace {

using win16::Machine;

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
  m.Advance(0xFFFFFFFFu);
  EXPECT_EQ(m.Ticks(), 249u);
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
  m.EndTask(second);
  EXPECT_EQ(m.CurrentTask(), first);
}

}  // namespace
