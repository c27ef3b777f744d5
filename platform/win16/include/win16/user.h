// USER: window classes, windows, messages, hooks, focus, painting, timers, carets, the pointer,
// input, system colours and metrics, icons and cursors.
#pragma once

#include "win16/types.h"

namespace win16 {

// ---- Windows, messages and input --------------------------------------------------------


// ---- System colours and metrics, icons and cursors --------------------------------------


}  // namespace win16
