// The one message loop behind every modal state of the platform: dialog and message boxes,
// menu tracking, moving and sizing, drag and drop. It gives each message to the WH_MSGFILTER
// hooks with the loop's code first, and takes its input from the script; on the real clock it
// waits while a timer is pending; when the script runs out otherwise it fails instead of
// waiting for input that can never come.
#pragma once

#include <functional>
#include <optional>

#include "win16.h"

namespace win16::user {

enum class ModalResult {
  Done,       // the loop's own condition ended it
  Quit,       // WM_QUIT came; it is posted again for the outer loop, as Windows does
  Exhausted,  // no message, nothing left in the input script and no timer to wait for
};

struct ModalLoop {
  INT filterCode = MSGF_DIALOGBOX;
  // Told WM_ENTERIDLE (code, hwnd) before the loop waits for input; 0: nobody.
  HWND hwndOwner = 0;
  HWND hwndIdle = 0;
  // Called the first time the loop finds no message, before it waits; the loop then looks
  // for messages again before it tells the owner it is idle.
  mutable std::function<void()> firstIdle;
  // True when the loop has ended; checked before each message.
  std::function<bool()> done;
  // Given each message the hooks let through; true when it was handled and must not be
  // translated and dispatched.
  std::function<bool(MSG&)> handle;
};

// Takes the next message for a modal loop; without one, how the loop ended: WM_QUIT came (it
// is posted again), the script ran out, or the first idle moment ended the loop.
std::optional<ModalResult> ModalNextMessage(const ModalLoop& loop, MSG* msg);
ModalResult RunModalLoop(const ModalLoop& loop);

}  // namespace win16::user
