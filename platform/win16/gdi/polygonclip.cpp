/*
 * Builds a polygon's region within a box by passing its stored outline and fill mode to
 * PolygonRegion.
 */
#include "gdi/polygonclip.h"

#include "gdi/rasterize.h"

namespace win16::gdi {

Region PolygonShape::Build(const Box& limit) const {
  return PolygonRegion(points, counts, mode, limit);
}

}  // namespace win16::gdi
