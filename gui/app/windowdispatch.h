// The message dispatch behind the library's window procedures: the common pre-filter, one
// table per procedure that hands each message it knows to its handler, and the handlers that
// turn messages into events for the window's virtual operations.
#pragma once

#include <cstdint>

class Window;

enum class DispatchKind { Work, MdiFrame, MdiChild };

// True when the pre-filter handled the message; its answer is in rResult.
bool PreFilterMessage(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam,
                      intptr_t& rResult);
// The table of a registered class's procedure. rbDefault false: the procedure answers
// rResult without default processing.
void DispatchWindowMessage(Window& rWindow, DispatchKind eKind, uint16_t hWnd, uint16_t nMsg,
                           uint16_t wParam, intptr_t lParam, intptr_t& rResult, bool& rbDefault);
// The dialog procedure's table: its BOOL answer (real results through DWL_MSGRESULT).
int16_t DispatchDialogMessage(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                              intptr_t lParam);
// What the library's procedure on a native control does before the control's own procedure.
void DispatchControlMessage(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                            intptr_t lParam, intptr_t& rResult, bool& rbDefault);
// The keyboard and mouse of library-drawn controls come with the controls; false until then.
bool HandleSelfDrawnInput(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                          intptr_t lParam, intptr_t& rResult);
// The MDI frame's client window, made on the frame's WM_CREATE.
void CreateMDIClient(uint16_t hFrame);

// Move and size: the window object's position and size from its native window.
void HandleMove(Window& rWindow, uint16_t hWnd);
void HandleResize(Window& rWindow, uint16_t hWnd);
