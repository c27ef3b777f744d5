// Reading the packed DIB layouts that callers hand to GDI: a BITMAPINFOHEADER (40 bytes or
// more) or BITMAPCOREHEADER (12 bytes), the colour table (RGBQUAD, RGBTRIPLE or, with
// DIB_PAL_COLORS, WORD palette indices), and bottom-up rows padded to 4 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gdi/dc.h"
#include "gdi/surface.h"

namespace win16::gdi {

struct DibShape {
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bitCount = 0;
  uint32_t colorCount = 0;  // entries of the colour table
  uint32_t headerSize = 0;
  bool core = false;
};

// Checks a header: its size, a positive size within 16-bit coordinates, one plane, 1, 4, 8 or
// 24 bits, BI_RGB, and a colour count the bit count allows.
std::optional<DibShape> ReadDibShape(const void* header);

struct Dib {
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bitCount = 0;
  int32_t stride = 0;
  uint8_t* bits = nullptr;  // the bottom row
  std::vector<RGBQUAD> colors;

  // The DIB as a surface, top row first; valid while the Dib lives.
  Surface View() const;
};

// The DIB of a header with its colour table, and its pixels. Palette indices resolve through
// the DC's palette (the default palette without a DC).
std::optional<Dib> ReadDib(const BITMAPINFO* info, const void* bits, UINT usage, Dc* dc);

}  // namespace win16::gdi
