// Scan conversion of the GDI shapes and pen strokes into regions, in device pixels. The right
// and bottom edges of a bounding box are exclusive; a cosmetic line leaves out its last pixel.
#pragma once

#include <cstdint>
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

// The pixels of a one-pixel line from a up to, but not including, b.
std::vector<Pt> LinePixels(Pt a, Pt b);

Region EllipseRegion(const Box& box);
Region RoundRectRegion(const Box& box, int32_t cornerWidth, int32_t cornerHeight);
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

}  // namespace win16::gdi
