#include "user/modalloop.h"

#include "user/taskloop.h"
#include "user/userstate.h"

namespace win16::user {

bool ModalNextMessage(const ModalLoop& loop, MSG* msg, bool* exhausted) {
  *exhausted = false;
  UserState* s = State();
  if (s == nullptr) {
    *exhausted = true;
    return false;
  }
  for (;;) {
    if (!TakeMessage(*s, msg, 0, 0, 0, true)) {
      if (RunOtherTasks(*s)) continue;
      if (loop.hwndOwner != 0 && IsWindow(loop.hwndOwner))
        SendMessage(loop.hwndOwner, WM_ENTERIDLE, static_cast<WPARAM>(loop.filterCode),
                    static_cast<LPARAM>(loop.hwndIdle));
      if (!NeedInput(*s, "modal loop")) {
        *exhausted = true;
        return false;
      }
      continue;
    }
    if (msg->message == WM_QUIT) {
      PostQuitMessage(static_cast<INT>(static_cast<int16_t>(msg->wParam)));
      return false;
    }
    // A hook that answers non-zero has taken the message: it never reaches the loop.
    if (CallMsgFilter(msg, loop.filterCode)) continue;
    return true;
  }
}

ModalResult RunModalLoop(const ModalLoop& loop) {
  for (;;) {
    if (loop.done && loop.done()) return ModalResult::Done;
    MSG msg;
    bool exhausted = false;
    if (!ModalNextMessage(loop, &msg, &exhausted))
      return exhausted ? ModalResult::Exhausted : ModalResult::Quit;
    if (loop.handle && loop.handle(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

}  // namespace win16::user
