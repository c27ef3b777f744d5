/*
 * Draws regions onto a pixel target, one pixel at a time, mixing paint with what is there by a
 * raster operation. The constructor cuts the clip to the target's bounds, and Fill and FloodArea
 * rely on that to stay inside it. Draw splits a stroked shape into three Fill calls, and Fill puts
 * its pixels through Rop2. FloodArea paints nothing: it searches outwards from a point and returns
 * the area it found as a region.
 */
#include "gdi/painter.h"

#include <cstddef>
#include <vector>

#include "win16/draw.h"

namespace win16::gdi {

Paint Paint::Solid(uint32_t pixel) {
  Paint p;
  p.none = false;
  p.pixels.fill(pixel);
  p.opaque = ~uint64_t{0};
  return p;
}

// Bits outside mask come back as 0. With mask 0xFF, pen 0xF0 and dest 0x3C, R2_XORPEN gives 0xCC,
// and a second pass gives 0x3C again. An unknown code leaves the masked dest as it was.
uint32_t Rop2(int rop2, uint32_t pen, uint32_t dest, uint32_t mask) {
  uint32_t p = pen & mask;
  uint32_t d = dest & mask;
  uint32_t r = d;
  switch (rop2) {
    case R2_BLACK: r = 0; break;
    case R2_NOTMERGEPEN: r = ~(p | d); break;
    case R2_MASKNOTPEN: r = ~p & d; break;
    case R2_NOTCOPYPEN: r = ~p; break;
    case R2_MASKPENNOT: r = p & ~d; break;
    case R2_NOT: r = ~d; break;
    case R2_XORPEN: r = p ^ d; break;
    case R2_NOTMASKPEN: r = ~(p & d); break;
    case R2_MASKPEN: r = p & d; break;
    case R2_NOTXORPEN: r = ~(p ^ d); break;
    case R2_NOP: r = d; break;
    case R2_MERGENOTPEN: r = ~p | d; break;
    case R2_COPYPEN: r = p; break;
    case R2_MERGEPENNOT: r = p | ~d; break;
    case R2_MERGEPEN: r = p | d; break;
    case R2_WHITE: r = ~uint32_t{0}; break;
    default: break;
  }
  return r & mask;
}

Painter::Painter(PixelTarget& target, const Region& clip)
    : target_(target),
      clip_(Region::Combine(clip, Region::FromBox(0, 0, target.Width(), target.Height()),
                            RegionOp::And)) {}

void Painter::Fill(const Region& area, const Paint& paint, int rop2) {
  if (paint.none || rop2 == R2_NOP) return;
  Region visible = Region::Combine(area, clip_, RegionOp::And);
  uint32_t mask = target_.PixelMask();
  for (const Band& band : visible.Bands()) {
    for (int32_t y = band.top; y < band.bottom; ++y) {
      uint32_t row = static_cast<uint32_t>(y - paint.originY) & 7;
      for (const Span& s : band.spans) {
        for (int32_t x = s.left; x < s.right; ++x) {
          // Picks a cell of the 8 by 8 pattern, anchored at the paint's origin. The unsigned wrap
          // keeps the pattern in step to the left of the origin too: x 3 with originX 5 gives
          // column 6.
          uint32_t i = row * 8 + (static_cast<uint32_t>(x - paint.originX) & 7);
          if (!((paint.opaque >> i) & 1)) continue;
          target_.Set(x, y, Rop2(rop2, paint.pixels[i], target_.Get(x, y), mask));
        }
      }
    }
  }
}

void Painter::Draw(const ShapeStroke& shape, const Ink& ink, int32_t dx, int32_t dy) {
  auto moved = [&](const Region& r) {
    Region m = r;
    m.Offset(dx, dy);
    return m;
  };
  // The order matters: the pen goes over the brush where the two overlap.
  Fill(moved(shape.fill), ink.brush, ink.rop2);
  Fill(moved(shape.pen.on), ink.pen, ink.rop2);
  Fill(moved(shape.pen.gaps), ink.gaps, ink.rop2);
}

Region Painter::FloodArea(int32_t x, int32_t y, uint32_t colour, bool surface) const {
  uint32_t mask = target_.PixelMask();
  auto fills = [&](int32_t px, int32_t py) {
    if (!clip_.Contains(px, py)) return false;
    bool same = (target_.Get(px, py) & mask) == (colour & mask);
    return surface ? same : !same;
  };
  if (!fills(x, y)) return {};
  // Span filling: each run is taken whole, then the rows above and below are searched.
  int32_t w = target_.Width();
  std::vector<uint8_t> seen(
      static_cast<std::size_t>(w) * static_cast<std::size_t>(target_.Height()), 0);
  auto mark = [&](int32_t px, int32_t py) -> uint8_t& {
    return seen[static_cast<std::size_t>(py) * static_cast<std::size_t>(w) +
                static_cast<std::size_t>(px)];
  };
  RegionBuilder out;
  std::vector<std::pair<int32_t, int32_t>> todo{{x, y}};
  while (!todo.empty()) {
    auto [sx, sy] = todo.back();
    todo.pop_back();
    // A run queues the fillable pixels of its neighbour rows one by one, so the first one popped
    // takes the whole run it lies in and the others from that run are dropped here.
    if (mark(sx, sy) || !fills(sx, sy)) continue;
    int32_t left = sx;
    int32_t right = sx + 1;
    while (left > 0 && !mark(left - 1, sy) && fills(left - 1, sy)) --left;
    while (right < w && !mark(right, sy) && fills(right, sy)) ++right;
    for (int32_t i = left; i < right; ++i) mark(i, sy) = 1;
    out.Add(sy, left, right);
    for (int32_t ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= target_.Height()) continue;
      for (int32_t i = left; i < right; ++i) {
        if (!mark(i, ny) && fills(i, ny)) todo.push_back({i, ny});
      }
    }
  }
  return out.Build();
}

}  // namespace win16::gdi
