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
  DWORD compression = BI_RGB;  // BI_RLE8 with 8 bits, BI_RLE4 with 4
  DWORD sizeImage = 0;         // bytes of the compressed bits
};

// Checks a header: its size, a positive size within 16-bit coordinates, one plane, 1, 4, 8 or
// 24 bits, BI_RGB or the run-length encoding of its bit count, and a colour count the bit
// count allows.
std::optional<DibShape> ReadDibShape(const void* header);

struct Dib {
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bitCount = 0;
  int32_t stride = 0;
  uint8_t* bits = nullptr;  // the bottom row
  std::vector<RGBQUAD> colors;
  // The rows of a run-length encoded DIB, decoded: all its scans, not only a band of them.
  std::vector<uint8_t> decoded;
  bool Whole() const { return !decoded.empty(); }

  // The DIB as a surface, top row first; valid while the Dib lives.
  Surface View() const;
};

// The DIB of a header with its colour table, and its pixels. Palette indices resolve through
// the DC's palette (the default palette without a DC). Encoded pixels (biSizeImage bytes of
// them) are decoded; encoded data that breaks off inside a run is refused.
std::optional<Dib> ReadDib(const BITMAPINFO* info, const void* bits, UINT usage, Dc* dc);

}  // namespace win16::gdi
