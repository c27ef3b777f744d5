// Paints regions onto a device surface: a pen colour or a brush pattern mixed with the
// destination by a ROP2 code, inside a clip region. Works on device pixel values, so the
// mixing is that of the hardware (palette indices on a palette device).
#pragma once

#include <array>
#include <cstdint>

#include "gdi/rasterize.h"
#include "gdi/region.h"

namespace win16::gdi {

// The surface as the painter sees it; pixels outside it are neither read nor written.
class PixelTarget {
 public:
  virtual ~PixelTarget() = default;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual uint32_t Get(int32_t x, int32_t y) const = 0;
  virtual void Set(int32_t x, int32_t y, uint32_t pixel) = 0;
  // The bits of a pixel value that ROP2 mixes (0xFFFFFF for 24 bits, 0xFF for 8, 1 for mono).
  virtual uint32_t PixelMask() const = 0;
};

// What a brush or a pen puts down: one pixel value, or an 8 x 8 pattern aligned to the brush
// origin whose cleared opaque bits leave the destination alone (hatch gaps in transparent
// mode).
struct Paint {
  bool none = true;  // hollow brush or null pen
  std::array<uint32_t, 64> pixels{};
  uint64_t opaque = 0;  // bit y * 8 + x
  int32_t originX = 0;
  int32_t originY = 0;

  static Paint Solid(uint32_t pixel);
};

uint32_t Rop2(int rop2, uint32_t pen, uint32_t dest, uint32_t mask);

// The paints of one drawing call: the brush inside, the pen on the outline and, for a styled
// pen in opaque background mode, the background colour in its gaps.
struct Ink {
  Paint brush;
  Paint pen;
  Paint gaps;
  int rop2 = 13;  // R2_COPYPEN
};

class Painter {
 public:
  Painter(PixelTarget& target, const Region& clip);
  void Fill(const Region& area, const Paint& paint, int rop2);
  // A shape moved by (dx, dy) first: fill, then pen, then gaps, each pixel mixed once.
  void Draw(const ShapeStroke& shape, const Ink& ink, int32_t dx = 0, int32_t dy = 0);
  // The area of same-coloured pixels 4-connected to (x, y): those equal to colour when
  // surface is set, else those different from it. Empty when the start does not qualify.
  Region FloodArea(int32_t x, int32_t y, uint32_t colour, bool surface) const;
  const Region& Clip() const { return clip_; }

 private:
  PixelTarget& target_;
  Region clip_;  // already cut to the surface
};

}  // namespace win16::gdi
