// Turns a run of glyphs into device pixels: the ink of the glyphs with the font's underline and
// strikeout, and the character-cell box that an opaque background fills, both turned by the
// font's escapement. Painting them is the DC's business (text.cpp).
#pragma once

#include <string_view>
#include <vector>

#include "gdi/fontprovider.h"
#include "gdi/geometry.h"
#include "gdi/region.h"

namespace win16::gdi {

struct TextRun {
  PixelMask ink;
  PixelMask box;
};

// `offsets` holds, per character, its origin along the baseline from the start of the run;
// `extent` is the run's advance. The run turns about the reference point (x, y), from which
// the first character cell's top-left corner lies at (du, dv) before the turn. The masks hold
// only what falls in the visible box.
TextRun RasterizeText(const RealizedFont& font, std::string_view text,
                      const std::vector<long>& offsets, long extent, long x, long y, long du,
                      long dv, const Box& visible = kEverywhere);

// The same for a run that is not turned, as runs of device rows instead of masks: the ink
// (its runs may overlap where glyphs do) into `ink`, the character-cell box into `box`. The
// pixels are those the masks of RasterizeText hold; false when the run is too large to show.
bool LayTextRun(const RealizedFont& font, std::string_view text, const std::vector<long>& offsets,
                long extent, long x, long y, long du, long dv, std::vector<RowSpan>& ink, Box& box);

}  // namespace win16::gdi
