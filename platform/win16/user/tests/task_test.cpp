// Messages between simulated tasks.
#include "msgseq.h"

namespace {

using namespace seq;

class TaskSeq : public SeqTest {};

// The server window is made while the second task is current, which makes that task its owner. A
// send from the first task must switch to the owner, run the procedure there and switch back
// before it returns.
TEST_F(TaskSeq, SendToAnotherTaskRunsInThatTask) {
  HTASK first = machine_.CurrentTask();
  HTASK second = machine_.StartTask("SECOND");
  machine_.SwitchTask(second);
  // Static, because a window procedure without captures can reach no locals of the test.
  static HTASK ranIn = 0;
  static BOOL inSend = FALSE;
  WNDCLASS wc;
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_USER) {
      ranIn = Machine::Current()->CurrentTask();
      inSend = InSendMessage();
      return 42;
    }
    return DefWindowProc(h, m, w, l);
  };
  wc.lpszClassName = "Server";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND server = CreateWindow("Server", nullptr, WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  EXPECT_EQ(GetWindowTask(server), second);
  machine_.SwitchTask(first);

  EXPECT_EQ(SendMessage(server, WM_USER, 0, 0), 42);
  EXPECT_EQ(ranIn, second);
  EXPECT_TRUE(inSend);
  EXPECT_EQ(machine_.CurrentTask(), first);
  EXPECT_FALSE(InSendMessage());

  // A posted message waits in the other task's queue.
  PostMessage(server, WM_USER + 1, 0, 0);
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_NOREMOVE));
  // PeekMessage looks in the current task's queue, so each post is read only after switching to
  // its receiver.
  machine_.SwitchTask(second);
  EXPECT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 1);
  EXPECT_TRUE(PostAppMessage(first, WM_USER + 2, 1, 2));
  machine_.SwitchTask(first);
  EXPECT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  // A message posted to a task belongs to no window.
  EXPECT_EQ(m.hwnd, 0);
  EXPECT_EQ(m.message, WM_USER + 2);
  EXPECT_FALSE(PostAppMessage(0x7777, WM_USER, 0, 0));
}

}  // namespace
