// The queue: filters, removal, quit, status, registered messages and hooks on taking.
#include "msgseq.h"

namespace {

using namespace seq;

class QueueTest : public SeqTest {
 protected:
  void SetUp() override {
    SeqTest::SetUp();
    // Neither window is visible, so no WM_PAINT gets in among the messages the tests take.
    a_ = CreateWindow("SeqWindow", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    b_ = CreateWindow("SeqWindow", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  }
  HWND a_ = 0, b_ = 0;
};

TEST_F(QueueTest, FiltersByWindowAndRangeAndNoRemoveLeavesTheMessage) {
  PostMessage(a_, WM_USER + 5, 0, 0);
  PostMessage(b_, WM_USER + 1, 0, 0);
  PostMessage(a_, WM_USER + 2, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, b_, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 1);
  // WM_USER+5 was posted to the same window earlier but lies outside the range, so the filter
  // passes over it. The second, identical call fails because the only match has been removed.
  ASSERT_TRUE(PeekMessage(&m, a_, WM_USER, WM_USER + 3, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(m.message, WM_USER + 2);
  EXPECT_FALSE(PeekMessage(&m, a_, WM_USER, WM_USER + 3, PM_REMOVE));
  // Without a filter the oldest comes first: WM_USER+5, then WM_USER+1, which PM_NOREMOVE had left
  // in place.
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_USER + 5);
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_USER + 1);
}

TEST_F(QueueTest, QuitComesAfterPostedMessages) {
  // Asked for before the post, yet delivered after it: quitting waits until the posted messages
  // have been taken.
  PostQuitMessage(7);
  PostMessage(a_, WM_USER, 0, 0);
  MSG m;
  EXPECT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_USER);
  EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 7);
}

TEST_F(QueueTest, GetMessageFailsTheTestInsteadOfWaitingForever) {
  // Static because the handler is a lambda without captures; set to zero separately so that a
  // repeated run starts again from nothing.
  static int reported = 0;
  reported = 0;
  input::SetExhaustedHandler([](const char*) { ++reported; });
  MSG m;
  EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(reported, 1);
  WaitMessage();
  EXPECT_EQ(reported, 2);
  input::Script({input::KeyDown('X')});
  WaitMessage();  // takes the step instead
  EXPECT_EQ(reported, 2);
}

// A host that hands its script over as the loops ask: the steps its handler appends are taken
// by the loop that asked, and a handler with nothing more to give ends it as before.
TEST_F(QueueTest, StepsTheExhaustedHandlerAppendsAreTakenAtOnce) {
  static int asked = 0;
  asked = 0;
  // Compared as a difference, so the test does not depend on where the count starts.
  const int before = input::ExhaustedCount();
  input::SetExhaustedHandler([](const char*) {
    // Only the first call adds steps. The second adds none, which is what ends the last
    // GetMessage; both calls count as exhaustion.
    if (asked++ == 0) input::Script({input::KeyDown('Q'), input::KeyUp('Q')});
  });
  SetFocus(a_);
  MSG m;
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_KEYDOWN);
  EXPECT_EQ(m.wParam, 'Q');
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_KEYUP);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(input::ExhaustedCount() - before, 2);
}

