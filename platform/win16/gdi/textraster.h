// Turns a run of glyphs into device pixels: the ink of the glyphs with the font's underline and
// strikeout, and the character-cell box that an opaque background fills, both turned by the
// font's escapement. Painting them is the DC's business (text.cpp).
#pragma once

#include <string_view>
#include <vector>

#include "gdi/fontprovider.h"

namespace win16 {

// A set of device pixels within a bounding box.
struct TextMask {
  INT left = 0;
  INT top = 0;
  INT width = 0;
  INT height = 0;
  std::vector<uint8_t> bits;

  bool At(INT x, INT y) const;
  void Set(INT x, INT y);  // (x, y) from the box's corner, inside it
  void Resize(INT l, INT t, INT w, INT h);
};

struct TextRun {
  TextMask ink;
  TextMask box;
};

// `offsets` holds, per character, its origin along the baseline from the start of the run;
// `extent` is the run's advance. The run turns about the reference point (x, y), from which
// the first character cell's top-left corner lies at (du, dv) before the turn.
TextRun RasterizeText(const RealizedFont& font, std::string_view text,
                      const std::vector<long>& offsets, long extent, long x, long y, long du,
                      long dv);

}  // namespace win16
