// The native look of the library's own controls, the tool box and the status bar: the 3D
// button face with its frame, the plain 3D and flat frames and the symbols drawn on buttons.
// The colours are the system colours the library keeps; the look follows IsNewLook().
#pragma once

#include <cstdint>

#include "kutils/rectangle.h"

class Color;
class OutputDevice;

// Button style bits.
constexpr uint16_t BUTTON_DRAW_DEFAULT = 0x0001;
constexpr uint16_t BUTTON_DRAW_SQUARECORNERS = 0x0002;  // old look only
constexpr uint16_t BUTTON_DRAW_THINHIGHLIGHT = 0x0004;  // old look only
constexpr uint16_t BUTTON_DRAW_PRESSED = 0x0008;
constexpr uint16_t BUTTON_DRAW_CHECKED = 0x0010;
constexpr uint16_t BUTTON_DRAW_DONTKNOW = 0x0020;
constexpr uint16_t BUTTON_DRAW_NOTHING = 0x4000;  // and every value above

// Frame kinds (the low four bits) and flags.
constexpr uint16_t FRAME_DRAW_IN = 1;
constexpr uint16_t FRAME_DRAW_OUT = 2;
constexpr uint16_t FRAME_DRAW_NOFRAME = 3;
constexpr uint16_t FRAME_DRAW_GROUP = 4;
constexpr uint16_t FRAME_DRAW_DOUBLEIN = 5;
constexpr uint16_t FRAME_DRAW_FILL = 0x1000;
constexpr uint16_t FRAME_DRAW_3D = 0x2000;

// Symbol flags, in the high word beside the symbol number.
constexpr uint32_t SYMBOL_DRAW_FLAT = 0x00010000;
constexpr uint32_t SYMBOL_DRAW_DISABLE = 0x10000000;
constexpr uint32_t SYMBOL_DRAW_3D = 0x20000000;

// Draws frame and face of a push button into the DC (pixels, inclusive) and answers the
// rectangle left inside for its text and image; {0, 0, empty, empty} for the styles that draw
// nothing.
Rectangle DrawButtonFrame(uint16_t hDC, const Rectangle& rRect, uint16_t nStyle);
// The same on an output device in its own coordinates; without a DC the rectangle comes back
// and nothing is drawn.
Rectangle DrawButton(OutputDevice& rDev, const Rectangle& rRect, uint16_t nStyle);
// A 3D or flat frame; answers the rectangle inside it.
Rectangle DrawFrame(OutputDevice& rDev, const Rectangle& rRect, uint16_t nStyle);
// A symbol (low word) with its flags (high word) in the rectangle, as filled rectangles in
// the device's coordinates; the colour defaults to the button text colour.
void DrawSymbol(OutputDevice& rDev, const Rectangle& rRect, uint32_t nSymbol,
                const Color* pColor = nullptr);
