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

// Converts source pixel values to destination pixel values: a mono device bitmap takes the
// destination's text and background colours, a colour source becomes white where it shows the
// source DC's background in a mono destination, other sources go by their colours.
class SourceConverter {
 public:
  SourceConverter(Dc& dst, const Surface& dstSurface, const BlitSource& src);
  // Source values pass as they are: the formats and colour tables are one.
  bool IsRaw() const { return mode_ == Mode::Raw; }

  uint32_t operator()(uint32_t v) {
    switch (mode_) {
      case Mode::Raw: return v;
      case Mode::MonoToColor: return v ? back_ : text_;
      case Mode::ColorToMono: return v == srcBack_ ? 1u : 0u;
      case Mode::Lookup: return lookup_[v & 0xFF];
      case Mode::Nearest:
        if (v != lastIn_ || !haveLast_) {
          lastIn_ = v;
          lastOut_ = dstSurface_.PixelOf(src_.ColorOf(v));
          haveLast_ = true;
        }
        return lastOut_;
    }
    return v;
  }

 private:
  enum class Mode { Raw, MonoToColor, ColorToMono, Lookup, Nearest };
  const Surface& dstSurface_;
  const Surface& src_;
  Mode mode_ = Mode::Nearest;
  uint32_t text_ = 0, back_ = 0, srcBack_ = 0;
  std::array<uint32_t, 256> lookup_{};
  uint32_t lastIn_ = 0, lastOut_ = 0;
  bool haveLast_ = false;
};

// A blit worked out: the destination rectangle in surface coordinates, normalised; the
// source rectangle, normalised, and whether either axis runs the other way.
struct BlitPlan {
  int32_t left = 0;
  int32_t top = 0;
  int32_t w = 0;
  int32_t h = 0;
  bool mirrorX = false;
  bool mirrorY = false;
  const Surface* source = nullptr;  // null for codes without one
  int32_t srcLeft = 0;
  int32_t srcTop = 0;
  int32_t srcW = 1;
  int32_t srcH = 1;
  uint8_t code = 0;
  RopInfo info;
  Pattern pattern;  // for codes that read it
};

// The source positions that one destination position covers along an axis: [first, last],
// relative to the source rectangle.
struct Span1D {
  int32_t first;
  int32_t last;
};
Span1D SourceSpan(int32_t i, int32_t dstLen, int32_t srcLen, bool mirror);

// Runs a planned blit through the row operations; false where it leaves the blit to the
// per-pixel way (a stretch or mirror within one surface).
bool BlitRows(Dc& dst, Surface& target, const BlitPlan& plan, const BlitSource* src);

// Runs the raster operation on the device rectangle (x, y, width, height) of dst; a negative
// width or height against the source's mirrors. The source is null for codes without one.
bool Blit(Dc& dst, int32_t x, int32_t y, int32_t width, int32_t height, const BlitSource* src,
          DWORD rop);
// The same with the destination rectangle in dst's logical units.
bool BlitLogical(Dc& dst, int32_t x, int32_t y, int32_t width, int32_t height,
                 const BlitSource* src, DWORD rop);

}  // namespace win16::gdi
