// Halftoning: how a black-and-white printer shows colours. Like the drivers of such printers,
// the page takes each colour as an ordered-dither pattern of its brightness: an 8 x 8 cell of
// Bayer's matrix with as many white dots of its 64 as the colour is bright, laid over the page
// from its corner. Brushes, pens, text and pictures of one colour so share one pattern, areas
// of one colour join without a seam, and only black and white print solid.
#pragma once

#include <cstdint>

#include "gdi/blit.h"
#include "gdi/dc.h"
#include "gdi/painter.h"

namespace win16::gdi {

// Whether the DC draws on a page that halftones its colours.
bool Halftones(Dc& dc);

// The white dots of the 64 of a cell for a plain RGB colour: its brightness, red, green and
// blue weighed 30, 59 and 11, over 255.
int HalftoneLevel(COLORREF rgb);

// The page's pixel (1 white, 0 black) at surface (x, y) for a colour of that level.
uint32_t HalftoneDot(int level, int64_t x, int64_t y);

// What a colour reference paints on the DC: its pixel, or on a halftoning page its pattern,
// aligned to the surface.
Paint ColorPaint(Dc& dc, COLORREF color);

// A blit's colour source on a halftoning page: its pixels stretched over the destination
// rectangle as the DC's stretch mode takes them, each halftoned where it lands, into a page
// of the destination's format that `plan` and `src` then copy from unstretched. False (both
// unchanged) for a black-and-white device bitmap, which the page takes as it is, and when the
// memory cannot be had.
bool HalftoneSource(Dc& dst, BlitPlan& plan, BlitSource& src);

}  // namespace win16::gdi
