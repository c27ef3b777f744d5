// The tasks that stand in their message loop run while the current one yields (tasks.cpp).
#pragma once

#include "user/userstate.h"

namespace win16::user {

// Lets the waiting tasks handle what is queued for them; true when any did.
bool RunOtherTasks(UserState& s);

}  // namespace win16::user
