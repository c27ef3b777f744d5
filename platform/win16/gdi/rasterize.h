// Scan conversion of the GDI shapes and pen strokes into regions, in device pixels. The right
// and bottom edges of a bounding box are exclusive; a cosmetic line leaves out its last pixel.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "gdi/region.h"

namespace win16::gdi {

struct Pt {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Pt&) const = default;
};

// Where results can matter: what falls outside is not worked out at all. Callers pass the
// bounds of their clip, so that huge shapes and wide pens cost what is visible.
constexpr Box kEverywhere{INT32_MIN / 4, INT32_MIN / 4, INT32_MAX / 4, INT32_MAX / 4};

// Rows and pixels the rasterisers have worked through so far on this thread: what tests bound
// to show that a drawing call costs what it shows, not what its coordinates span.
uint64_t RasterWork();
void CountRasterWork(uint64_t n);

// The pixels of a one-pixel line from a up to, but not including, b: Bresenham along the
// major axis, the minor one stepping when the error passes half a pixel. Any step's pixel is
// found directly, so a line is walked only where it can be seen.
class LineWalk {
 public:
  LineWalk(Pt a, Pt b);
  int64_t Steps() const { return major_; }
  // The steps [first, last) whose pixels lie in the box grown by reach; empty when none.
  std::pair<int64_t, int64_t> Within(const Box& box, int64_t reach) const;
  // Calls visit(Pt) for the steps [first, last) in order.
  template <class Visit>
  void Walk(int64_t first, int64_t last, Visit visit) const;

 private:
  int64_t MinorSteps(int64_t i) const;
  // The first step after which k minor steps have been taken; Steps() when never.
  int64_t FirstWithMinorSteps(int64_t k) const;
  std::pair<int64_t, int64_t> Within(int64_t alongLo, int64_t alongHi, int64_t acrossLo,
                                     int64_t acrossHi) const;
  bool xMajor_ = true;
  int64_t major_ = 0;
  int64_t minor_ = 0;
  int64_t along_ = 0;
  int64_t across_ = 0;
  int64_t stepAlong_ = 1;
  int64_t stepAcross_ = 1;
};

// Filled shapes; only the part within limit is worked out.
Region EllipseRegion(const Box& box, const Box& limit = kEverywhere);
Region RoundRectRegion(const Box& box, int32_t cornerWidth, int32_t cornerHeight,
                       const Box& limit = kEverywhere);
// Polygons are closed implicitly; mode is ALTERNATE or WINDING. A pixel is inside when its
// top-left corner is: so a polygon along a rectangle's corners covers that rectangle exactly.
Region PolygonRegion(const std::vector<Pt>& points, const std::vector<int32_t>& counts, int mode,
                     const Box& limit = kEverywhere);

// A pen as the rasterisers see it: width in device pixels (at least 1).
struct PenShape {
  int style = 0;  // PS_...
  int32_t width = 1;
};

// What a pen paints: pixels in the pen colour, and the gaps of a styled pen, which take the
// background colour when the background mode is opaque.
struct Stroke {
  Region on;
  Region gaps;
};

// Collects the segments of one line drawing call; the dash pattern runs on across segments.
class LineStroker {
 public:
  explicit LineStroker(PenShape pen, const Box& limit = kEverywhere);
  void Segment(Pt a, Pt b);
  // Paints one more pixel, as the end of a polyline closed by hand.
  void Pixel(Pt p);
  Stroke Finish() const;

 private:
  void Put(Pt p);
  PenShape pen_;
  Box limit_;
  uint32_t step_ = 0;
  RegionBuilder on_;
  RegionBuilder gaps_;
};

// Whether a pen style draws gaps: styled pens wider than one pixel are drawn solid.
bool IsStyled(PenShape pen);

enum class ShapeKind { Rectangle, RoundRect, Ellipse, Chord, Pie };

struct ShapeParams {
  ShapeKind kind = ShapeKind::Rectangle;
  Box box;                  // normalised, right and bottom exclusive
  int32_t cornerWidth = 0;  // round rectangles
  int32_t cornerHeight = 0;
  Pt start;  // chords and pies: the radial points, counter-clockwise from start to end
  Pt end;
  Box limit = kEverywhere;
};

struct ShapeStroke {
  Region fill;
  Stroke pen;
};

// A filled shape with its outline. A null pen leaves no outline and the fill one pixel short
// on the right and at the bottom; an inside-frame pen keeps the whole outline inside the box.
ShapeStroke StrokeShape(const ShapeParams& shape, PenShape pen);

// The outline of the arc from the radial point start counter-clockwise to end.
Stroke StrokeArc(const Box& box, Pt start, Pt end, PenShape pen, const Box& limit = kEverywhere);

template <class Visit>
void LineWalk::Walk(int64_t first, int64_t last, Visit visit) const {
  if (first >= last) return;
  int64_t k = MinorSteps(first);
  int64_t along = along_ + stepAlong_ * first;
  int64_t across = across_ + stepAcross_ * k;
  // The error of step i: 2 minor (i + 1) - major - 2 major k, small whatever i is.
  using Wide = __int128;
  auto err = static_cast<int64_t>(Wide{2} * minor_ * (first + 1) - major_ - Wide{2} * major_ * k);
  for (int64_t i = first; i < last; ++i) {
    CountRasterWork(1);
    visit(xMajor_ ? Pt{static_cast<int32_t>(along), static_cast<int32_t>(across)}
                  : Pt{static_cast<int32_t>(across), static_cast<int32_t>(along)});
    if (err > 0) {
      across += stepAcross_;
      err -= 2 * major_;
    }
    err += 2 * minor_;
    along += stepAlong_;
  }
}

}  // namespace win16::gdi
