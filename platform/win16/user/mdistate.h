// MDI inside USER: the client class's procedure, and what the client lets go of when one of
// its children or the client itself goes.
#pragma once

#include "user/userstate.h"

namespace win16::user {

LRESULT MDIClientWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void MdiWindowDestroying(HWND hwnd);
void MdiWindowFreed(HWND hwnd);

}  // namespace win16::user