// WaitMessage ends with a message that arrived since the task last looked; messages it has
// already seen and left in the queue do not end it, so a loop that polls the mouse takes one
// input at a time. A move melted into an unseen one is new all the same.
TEST_F(QueueTest, WaitMessageWaitsForANewMessageOnly) {
  ShowWindow(a_, SW_SHOWNORMAL);
  PostMessage(a_, WM_USER, 0, 0);
  input::Script({input::MouseMove(2, 2), input::MouseMove(3, 3), input::MouseMove(4, 4)});
  // Returns without touching the script, so all three moves are still pending.
  WaitMessage();  // the posted message is new
  EXPECT_EQ(input::Pending(), 3u);
  MSG m;
  // Looking is enough to make the message old, even though PM_NOREMOVE leaves it in the queue.
  ASSERT_TRUE(PeekMessage(&m, 0, WM_USER, WM_USER, PM_NOREMOVE));
  WaitMessage();  // seen and left there: the next input comes
  EXPECT_EQ(input::Pending(), 2u);
  // The low word holds what is new since the last query, and asking clears it. The same question
  // after the next wait can therefore succeed only if the second move counts as new.
  EXPECT_NE(LOWORD(GetQueueStatus(QS_MOUSEMOVE)), 0);
  WaitMessage();
  EXPECT_EQ(input::Pending(), 1u);
  EXPECT_NE(LOWORD(GetQueueStatus(QS_MOUSEMOVE)), 0);
  POINT p;
  GetCursorPos(&p);
  // The cursor is at the second move, not the third: each wait took a single step.
  EXPECT_EQ(p.x, 3);
}

TEST_F(QueueTest, MessageTimeAndPositionAreThoseOfThePost) {
  machine_.Advance(1234);
  SetCursorPos(40, 30);
  PostMessage(a_, WM_USER, 0, 0);
  // Time passes between the post and the taking, so 1234 can only be the time of the post; taking
  // it would give 1334.
  machine_.Advance(100);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, a_, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(m.time, 1234u);
  EXPECT_EQ(GetMessageTime(), 1234);
  EXPECT_EQ(GetMessagePos(), MAKELONG(40, 30));
}

TEST_F(QueueTest, QueueStatusTellsWhatIsWaitingAndWhatIsNew) {
  EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), 0u);
  PostMessage(a_, WM_USER, 0, 0);
  EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), MAKELONG(QS_POSTMESSAGE, QS_POSTMESSAGE));
  // The first query cleared the new bits in the low word; the high word still shows the message
  // waiting.
  EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), MAKELONG(0, QS_POSTMESSAGE));
  SetFocus(a_);
  input::Script({input::KeyDown('Q')});
  // Moves one scripted step into the queue without a loop having to ask for it.
  input::FeedNext();
  EXPECT_EQ(GetQueueStatus(QS_KEY), MAKELONG(QS_KEY, QS_KEY));
  EXPECT_TRUE(GetInputState());
}

TEST_F(QueueTest, RegisteredMessagesIgnoreCase) {
  UINT a = RegisterWindowMessage("commdlg_help");
  // Registered messages are numbered from 0xC000 up, clear of the WM_USER range.
  EXPECT_GE(a, 0xC000);
  EXPECT_EQ(RegisterWindowMessage("COMMDLG_HELP"), a);
  EXPECT_NE(RegisterWindowMessage("other"), a);
  EXPECT_EQ(RegisterWindowMessage(""), 0);
}

TEST_F(QueueTest, KeyboardHookMayDiscardAndGetMessageHookMayChange) {
  // The handles are static so that the lambdas, which capture nothing, can pass them to
  // CallNextHookEx.
  static HHOOK kb = 0, gm = 0;
  kb = SetWindowsHookEx(
      WH_KEYBOARD,
      [](INT code, WPARAM w, LPARAM l) -> LRESULT {
        if (code == HC_ACTION && w == 'D') return TRUE;
        return CallNextHookEx(kb, code, w, l);
      },
      0, machine_.CurrentTask());
  gm = SetWindowsHookEx(
      WH_GETMESSAGE,
      [](INT code, WPARAM w, LPARAM l) -> LRESULT {
        auto* m = reinterpret_cast<MSG*>(l);
        if (m->message == WM_USER) m->wParam = 99;
        return CallNextHookEx(gm, code, w, l);
      },
      0, machine_.CurrentTask());
  SetFocus(a_);
  input::Script({input::KeyDown('D'), input::KeyDown('E')});
  PostMessage(a_, WM_USER, 1, 0);
  MSG m;
  // The posted message comes before the scripted keys, with its wParam changed from 1 to 99. The
  // next call skips the discarded 'D' and returns 'E'.
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.wParam, 99);
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_KEYDOWN);
  EXPECT_EQ(m.wParam, 'E');
  EXPECT_TRUE(UnhookWindowsHookEx(kb));
  EXPECT_TRUE(UnhookWindowsHookEx(gm));
  // The handle was released on the line before, so a second removal must fail.
  EXPECT_FALSE(UnhookWindowsHookEx(gm));
}

