// A polygon region kept as its outline and built only over the part that is asked for. Its
// 16-bit coordinates can reach over 65536 rows, of which a clip shows only its surface's: a
// region object of a polygon is built in full only when something needs all of it, and a DC's
// clip taken from one only over the rows and columns the DC can show, further as more can.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gdi/geometry.h"
#include "gdi/region.h"

namespace win16::gdi {

struct PolygonShape {
  std::vector<Pt> points;
  std::vector<int32_t> counts;
  int mode = 1;  // ALTERNATE or WINDING
  // The region's part within the box.
  Region Build(const Box& limit) const;
};

// A DC's clip taken from a polygon: the clip region is the polygon's within the rectangles
// it was cut to, moved by (dx, dy); built within extent, and outside it still to be built.
struct PolygonClip {
  std::shared_ptr<const PolygonShape> shape;
  int32_t dx = 0;
  int32_t dy = 0;
  Box extent;  // empty while nothing is built
  // The rectangles' intersection in the shape's own coordinates, so that it moves with it.
  Box within = kEverywhere;
};

}  // namespace win16::gdi
