// What every drawing call takes from its DC: the surface, the clip, the mapping, and the pen
// and brush as the rasterisers and the painter see them.
#pragma once

#include <memory>
#include <optional>

#include "gdi/blit.h"
#include "gdi/dc.h"
#include "gdi/gdiobject.h"
#include "gdi/mapping.h"
#include "gdi/painter.h"
#include "gdi/rasterize.h"
#include "gdi/region.h"
#include "gdi/spanraster.h"

namespace win16::gdi {

class SurfaceTarget : public PixelTarget {
 public:
  explicit SurfaceTarget(Surface& s) : s_(s) {}
  int32_t Width() const override { return s_.width; }
  int32_t Height() const override { return s_.height; }
  uint32_t Get(int32_t x, int32_t y) const override { return s_.Get(x, y); }
  void Set(int32_t x, int32_t y, uint32_t pixel) override { s_.Set(x, y, pixel); }
  uint32_t PixelMask() const override { return s_.Mask(); }

 private:
  Surface& s_;
};

// The region behind a region object, built in full where it was not yet; null for any other
// handle.
Region* FindRegion(HRGN h);
// The region object itself, a polygon's perhaps not built yet.
RegionObject* FindRegionObject(HRGN h);
HRGN NewRegionObject(Region r);
// A region object of a polygon, built when it is first needed (polygonclip.h).
HRGN NewPolygonRegionObject(std::shared_ptr<const PolygonShape> polygon);

// The area of the surface a DC may draw on, in surface coordinates: the surface, the visible
// rectangle and region, and the clip region moved by the device origin.
Region SurfaceClip(Dc& dc);
// The same in the DC's device units.
Region DeviceClip(Dc& dc);

DeviceMetrics MetricsOf(Dc& dc);

// A logical rectangle in device units, ordered so that left <= right and top <= bottom.
Box DeviceBox(const Mapping& m, int32_t left, int32_t top, int32_t right, int32_t bottom);

// A region in logical units in device units: each band and span mapped through the window
// and viewport, so a region scales and flips with the mapping as rectangles do.
Region DeviceRegion(const Mapping& m, const Region& logical);

// The brush as the painter paints it, aligned to the DC's brush origin.
Paint BrushPaint(Dc& dc, HBRUSH hBrush);

// One drawing call on a DC with a surface.
struct DrawCall {
  Dc* dc = nullptr;
  Surface* surface = nullptr;
  Mapping map;
  PenShape pen;
  Ink ink;
  Box limit;  // the bounds of the clip, in device units

  Pt Device(int32_t x, int32_t y) const { return {map.ToDeviceX(x), map.ToDeviceY(y)}; }
  // Whether a device pixel lies within the DC's clip.
  bool Visible(Pt p) const {
    const int64_t x = int64_t{p.x} + dc->origin.x;
    const int64_t y = int64_t{p.y} + dc->origin.y;
    return x >= INT32_MIN && x <= INT32_MAX && y >= INT32_MIN && y <= INT32_MAX &&
           dc->Clip().Contains(static_cast<int32_t>(x), static_cast<int32_t>(y));
  }
  Box DeviceBox(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
    return gdi::DeviceBox(map, left, top, right, bottom);
  }
  void Draw(const ShapeStroke& shape, const Ink& with) const;
  void Draw(const ShapeStroke& shape) const { Draw(shape, ink); }

  // The drawing calls' rasterising and painting, through the rows or, when the machine asks
  // for it, the per-pixel reference.
  // A filled shape with its outline, in the DC's pen and brush.
  void Shape(const ShapeParams& s) const;
  // The segments that walk(lines) walks (calling lines.Segment and lines.Pixel), in the pen.
  template <class Walk>
  void Lines(Walk walk) const;
  void Arc(const Box& box, Pt start, Pt end) const;
  // The polygons of scratch.spans.points and .counts, filled in the mode and outlined.
  void Polygons(int mode) const;
  // An area (device units) painted with a paint and a ROP2 code.
  void Fill(const Region& area, const Paint& paint, int rop2) const;
  void Fill(const Box& box, const Paint& paint, int rop2) const;

 private:
  bool Reference() const;
  SpanScratch& Spans() const;
  void DrawSpans() const;
};

template <class Walk>
void DrawCall::Lines(Walk walk) const {
  if (Reference()) {
    LineStroker lines(pen, limit);
    walk(lines);
    Draw(ShapeStroke{{}, lines.Finish()});
    return;
  }
  SpanScratch& k = Spans();
  k.shape.Clear();
  PenWalker<SpanSet> lines(pen, limit, k.shape.on, k.shape.gaps);
  walk(lines);
  FinishStroke(k);
  DrawSpans();
}

// Null when the DC is unknown or has nothing to draw on.
std::optional<DrawCall> BeginDraw(HDC hdc);

}  // namespace win16::gdi
