// The clipboard inside USER: what it does when a window goes.
#pragma once

#include "user/userstate.h"

namespace win16::user {

// Before the window's WM_DESTROY: an owner renders what it only announced, a viewer leaves the
// chain.
void ClipboardWindowDestroying(HWND hwnd);

}  // namespace win16::user
