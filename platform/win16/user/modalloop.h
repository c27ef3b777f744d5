// The one message loop behind every modal state of the platform: dialog and message boxes,
// menu tracking, moving and sizing, drag and drop. It gives each message to the WH_MSGFILTER
// hooks with the loop's code first, and takes its input from the script; when the script runs
// out it fails instead of waiting for input that can never come.
#pragma once

#include <functional>

#include "win16.h"

namespace win16::user {

enum class ModalResult {
  Done,       // the loop's own condition ended it
  Quit,       // WM_QUIT came; it is posted again for the outer loop, as Windows does
  Exhausted,  // no message, and nothing left in the input script
};

struct ModalLoop {
  INT filterCode = MSGF_DIALOGBOX;
  // Told WM_ENTERIDLE (code, hwnd) before the loop waits for input; 0: nobody.
  HWND hwndOwner = 0;
  HWND hwndIdle = 0;
  // True when the loop has ended; checked before each message.
  std::function<bool()> done;
  // Given each message the hooks let through; true when it was handled and must not be
  // translated and dispatched.
  std::function<bool(MSG&)> handle;
};

// Takes the next message for a modal loop: false on WM_QUIT (posted again) or when the
// script has run out (*exhausted set).
bool ModalNextMessage(const ModalLoop& loop, MSG* msg, bool* exhausted);
ModalResult RunModalLoop(const ModalLoop& loop);

}  // namespace win16::user