TEST_F(QueueTest, HookChainsRunNewestFirst) {
  static std::vector<int> order;
  static HHOOK first = 0, second = 0;
  order.clear();
  first = SetWindowsHookEx(
      WH_MSGFILTER,
      [](INT c, WPARAM w, LPARAM l) -> LRESULT {
        order.push_back(1);
        return CallNextHookEx(first, c, w, l);
      },
      0, 0);
  second = SetWindowsHookEx(
      WH_MSGFILTER,
      [](INT c, WPARAM w, LPARAM l) -> LRESULT {
        order.push_back(2);
        return CallNextHookEx(second, c, w, l);
      },
      0, 0);
  MSG m;
  // Both hooks pass the call on and neither claims it, so the filter answers FALSE after running 2
  // and then 1.
  EXPECT_FALSE(CallMsgFilter(&m, MSGF_DIALOGBOX));
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  UnhookWindowsHookEx(first);
  UnhookWindowsHookEx(second);
  EXPECT_EQ(SetWindowsHookEx(WH_MSGFILTER, nullptr, 0, 0), 0u);
}

// The old form gives back the previous procedure instead of a handle. The outer hook keeps it in
// `next`, and DefHookProc follows that to the inner one, whose 5 travels back and makes
// CallMsgFilter answer TRUE.
TEST_F(QueueTest, OldFormHooksChainThroughDefHookProc) {
  static HOOKPROC next = nullptr;
  static int calls = 0;
  calls = 0;
  HOOKPROC inner = [](INT, WPARAM, LPARAM) -> LRESULT {
    ++calls;
    return 5;
  };
  HOOKPROC outer = [](INT c, WPARAM w, LPARAM l) -> LRESULT {
    ++calls;
    return DefHookProc(c, w, l, &next);
  };
  EXPECT_EQ(SetWindowsHook(WH_MSGFILTER, inner), nullptr);
  next = SetWindowsHook(WH_MSGFILTER, outer);
  EXPECT_EQ(next, inner);
  MSG m;
  EXPECT_TRUE(CallMsgFilter(&m, MSGF_MENU));
  EXPECT_EQ(calls, 2);
  // Removed in the reverse order of installation.
  EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, outer));
  EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, inner));
}

TEST_F(QueueTest, CaretAndCursorState) {
  CreateCaret(a_, 0, 0, 12);
  SetCaretPos(5, 6);
  POINT p;
  GetCaretPos(&p);
  EXPECT_EQ(p.x, 5);
  ShowCaret(b_);  // not the owner: no effect
  HideCaret(a_);
  ShowCaret(a_);
  SetCaretBlinkTime(300);
  EXPECT_EQ(GetCaretBlinkTime(), 300u);
  DestroyWindow(a_);  // the caret goes with its window
  GetCaretPos(&p);
  EXPECT_EQ(p.x, 0);

  // ShowCursor returns a display count that starts at 0, so hiding gives -1 and showing again
  // restores 0.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);
  RECT clip{10, 10, 20, 20};
  ClipCursor(&clip);
  // The position is forced into the clip rectangle, whose right edge is exclusive: x 100 becomes
  // 19 and y 0 becomes 10.
  SetCursorPos(100, 0);
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 19);
  EXPECT_EQ(p.y, 10);
  ClipCursor(nullptr);
  // SetCursor returns the cursor it replaces: first none, then the 0x44 just set.
  EXPECT_EQ(SetCursor(0x44), 0);
  EXPECT_EQ(SetCursor(0), 0x44);
}

}  // namespace
