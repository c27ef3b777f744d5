// Scan conversion of the GDI shapes and pen strokes into regions, in device pixels. The right
// and bottom edges of a bounding box are exclusive; a cosmetic line leaves out its last pixel.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "gdi/geometry.h"
#include "gdi/region.h"

namespace win16::gdi {

// Filled shapes; only the part within limit is worked out.
Region EllipseRegion(const Box& box, const Box& limit = kEverywhere);
Region RoundRectRegion(const Box& box, int32_t cornerWidth, int32_t cornerHeight,
                       const Box& limit = kEverywhere);
// Polygons are closed implicitly; mode is ALTERNATE or WINDING. A pixel is inside when its
// top-left corner is: so a polygon along a rectangle's corners covers that rectangle exactly.
Region PolygonRegion(const std::vector<Pt>& points, const std::vector<int32_t>& counts, int mode,
                     const Box& limit = kEverywhere);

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
  RegionBuilder on_;
  RegionBuilder gaps_;
  PenWalker<RegionBuilder> walker_;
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
