// The native window of a window under construction, chosen by its type: a child window, a list
// or combo box, a top-level window, an MDI child or a dialog made from an empty template. Each
// creation stores the handle and the kind flags in the window; a window that gets no native
// window is reported to the application with 512 and goes on with handle 0.
#pragma once

#include <cstdint>

#include "foundation/windowtype.h"

class Window;

void CreateNativeWindow(Window& rWindow, Window* pParent, uint16_t nStyle, WindowType eType);
// The native side of the destruction: the native window (unless attached or gone), the
// control id and an edit's own data segment.
void DestroyNativeWindow(Window& rWindow);

// The frame a floating window made under pParent belongs to, and whose native window owns
// it: the nearest work window that is no MDI child, up to an attached native window, else the
// application's main window.
Window* FindFloatingFrame(Window* pParent);

// The program tag: the sum of the bytes of the program module's file name, each taken as a
// signed character; kept in window long 0 of the library's windows.
int32_t GetProgramTag();

// The window procedures of the library's classes and the procedure that the library puts on
// every native control it makes.
intptr_t WorkWindowProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam);
intptr_t MDIFrameProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam);
intptr_t MDIChildProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam);
intptr_t NativeControlProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam);
// The procedure on the edit field of every combo box: keys and mouse go to the combo box's
// handlers first; the edit class's procedure, kept once for all of them, does the rest.
intptr_t ComboEditWindowProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam);
void SubclassComboEdit(uint16_t hEdit);
int16_t DialogProc(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam);
