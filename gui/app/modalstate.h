// The modal state that modal dialogs, message boxes and system dialogs enter before they run
// and leave afterwards. Window and context may be null. While it holds, the other system
// windows of the context are disabled.
#pragma once

class Window;

void EnterModalState(Window* pWindow, void* pContext);
void LeaveModalState(Window* pWindow, void* pContext);

// The list of system windows (work, floating and dialog windows), newest first, that the modal
// state and the settings broadcast walk; the system window classes enter and leave it.
void AddSystemWindow(Window* pWindow);
void RemoveSystemWindow(Window* pWindow);
