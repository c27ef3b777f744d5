// Timers and the timer manager on the virtual clock.
#include <vector>

#include "app/autotimer.h"
#include "app/timer.h"
#include "app/timermanager.h"
#include "eventfixture.h"

namespace {

// Counts the firings of the timers linked to it, with the clock at each.
struct Recorder {
  std::vector<std::pair<Timer*, uint32_t>> aFired;
  int32_t Fired(Timer* pTimer) {
    aFired.emplace_back(pTimer, win16::GetTickCount());
    return 0;
  }
  Link Hdl() { return Link::Create<&Recorder::Fired>(this); }
  size_t Count(Timer* p) const {
    size_t n = 0;
    for (auto& f : aFired) n += f.first == p;
    return n;
  }
};

class TimerTest : public EventTest {
 protected:
  TimerManager& Manager() { return *Global().pTimerManager; }
  template <class T>
  void Arm(T& rTimer, uint32_t nMs) {
    rTimer.SetTimeout(nMs);
    rTimer.SetTimeoutHdl(aRec.Hdl());
    rTimer.Start();
  }
  Recorder aRec;
};

// A timeout of 0 is raised to an interval of 1, so three milliseconds give three firings rather
// than an endless run of them.
TEST_F(TimerTest, ZeroTimeoutRunsTheWindowsTimerAtOneMillisecond) {
  AutoTimer aTimer;
  Arm(aTimer, 0);
  EXPECT_EQ(Manager().GetInterval(), 1u);
  Run(3);
  EXPECT_EQ(aRec.Count(&aTimer), 3u);
}

// The interval is capped at 65533, so a wait of 70000 takes two legs: 65533, then the remaining
// 4467. The pass at the end of the first leg must fire nothing and set the shorter interval.
TEST_F(TimerTest, TimeoutAboveTheLongestIntervalFiresAtTheFirstMessageAfterItIsDue) {
  Timer aTimer;
  Arm(aTimer, 70000);
  EXPECT_EQ(Manager().GetInterval(), 65533u);
  EXPECT_NE(Manager().GetTimerId(), 0);
  aMachine.Advance(65533);
  Pump();
  EXPECT_EQ(aRec.Count(&aTimer), 0u);
  EXPECT_EQ(Manager().GetInterval(), 70000u - 65533u);
  aMachine.Advance(70000 - 65533 - 1);
  Pump();
  EXPECT_EQ(aRec.Count(&aTimer), 0u);
  aMachine.Advance(1);
  Pump();
  ASSERT_EQ(aRec.Count(&aTimer), 1u);
  EXPECT_EQ(aRec.aFired[0].second, 70000u);
  EXPECT_FALSE(aTimer.IsActive());
}

// With the table empty the interval rests at 65533 and no Windows timer exists. A new timeout of
// just 65533 leaves that number unchanged, so a manager that compared intervals alone would set no
// Windows timer and this one would not fire.
TEST_F(TimerTest, LoneLongTimerAfterTheTableEmptiedStillGetsAWindowsTimer) {
  Timer aShort;
  Arm(aShort, 10);
  aShort.Stop();
  EXPECT_EQ(Manager().GetInterval(), 65533u);
  EXPECT_EQ(Manager().GetTimerId(), 0);
  Timer aLong;
  Arm(aLong, 65533);
  EXPECT_NE(Manager().GetTimerId(), 0);
  aMachine.Advance(65532);
  Pump();
  EXPECT_EQ(aRec.Count(&aLong), 0u);
  aMachine.Advance(1);
  Pump();
  EXPECT_EQ(aRec.Count(&aLong), 1u);
}

// Due times are 100, 200 and 300 for the fast timer and 250 for the slow one. After each pass the
// interval is the distance to the nearest of them.
TEST_F(TimerTest, IntervalFollowsTheNearestDueTime) {
  AutoTimer aFast;
  Timer aSlow;
  Arm(aFast, 100);
  Arm(aSlow, 250);
  EXPECT_EQ(Manager().GetInterval(), 100u);
  Run(100);
  EXPECT_EQ(aRec.Count(&aFast), 1u);
  EXPECT_EQ(Manager().GetInterval(), 100u);  // min(100, 150)
  Run(100);
  EXPECT_EQ(Manager().GetInterval(), 50u);  // min(100, 50)
  Run(50);
  EXPECT_EQ(aRec.Count(&aSlow), 1u);
  EXPECT_EQ(aRec.Count(&aFast), 2u);
  EXPECT_EQ(Manager().GetInterval(), 50u);  // the fast one is due at 300
  EXPECT_EQ(Manager().GetEntryCount(), 1u);
}

TEST_F(TimerTest, StartingAnActiveTimerRearmsItFromNow) {
  Timer aTimer;
  Arm(aTimer, 100);
  Run(60);
  aTimer.Start();
  EXPECT_EQ(Manager().GetInterval(), 100u);
  Run(99);
  EXPECT_EQ(aRec.Count(&aTimer), 0u);
  Run(1);
  ASSERT_EQ(aRec.Count(&aTimer), 1u);
  EXPECT_EQ(aRec.aFired[0].second, 160u);
}

// A one-shot timer that restarts itself a given number of times from its own handler.
struct Restarter : Timer {
  int nLeft = 0;
  std::vector<std::pair<bool, uint32_t>> aCalls;  // active inside the handler, clock
  int32_t OnTimeout() override {
    aCalls.emplace_back(IsActive(), win16::GetTickCount());
    if (nLeft-- > 0) Start();
    return 0;
  }
};

// The timer is inactive by the time its handler runs, so Start() there counts as a fresh start:
// 20, then 20 + 20 = 40.
TEST_F(TimerTest, OneShotIsInactiveInItsHandlerAndMayRestartItself) {
  Restarter aTimer;
  aTimer.nLeft = 1;
  aTimer.SetTimeout(20);
  aTimer.Start();
  Run(100);
  ASSERT_EQ(aTimer.aCalls.size(), 2u);
  EXPECT_EQ(aTimer.aCalls[0], std::make_pair(false, 20u));
  EXPECT_EQ(aTimer.aCalls[1], std::make_pair(false, 40u));
  EXPECT_FALSE(aTimer.IsActive());
  EXPECT_EQ(Manager().GetEntryCount(), 0u);
  EXPECT_EQ(Manager().GetTimerId(), 0);
}

TEST_F(TimerTest, StoppingTheLastTimerKillsTheWindowsTimer) {
  AutoTimer aTimer;
  Arm(aTimer, 30);
  uint16_t nId = Manager().GetTimerId();
  ASSERT_NE(nId, 0);
  aTimer.Stop();
  EXPECT_EQ(Manager().GetTimerId(), 0);
  EXPECT_EQ(Manager().GetInterval(), 65533u);
  EXPECT_FALSE(win16::KillTimer(0, nId));  // already gone
  aTimer.Stop();                           // inactive: nothing
  Run(100);
  EXPECT_TRUE(aRec.aFired.empty());
}

// Starts another timer, or runs a nested message loop, from its handler.
struct Starter : AutoTimer {
  Timer* pOther = nullptr;
  EventTest* pTest = nullptr;
  std::function<void()> aAction;
  // The base class calls the link first, so the recorder has the firing even while aAction is
  // still running a nested loop.
  int32_t OnTimeout() override {
    AutoTimer::OnTimeout();
    if (aAction) aAction();
    return 0;
  }
};

// The pass at tick 10 starts the second timer but leaves it alone; with its timeout of 0 it fires
// at 11. The condition in the action keeps the repeating first timer from starting it again.
TEST_F(TimerTest, TimerStartedInAHandlerWaitsForTheNextPass) {
  Starter aFirst;
  Timer aSecond;
  aSecond.SetTimeout(0);
  aSecond.SetTimeoutHdl(aRec.Hdl());
  aFirst.aAction = [&] {
    if (!aSecond.IsActive() && aRec.Count(&aSecond) == 0) aSecond.Start();
  };
  Arm(aFirst, 10);
  Run(10);
  EXPECT_EQ(aRec.Count(&aFirst), 1u);
  EXPECT_EQ(aRec.Count(&aSecond), 0u);
  EXPECT_EQ(Manager().GetInterval(), 1u);
  Run(1);
  EXPECT_EQ(aRec.Count(&aSecond), 1u);
}

// The handler stops its own timer before it loops, so it runs just once. Ticks missed inside are
// not made up: the 5 ms that follow bring one firing.
TEST_F(TimerTest, NoTimerFiresInsideAHandlersNestedLoop) {
  Starter aModal;
  AutoTimer aTick;
  aModal.aAction = [&] {
    aModal.Stop();
    Run(50);  // as a modal dialog would
  };
  Arm(aModal, 10);
  Arm(aTick, 5);
  Run(10);
  EXPECT_EQ(aRec.Count(&aModal), 1u);
  EXPECT_EQ(aRec.Count(&aTick), 2u);  // at 5 and 10, none during the 50 ms inside
  Run(5);
  EXPECT_EQ(aRec.Count(&aTick), 3u);
}

// Arming at tick 2^32 - 41 with 100 ms gives a due time of 59 after the wrap. A plain "now >= due"
// would hold at once and fire the timer 100 ms early.
TEST_F(TimerTest, TickComparisonsHoldAcrossTheWrap) {
  aMachine.Advance(0xFFFFFFFFu - 40u);
  AutoTimer aTimer;
  Arm(aTimer, 100);
  Run(99);
  EXPECT_EQ(aRec.Count(&aTimer), 0u);
  Run(1);
  ASSERT_EQ(aRec.Count(&aTimer), 1u);
  EXPECT_EQ(aRec.aFired[0].second, 59u);  // wrapped
  EXPECT_EQ(Manager().GetInterval(), 100u);
  Run(100);
  EXPECT_EQ(aRec.Count(&aTimer), 2u);
}

// The periods that pass while suspended are lost, not queued: the 10 ms after the release bring a
// single firing.
TEST_F(TimerTest, SuspendedTimersDoNotFire) {
  AutoTimer aTimer;
  Arm(aTimer, 10);
  Global().bTimerSuspend = 1;
  Run(30);
  EXPECT_TRUE(aRec.aFired.empty());
  Global().bTimerSuspend = 0;
  Run(10);
  EXPECT_EQ(aRec.Count(&aTimer), 1u);
}

// The copy is a plain Timer, so it fires once, at 40, while its AutoTimer source fires at 40 and
// 80. Assigning a timer to itself must leave it as it was, here stopped.
TEST_F(TimerTest, CopiesTakeTimeoutAndLinkAndRunWhenTheSourceRuns) {
  AutoTimer aSource;
  Arm(aSource, 40);
  Timer aCopy(aSource);
  EXPECT_TRUE(aCopy.IsActive());
  EXPECT_EQ(aCopy.GetTimeout(), 40u);
  Timer aTarget;
  Arm(aTarget, 10);
  Timer aIdle;
  aTarget = aIdle;  // the source does not run: the target stops
  EXPECT_FALSE(aTarget.IsActive());
  aTarget = aTarget;
  Run(80);
  EXPECT_EQ(aRec.Count(&aSource), 2u);
  EXPECT_EQ(aRec.Count(&aCopy), 1u);  // a copy does not repeat
  EXPECT_EQ(aRec.Count(&aTarget), 0u);
}

// The timer started at 0, so the new timeout of 50 makes it due at tick 50, which is 20 ms after
// the change, and not at 80.
TEST_F(TimerTest, ChangedTimeoutOfARunningTimerCountsFromItsStart) {
  Timer aTimer;
  AutoTimer aTick;
  Arm(aTimer, 1000);
  Arm(aTick, 10);
  Run(30);
  aTimer.SetTimeout(50);
  EXPECT_EQ(Manager().GetInterval(), 10u);  // not lowered: 50 is longer
  Run(19);
  EXPECT_EQ(aRec.Count(&aTimer), 0u);
  Run(1);
  EXPECT_EQ(aRec.Count(&aTimer), 1u);
}

// The focus retry deletes itself in its own timeout; a handler may also delete a timer that
// is still to come in the same pass.
TEST_F(TimerTest, ATimerMayDeleteItselfAndAnotherDuringAPass) {
  struct Counting : Timer {
    int nFired = 0;
    int32_t OnTimeout() override { return ++nFired; }
  };
  struct Deleting : Timer {
    Timer* pOther = nullptr;
    int* pFired = nullptr;
    int32_t OnTimeout() override {
      ++*pFired;
      // The other timer goes first, because pOther is read from this object; nothing of it is
      // touched after it deletes itself.
      delete pOther;
      delete this;
      return 0;
    }
  };
  int nDeleting = 0;
  auto* pFirst = new Deleting;
  auto* pSecond = new Counting;
  Counting aAfter;
  pFirst->pOther = pSecond;
  pFirst->pFired = &nDeleting;
  for (Timer* p :
       {static_cast<Timer*>(pFirst), static_cast<Timer*>(pSecond), static_cast<Timer*>(&aAfter)}) {
    p->SetTimeout(10);
    p->Start();
  }
  Run(10);
  EXPECT_EQ(nDeleting, 1);
  EXPECT_EQ(aAfter.nFired, 1);
  EXPECT_EQ(Manager().GetEntryCount(), 0u);
  aAfter.Start();
  Run(10);
  EXPECT_EQ(aAfter.nFired, 2);
}

// End() kills the Windows timer while the AutoTimer is still active, and Stop() and the destructor
// then run after it. The id is read beforehand for the check that it is gone.
TEST_F(TimerTest, TimersOutliveTheLibraryEndHarmlessly) {
  auto* pTimer = new AutoTimer;
  Arm(*pTimer, 10);
  uint16_t nId = Manager().GetTimerId();
  End();
  EXPECT_FALSE(win16::KillTimer(0, nId));
  pTimer->Stop();
  delete pTimer;
  Run(20);
  EXPECT_TRUE(aRec.aFired.empty());
}

}  // namespace
