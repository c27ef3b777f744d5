/*
 * Pumps messages for a modal box until it is done, WM_QUIT arrives or input runs out. RunModalLoop
 * tests `done` before each message, offers the message to `handle` and dispatches what that
 * leaves. ModalNextMessage fetches it, letting other tasks run and doing the idle work while the
 * queue is empty.
 */
#include "user/modalloop.h"

#include "user/taskloop.h"
#include "user/userstate.h"

namespace win16::user {

std::optional<ModalResult> ModalNextMessage(const ModalLoop& loop, MSG* msg) {
  UserState* s = State();
  if (s == nullptr) return ModalResult::Exhausted;
  for (;;) {
    if (!TakeMessage(*s, msg, 0, 0, 0, true)) {
      if (RunOtherTasks(*s)) continue;
      if (loop.firstIdle) {
        // Cleared before the call, so that it runs once even if it enters this loop again.
        std::function<void()> first = std::move(loop.firstIdle);
        loop.firstIdle = nullptr;
        first();
        if (loop.done && loop.done()) return ModalResult::Done;
        continue;
      }
      if (loop.hwndOwner != 0 && IsWindow(loop.hwndOwner))
        SendMessage(loop.hwndOwner, WM_ENTERIDLE, static_cast<WPARAM>(loop.filterCode),
                    static_cast<LPARAM>(loop.hwndIdle));
      if (!NeedInput(*s, "modal loop")) return ModalResult::Exhausted;
      continue;
    }
    if (msg->message == WM_QUIT) {
      // Posted again so that the enclosing loop sees it too; an exit code of 0xFFFF is passed on
      // as -1.
      PostQuitMessage(static_cast<INT>(static_cast<int16_t>(msg->wParam)));
      return ModalResult::Quit;
    }
    // A hook that answers non-zero has taken the message: it never reaches the loop.
    if (CallMsgFilter(msg, loop.filterCode)) continue;
    return std::nullopt;
  }
}

ModalResult RunModalLoop(const ModalLoop& loop) {
  for (;;) {
    if (loop.done && loop.done()) return ModalResult::Done;
    MSG msg;
    if (std::optional<ModalResult> ended = ModalNextMessage(loop, &msg)) return *ended;
    if (loop.handle && loop.handle(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

}  // namespace win16::user
