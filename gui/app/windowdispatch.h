// The message dispatch behind the library's window procedures: the common pre-filter, one
// table per procedure that hands each message it knows to its handler, and the handlers that
// turn messages into events for the window's virtual operations.
#pragma once

#include <cstdint>

#include "kutils/point.h"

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
// The keyboard and mouse of library-drawn controls, answered by the controls; false while
// none are entered.
bool HandleSelfDrawnInput(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                          intptr_t lParam, intptr_t& rResult);
// The controls layer enters the paint and input of its library-drawn kinds as it loads.
using SelfDrawnPaintProc = void (*)(Window& rWindow);
using SelfDrawnInputProc = bool (*)(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                                    intptr_t lParam, intptr_t& rResult);
void SetSelfDrawnControlProcs(SelfDrawnPaintProc pPaint, SelfDrawnInputProc pInput);
// Paints a library-drawn control whose Paint reached the default.
void PaintSelfDrawn(Window& rWindow);
// WM_HSCROLL and WM_VSCROLL from a native scroll bar control, handled by the scroll bar
// class that the controls layer enters as it loads; nothing before.
using ScrollBarMessageProc = bool (*)(uint16_t nCode, intptr_t lParam);
void SetScrollBarMessageProc(ScrollBarMessageProc pProc);
void RouteScrollBarMessage(uint16_t nCode, intptr_t lParam);
// The MDI frame's client window, made on the frame's WM_CREATE.
void CreateMDIClient(uint16_t hFrame);

// Move and size: the window object's position and size from its native window.
void HandleMove(Window& rWindow, uint16_t hWnd);
void HandleResize(Window& rWindow, uint16_t hWnd);

// After every handled message: the cached window DCs go back.
void FlushDeferredReleases();

// Mouse, keys, focus and activation. The bool answers say whether the default is wanted.
bool HandleMouseMove(Window& rWindow, uint16_t hWnd, uint16_t wParam, intptr_t lParam);
bool HandleMouseButtonDown(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                           intptr_t lParam);
bool HandleMouseButtonUp(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                         intptr_t lParam);
bool HandleKeyMessage(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                      intptr_t lParam);
void HandleFocusMessage(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam);
void DeliverFocusChange(Window& rWindow, bool bGained);
void HandleActivate(Window& rWindow, uint16_t hWnd, bool bActive, intptr_t lParam, bool bMdiChild);
void HandleActivateApp(bool bActive);
uint16_t ChildUnderPoint(uint16_t hWnd, const Point& rPos);
void MouseLeave();
void CloseDroppedCombo();
bool IsFloatingWindowHandle(uint16_t hWnd);
// The mouse timer of the library start.
class Timer;
Timer* CreateMouseTimer();
// The accelerator test of the message loop (bHook false) and the message-filter hook; pMsg is
// the native message.
bool AcceleratorTest(void* pMsg, bool bHook);

// Window state, painting, system changes and native control notifications.
bool HandleMinMaxInfo(Window& rWindow, intptr_t lParam);
bool HandleSysCommand(Window& rWindow, uint16_t wParam);
void HandlePaint(Window& rWindow, uint16_t hWnd);
intptr_t HandleEraseBackground(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                               intptr_t lParam);
intptr_t HandlePaintIcon(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                         intptr_t lParam);
// WM_QUERYNEWPALETTE and WM_PALETTECHANGED: the number of entries that changed.
intptr_t HandlePaletteMessage(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam);
void HandleSystemChange(uint16_t nMsg, intptr_t lParam);
void BroadcastSettingsChanged(uint16_t nCode, const uint32_t* pData);
intptr_t RouteControlCommand(uint16_t hWnd, uint16_t nId, intptr_t lParam);
bool HandleCtlColor(uint16_t hDC, uint16_t hChild, uint16_t nType, uint16_t& rhBrush);
void MeasureOwnerItem(uint16_t hWnd, intptr_t lParam);
void HandleDrawItem(intptr_t lParam);
void HandleHelpRequest(Window& rWindow, uint16_t wParam, intptr_t lParam);

// The library's private window messages (WM_USER + n) and the deferred control notification
// codes.
constexpr uint16_t kHelpRequestMessage = 1124;     // wParam the help mode, lParam the screen point
constexpr uint16_t kMdiFrameActiveMessage = 1134;  // to the active MDI child: wParam active
constexpr uint16_t kUserEventMessage = 1144;       // lParam the posted user event
constexpr uint16_t kAppEventMessage = 1154;        // lParam the application event
constexpr uint16_t kMdiLayoutMessage = 1164;
constexpr uint16_t kDragFirstMessage = 1174;  // to 1176: the library's drag protocol
constexpr uint16_t kDragLastMessage = 1176;
constexpr uint16_t kFloatCaptionMessage = 1184;  // wParam: the main window is active
constexpr uint16_t kTitleButtonMessage = 1185;   // a floating window's title button repeats
constexpr uint16_t kFocusBackMessage = 1186;     // a floating window gives the focus back
constexpr uint16_t kControlCommandMessage = 1194;
constexpr uint16_t kComboEditChanged = 1970;
constexpr uint16_t kListSelChanged = 1971;
