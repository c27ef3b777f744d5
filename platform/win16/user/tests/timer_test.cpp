// Timers on the virtual clock.
#include "msgseq.h"

namespace {

using namespace seq;

// Makes a hidden window for the timers to report to and clears the log of its creation messages,
// so that each test's log holds only what its timers bring.
class TimerSeq : public SeqTest {
 protected:
  void SetUp() override {
    SeqTest::SetUp();
    hwnd_ = CreateWindow("SeqWindow", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    Clear();
  }
  HWND hwnd_ = 0;
};

// The timer is due at 100, so 99 brings nothing and one more brings the message. The wait of 1000
// spans ten periods but still yields one WM_TIMER, since missed periods do not pile up.
TEST_F(TimerSeq, OneMessagePerDueTimerHoweverLongTheWait) {
  EXPECT_EQ(SetTimer(hwnd_, 5, 100, nullptr), 5);
  input::Script({input::Wait(99)});
  Pump();
  EXPECT_TRUE(Check({}));
  input::Script({input::Wait(1)});
  Pump();
  EXPECT_TRUE(Check({{WM_TIMER, posted | wparam | lparam, 5, 0}}));
  input::Script({input::Wait(1000)});
  Pump();
  EXPECT_TRUE(Check({{WM_TIMER, posted | wparam, 5}}));
  EXPECT_TRUE(KillTimer(hwnd_, 5));
  EXPECT_FALSE(KillTimer(hwnd_, 5));
  input::Script({input::Wait(1000)});
  Pump();
  EXPECT_TRUE(Check({}));
}

TEST_F(TimerSeq, TimerProcedureIsCalledByDispatchWithTheTime) {
  static std::vector<std::pair<UINT, DWORD>> calls;
  calls.clear();
  // With no window the id passed in is not kept; the returned one names the timer and is needed to
  // kill it.
  UINT id = SetTimer(0, 0, 50, [](HWND hwnd, UINT msg, UINT idTimer, DWORD time) {
    EXPECT_EQ(hwnd, 0);
    EXPECT_EQ(msg, WM_TIMER);
    calls.emplace_back(idTimer, time);
  });
  ASSERT_NE(id, 0);
  input::Script({input::Wait(60)});
  Pump();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, id);
  // The time is the clock's at dispatch, 60, not the 50 at which the timer fell due.
  EXPECT_EQ(calls[0].second, 60u);
  EXPECT_TRUE(KillTimer(0, id));
}

TEST_F(TimerSeq, SettingAgainRestartsAndDestroyingTheWindowEndsIt) {
  SetTimer(hwnd_, 1, 100, nullptr);
  input::Script({input::Wait(80)});
  Pump();
  SetTimer(hwnd_, 1, 100, nullptr);  // due at 180 now
  input::Script({input::Wait(80)});
  // The clock stands at 160: past the first due time of 100, but short of 180.
  Pump();
  EXPECT_TRUE(Check({}));
  DestroyWindow(hwnd_);
  Clear();
  input::Script({input::Wait(500)});
  Pump();
  EXPECT_TRUE(Check({}));
}

// Both timers are due by 40, and the one due at 20 comes first although it was set last.
TEST_F(TimerSeq, EarlierDueTimerComesFirst) {
  SetTimer(hwnd_, 1, 30, nullptr);
  SetTimer(hwnd_, 2, 20, nullptr);
  input::Script({input::Wait(40)});
  Pump();
  EXPECT_TRUE(Check({{WM_TIMER, posted | wparam, 2}, {WM_TIMER, posted | wparam, 1}}));
}

}  // namespace
