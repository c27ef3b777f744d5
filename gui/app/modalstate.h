// The modal state that modal dialogs, message boxes and system dialogs enter before they run
// and leave afterwards. Window and context may be null.
#pragma once

class Window;

void EnterModalState(Window* pWindow, void* pContext);
void LeaveModalState(Window* pWindow, void* pContext);
