// The buffers that drawing calls work in, kept by the machine's GDI from call to call: they
// grow to the sizes met and are never given back, so that once a DC is set up a drawing call
// allocates nothing.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "gdi/spanraster.h"
#include "gdi/surface.h"
#include "win16/gdi.h"

namespace win16::gdi {

struct RasterScratch {
  std::vector<uint8_t> pattern;   // a brush's rows laid out in the destination's format
  std::vector<uint8_t> keep;      // its transparent pixels
  std::vector<uint8_t> source;    // a source row laid out in the destination's format
  std::vector<uint8_t> combined;  // source rows combined where a stretch shrinks
  std::vector<int32_t> columns;   // the source columns of each destination column
  std::vector<int32_t> rows;      // and the source rows of each destination row
  std::vector<uint8_t> shuffles;  // the byte shuffles that gather a stretched row's blocks
  std::vector<int32_t> shuffled;  // the first source byte of each block
  std::vector<uint8_t> block;     // a row repeated, for filling whole rows at once
  SpanScratch spans;              // the rasteriser's
  std::vector<RGBQUAD> colors;    // a pattern's colours through the DC's palette
  // A blit's source halftoned for a black-and-white page, and the source columns it took.
  std::vector<uint8_t> halftone;
  Surface halftonePage;
  std::vector<std::pair<int32_t, int32_t>> covers;
};

}  // namespace win16::gdi
