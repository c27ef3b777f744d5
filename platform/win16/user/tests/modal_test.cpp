// The modal loop: its message filter hook, and its end when the script runs out.
#include "../modalloop.h"
#include "msgseq.h"

namespace {

using namespace seq;
using win16::user::ModalLoop;
using win16::user::ModalResult;
using win16::user::RunModalLoop;

HHOOK filter = 0;

// Swallows WM_USER+1 and turns WM_USER+2 into WM_USER+3.
LRESULT FilterProc(INT code, WPARAM wParam, LPARAM lParam) {
  auto* m = reinterpret_cast<MSG*>(lParam);
  Record(m->hwnd, static_cast<UINT>(code), hook | wparam, m->message, 0);
  if (m->message == WM_USER + 1) return TRUE;
  if (m->message == WM_USER + 2) m->message = WM_USER + 3;
  return CallNextHookEx(filter, code, wParam, lParam);
}

class ModalSeq : public SeqTest {
 protected:
  void TearDown() override {
    if (filter != 0) UnhookWindowsHookEx(filter);
    filter = 0;
    SeqTest::TearDown();
  }
};

TEST_F(ModalSeq, HookSeesEveryMessageWithTheLoopsCodeAndMayRewriteOrSwallowIt) {
  HWND hwnd = CreateWindow("SeqWindow", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  HWND owner = CreateWindow("SeqParent", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  filter = SetWindowsHookEx(WH_MSGFILTER, FilterProc, 0, machine_.CurrentTask());
  ASSERT_NE(filter, 0u);
  Clear();
  PostMessage(hwnd, WM_USER + 1, 0, 0);
  PostMessage(hwnd, WM_USER + 2, 0, 0);
  bool ended = false;
  input::Script({input::KeyDown(VK_ESCAPE)});
  SetFocus(hwnd);
  Clear();
  ModalLoop loop;
  loop.filterCode = MSGF_MENU;
  loop.hwndOwner = owner;
  loop.done = [&] { return ended; };
  loop.handle = [&](MSG& m) {
    if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) ended = true;
    return ended;
  };
  EXPECT_EQ(RunModalLoop(loop), ModalResult::Done);
  EXPECT_TRUE(Check({
      {MSGF_MENU, hook | wparam, WM_USER + 1},
      {MSGF_MENU, hook | wparam, WM_USER + 2},
      {WM_USER + 3, sent},  // dispatched by the loop, not by the test's pump
      {WM_ENTERIDLE, sent | parent | wparam, MSGF_MENU},
      {MSGF_MENU, hook | wparam, WM_KEYDOWN},
  }));
}

// A message posted to the task has no window to go to: the loop cannot dispatch it, but the
// hook sees it with the loop's code, so that the task can take it there.
TEST_F(ModalSeq, TaskMessagesReachTheHookWithoutAWindow) {
  filter = SetWindowsHookEx(WH_MSGFILTER, FilterProc, 0, machine_.CurrentTask());
  ASSERT_NE(filter, 0u);
  ASSERT_TRUE(PostAppMessage(machine_.CurrentTask(), WM_USER + 4, 7, 0));
  Clear();
  int seen = 0;
  ModalLoop loop;
  loop.filterCode = MSGF_DIALOGBOX;
  loop.done = [&] { return seen > 0; };
  loop.handle = [&](MSG& m) {
    if (m.message == WM_USER + 4 && m.hwnd == 0) ++seen;
    return true;
  };
  EXPECT_EQ(RunModalLoop(loop), ModalResult::Done);
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(Check({{MSGF_DIALOGBOX, hook | wparam, WM_USER + 4}}));
}

TEST_F(ModalSeq, EndsInsteadOfWaitingWhenTheScriptRunsOut) {
  static int reported = 0;
  reported = 0;
  input::SetExhaustedHandler([](const char*) { ++reported; });
  ModalLoop loop;
  loop.done = [] { return false; };
  EXPECT_EQ(RunModalLoop(loop), ModalResult::Exhausted);
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(input::ExhaustedCount(), 1);
}

TEST_F(ModalSeq, QuitEndsTheLoopAndIsPostedAgain) {
  PostQuitMessage(3);
  ModalLoop loop;
  EXPECT_EQ(RunModalLoop(loop), ModalResult::Quit);
  MSG m;
  EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3);
}

}  // namespace
