// The surface descriptor that every GDI family renders through: a block of pixel rows in one
// of the formats 1, 4, 8 or 24 bits per pixel, with a colour table for the indexed formats.
//
// A pixel value is what the format stores: an index for 1, 4 and 8 bits, and 0x00RRGGBB for
// 24 bits (stored blue, green, red). Rows may run upwards (negative stride), so that a
// bottom-up DIB is a surface without copying.
#pragma once

#include <cstdint>
#include <vector>

#include "win16/gdi.h"

namespace win16::gdi {

struct Surface;

// The primitives of one pixel format.
struct PixelFormat {
  uint32_t (*get)(const Surface&, int32_t x, int32_t y);
  void (*set)(Surface&, int32_t x, int32_t y, uint32_t pixel);
  uint32_t mask;  // the bits a pixel value of the format can hold
};

const PixelFormat& FormatOf(uint16_t bitCount);

struct Surface {
  uint8_t* bits = nullptr;  // the top row
  int32_t stride = 0;       // bytes from one row to the next one down
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bitCount = 0;
  // The colours of the indices (1, 4, 8 bits); may be shorter than the format allows.
  const std::vector<RGBQUAD>* colors = nullptr;
  // A device bitmap of one plane and one bit: mixed with colour by the text and background
  // colours in raster operations. A DIB of one bit is not.
  bool mono = false;

  uint32_t Get(int32_t x, int32_t y) const { return FormatOf(bitCount).get(*this, x, y); }
  void Set(int32_t x, int32_t y, uint32_t pixel) { FormatOf(bitCount).set(*this, x, y, pixel); }
  uint32_t Mask() const { return FormatOf(bitCount).mask; }
  bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  // The colour a pixel value shows (a plain RGB reference).
  COLORREF ColorOf(uint32_t pixel) const;
  // The pixel value nearest to a plain RGB colour.
  uint32_t PixelOf(COLORREF rgb) const;
};

// Bytes of a row of w pixels: DDB rows are WORD-aligned, DIB rows DWORD-aligned. Zero when the
// row would not fit in 31 bits.
int32_t DdbStride(int32_t width, uint16_t bitCount);
int32_t DibStride(int32_t width, uint16_t bitCount);

// Index of the colour of the table nearest to rgb (squared distance, lowest index on ties).
uint32_t NearestIndex(const std::vector<RGBQUAD>& table, COLORREF rgb);

COLORREF ToColorRef(const RGBQUAD& q);
RGBQUAD ToRgbQuad(COLORREF c);
// Between COLORREF (0x00BBGGRR) and the 24-bit pixel value (0x00RRGGBB).
uint32_t RgbToPixel24(COLORREF c);
COLORREF Pixel24ToRgb(uint32_t pixel);

// The fixed tables: black and white; the sixteen colours of the 4-bit formats.
const std::vector<RGBQUAD>& MonoColors();
const std::vector<RGBQUAD>& VgaColors();

}  // namespace win16::gdi
