// The 3D look of native controls before Windows 3.95: the task's native dialogs, found with a
// CBT hook, are subclassed with their check boxes, radio buttons, group boxes, push buttons
// and fixed texts; edits, list and combo boxes get sunken frames; check and radio marks come
// from a bitmap recoloured to the system colours. Library windows use the same painting for
// their own native children. On the new look nothing is installed; only the disabled text
// drawing is shared.
#pragma once

#include <cstdint>

#include "kutils/rectangle.h"

class Window;

// The kinds of Draw3DButtonControl.
constexpr uint16_t LOOK3D_FIXEDTEXT = 0x0002;
constexpr uint16_t LOOK3D_GROUPBOX = 0x0004;
constexpr uint16_t LOOK3D_BUTTON = 0x0010;

// The check-mark bitmap: images of 14 x 13 pixels at these columns and rows.
constexpr int16_t CHECK3D_WIDTH = 14;
constexpr int16_t CHECK3D_HEIGHT = 13;
constexpr uint16_t CHECK3D_RESOURCE = 25000;

// Switches the look on; with bColorsOnly (after a system-colour change) only the bitmap is
// built again.
void Enable3DLook(bool bColorsOnly);
void Disable3DLook();
// Whether Enable3DLook installed the look and it has not been removed.
bool Is3DLookInstalled();

// The sunken frames around a library window's bordered children.
void DrawControlFrames(Window& rWindow, uint16_t hDC);
// Paints a native button (LOOK3D_BUTTON), group box or fixed text in the 3D look.
void Draw3DButtonControl(uint16_t hWnd, uint16_t hDC, uint16_t nKind, bool bStateOnly,
                         bool bUseFont, bool bErase);
// DrawText when enabled; the disabled look otherwise.
void Draw3DText(uint16_t hDC, uint32_t nBackColor, const char* pText, int16_t nLen,
                const Rectangle& rRect, uint16_t nFormat, bool bEnabled);

// The frame and caption of a visible dialog with a modal frame; true when it handled the
// message, with the answer in rResult.
bool Paint3DDialogFrame(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam,
                        intptr_t& rResult);

// The 3D rows of the library's control procedure: a native button, group box or fixed text
// of the 3D look (old look only), whose own procedure is pPrev. True when the message was
// answered (rResult).
bool Handle3DControlMessage(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                            intptr_t lParam, intptr_t& rResult);

// The push-button frame comes from the controls layer, which enters it as it loads: the frame
// and face into the DC, answering the inner rectangle (pixels, inclusive).
using ButtonFrameProc = Rectangle (*)(uint16_t hDC, const Rectangle& rRect, uint16_t nStyle);
void SetButtonFrameProc(ButtonFrameProc pProc);
