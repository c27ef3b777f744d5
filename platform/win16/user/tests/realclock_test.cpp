// The loops on the real clock: with the input script run out, DialogBox, TrackPopupMenu,
// GetMessage and WaitMessage wait while a timer of the task is pending instead of ending; the
// machine's limit ends a wait on timers alone; without a timer they end as on the virtual
// clock. The timers are of 1 ms, so the waits are short.
#include <gtest/gtest.h>

#include "dlgtemplate.h"
#include "win16.h"

namespace {

using namespace win16;

MachineConfig RealClock(DWORD limit = 0) {
  MachineConfig c;
  c.realClock = true;
  c.timerWaitLimitMs = limit;
  return c;
}

int ranOut = 0;
int ticks = 0;

class RealClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ranOut = 0;
    ticks = 0;
    input::SetExhaustedHandler([](const char*) { ++ranOut; });
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "RealOwner";
    RegisterClass(&wc);
    owner_ = CreateWindow("RealOwner", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, 0, 0, 0,
                          nullptr);
    ValidateRect(owner_, nullptr);  // no paint comes before the timers
  }
  Machine machine_{RealClock()};
  HWND owner_ = 0;
};

// The third tick of its timer presses Escape, as a user acting later would.
BOOL LateEscapeDialog(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    SetTimer(dlg, 1, 1, nullptr);
    return TRUE;
  }
  if (msg == WM_TIMER && ++ticks == 3) input::Script({input::KeyDown(VK_ESCAPE), input::KeyUp(VK_ESCAPE)});
  if (msg == WM_COMMAND && wParam == IDCANCEL) EndDialog(dlg, 7);
  return FALSE;
}

TEST_F(RealClockTest, ADialogBoxWaitsForItsTimerWhenTheScriptHasRunOut) {
  ctl::Template t(WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 10, 10, 80, 40, "Late");
  t.Item(IDCANCEL, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 4, 4, 40, 14, "Cancel");
  HGLOBAL h = t.Global();
  EXPECT_EQ(DialogBoxIndirect(0, h, owner_, LateEscapeDialog), 7);
  GlobalFree(h);
  // A tick more can come before the dialog reads the Escape of the third.
  EXPECT_GE(ticks, 3);
  EXPECT_EQ(ranOut, 0);
  // Without a timer nothing can come: the loop ends as the script's end ends it.
  h = t.Global();
  EXPECT_EQ(DialogBoxIndirect(0, h, owner_, [](HWND, UINT msg, WPARAM, LPARAM) -> BOOL {
              return msg == WM_INITDIALOG;
            }),
            -1);
  GlobalFree(h);
  EXPECT_EQ(ranOut, 1);
}

TEST_F(RealClockTest, TrackPopupMenuWaitsForATimerThatEndsIt) {
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 301, "&Cut");
  SetTimer(0, 0, 1, [](HWND, UINT, UINT, DWORD) {
    if (++ticks == 2) input::Script({input::KeyDown(VK_ESCAPE), input::KeyUp(VK_ESCAPE)});
  });
  EXPECT_TRUE(TrackPopupMenu(popup, 0, 20, 20, 0, owner_, nullptr));
  EXPECT_GE(ticks, 2);
  EXPECT_EQ(ranOut, 0);
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, owner_, WM_COMMAND, WM_COMMAND, PM_NOREMOVE | PM_NOYIELD));
  DestroyMenu(popup);
}

TEST_F(RealClockTest, GetMessageAndWaitMessageWaitForAPendingTimer) {
  ASSERT_EQ(SetTimer(owner_, 4, 1, nullptr), 4);
  WaitMessage();
  EXPECT_NE(HIWORD(GetQueueStatus(QS_TIMER)), 0);
  MSG m;
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));  // the next tick, a millisecond on
  EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(ranOut, 0);
  KillTimer(owner_, 4);
  EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(ranOut, 1);
}

// A handler that gives input when the script runs out: the loop goes on with it.
TEST_F(RealClockTest, TheExhaustedHandlerMayGiveTheInputTheLoopGoesOnWith) {
  input::SetExhaustedHandler([](const char*) {
    if (++ranOut == 1) input::Script({input::KeyDown(VK_ESCAPE), input::KeyUp(VK_ESCAPE)});
  });
  ctl::Template t(WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 10, 10, 80, 40, "Asked");
  t.Item(IDCANCEL, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 4, 4, 40, 14, "Cancel");
  HGLOBAL h = t.Global();
  EXPECT_EQ(DialogBoxIndirect(0, h, owner_, [](HWND dlg, UINT msg, WPARAM w, LPARAM) -> BOOL {
              if (msg == WM_COMMAND && w == IDCANCEL) EndDialog(dlg, 9);
              return msg == WM_INITDIALOG;
            }),
            9);
  GlobalFree(h);
  EXPECT_EQ(ranOut, 1);
}

class TimerWaitLimitTest : public ::testing::Test {
 protected:
  Machine machine_{RealClock(3)};
};

// A periodic timer that nothing stops: the limit ends the wait on it, as at the script's end.
TEST_F(TimerWaitLimitTest, AWaitOnTimersAloneEndsAfterTheLimit) {
  ranOut = 0;
  input::SetExhaustedHandler([](const char*) { ++ranOut; });
  ASSERT_NE(SetTimer(0, 0, 1, nullptr), 0u);
  MSG m;
  int taken = 0;
  while (GetMessage(&m, 0, 0, 0)) ++taken;
  EXPECT_GE(taken, 1);
  EXPECT_EQ(ranOut, 1);
  // Input starts the measure over: the next wait runs its own full length.
  input::Script({input::Wait(0)});
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
}

}  // namespace
