// The steps of library start and end for windows classes, the message-filter hook, the
// registered message, the mouse state and the timers. LibraryStart and LibraryEnd call them
// in their order.
#pragma once

#include <cstdint>

// Start: registers "KNWORK", and in MDI mode "KNMDICHILD" and "KNMDIFRAME" with the frame's
// empty menu and window popup, when no earlier instance runs. False when a class fails.
[[nodiscard]] bool RegisterLibraryClasses();
// Start: the keyboard layout's sign keys, read with the system look settings.
void ReadKeyboardLayout();
// Start: the task's WH_MSGFILTER hook.
void InstallMessageFilterHook();
// Start: "KN_GetKNWinMsg".
void RegisterGetWinMsg();
// The registered message; library-wide.
uint16_t GetKNWinMsg();
// Start: the mouse timer and a zeroed last mouse event.
void MakeMouseState();

// End: removes the hook.
void RemoveMessageFilterHook();
// End: the last mouse event, the mouse timer and the timer manager (which kills the Windows
// timer); the fields are cleared.
void FreeMouseStateAndTimers();
// End: in MDI mode the frame menu and the window popup.
void FreeMDIMenus();
// End: the caret and the static pointers; shows the pointer again when it was hidden.
void RestorePointerAndCaret();
