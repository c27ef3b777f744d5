// Control text in the native look: one line at a point, in the DC's text colour, or grey
// (the system's disabled look) when disabled. Native handles are plain 16-bit values here.
#pragma once

#include <cstdint>

// nLen -1 draws up to the terminating zero.
void DrawControlText(uint16_t hDC, int16_t nX, int16_t nY, const char* pText, int16_t nLen,
                     bool bDisabled);
