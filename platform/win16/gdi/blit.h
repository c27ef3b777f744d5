// The raster-operation engine: pattern, source and destination combined by any of the 256
// ternary raster codes, with colour conversion between the source and the destination format
// and stretching by the DC's stretch mode.
#pragma once

#include <array>
#include <cstdint>

#include "gdi/dc.h"

namespace win16::gdi {

// What a ternary raster code reads; the code is the byte in bits 16-23 of a ROP.
struct RopInfo {
  bool usesPattern = false;
  bool usesSource = false;
  bool usesDest = false;
};
const RopInfo& Rop3Info(DWORD rop);
// The code's function on pattern, source and destination bits.
uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d);

// A source of a blit: a device surface (mono mixed by text and background colours, colour
// sources tested against the source DC's background colour for a mono destination) or a DIB
// (its colour table only).
struct BlitSource {
  const Surface* surface = nullptr;
  Dc* dc = nullptr;  // null for a DIB
  int32_t x = 0;     // surface coordinates of the source rectangle
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// A brush as the DC paints it: 8 x 8 pixel values in the DC's format, with the pixels that
// leave the destination alone (hatch gaps in transparent mode); not aligned to the origin.
struct Pattern {
  bool hollow = false;
  std::array<uint32_t, 64> pixels{};
  uint64_t transparent = 0;
};
struct GdiState;
Pattern ResolvePattern(GdiState& g, Dc& dc, HBRUSH hBrush);

// Runs the raster operation on the device rectangle (x, y, width, height) of dst; a negative
// width or height against the source's mirrors. The source is null for codes without one.
bool Blit(Dc& dst, int32_t x, int32_t y, int32_t width, int32_t height, const BlitSource* src,
          DWORD rop);
// The same with the destination rectangle in dst's logical units.
bool BlitLogical(Dc& dst, int32_t x, int32_t y, int32_t width, int32_t height,
                 const BlitSource* src, DWORD rop);

}  // namespace win16::gdi
