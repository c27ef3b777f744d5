// Tracking rectangles drawn by inverting the screen (or a DC): the patterned three-pixel frame
// of a window being dragged or sized, the patterned area, or a focus rectangle. Drawing the same
// rectangle twice with the same style restores what was there.
#pragma once

#include <cstdint>

#include "kutils/rectangle.h"

// Styles: a focus rectangle, the patterned frame, the patterned area.
constexpr uint16_t TRACKRECT_FOCUS = 0x0001;
constexpr uint16_t TRACKRECT_FRAME = 0x0002;
constexpr uint16_t TRACKRECT_AREA = 0x0003;

// Inverts the rectangle (device pixels, right and bottom exclusive) on the DC in the style.
void DrawTrackRect(uint16_t hDC, int32_t nLeft, int32_t nTop, int32_t nRight, int32_t nBottom,
                   uint16_t nStyle);

// The screen's tracking rectangle: Begin and End nest; Show takes a screen rectangle (both
// edges inside) and erases the one shown before; the last End erases it.
void BeginScreenTracking();
void ShowScreenTrackRect(const Rectangle& rRect, uint16_t nStyle);
void EndScreenTracking();
