#include "gdi/drawdc.h"

#include <algorithm>
#include <cstdlib>

#include "gdi/gdistate.h"
#include "gdi/halftone.h"
#include "gdi/rowpainter.h"
#include "win16/draw.h"

namespace win16::gdi {

RegionObject* FindRegionObject(HRGN h) {
  GdiState* g = Gdi();
  return g ? g->Find<RegionObject>(h) : nullptr;
}

Region* FindRegion(HRGN h) {
  RegionObject* o = FindRegionObject(h);
  if (o == nullptr) return nullptr;
  if (o->polygon) {
    o->region = o->polygon->Build(kEverywhere);
    o->polygon.reset();
  }
  return &o->region;
}

HRGN NewPolygonRegionObject(std::shared_ptr<const PolygonShape> polygon) {
  GdiState* g = Gdi();
  if (g == nullptr || polygon == nullptr) return 0;
  return g->Add(RegionObject{Region(), std::move(polygon)});
}

HRGN NewRegionObject(Region r) {
  GdiState* g = Gdi();
  if (g == nullptr) return 0;
  return g->Add(RegionObject{std::move(r), nullptr});
}

Region SurfaceClip(Dc& dc) { return dc.Clip(); }

Region DeviceClip(Dc& dc) {
  Region r = SurfaceClip(dc);
  r.Offset(-dc.origin.x, -dc.origin.y);
  return r;
}

DeviceMetrics MetricsOf(Dc& dc) {
  DeviceMetrics m;
  m.horzRes = std::max<int32_t>(1, GetDeviceCaps(dc.hdc, HORZRES));
  m.vertRes = std::max<int32_t>(1, GetDeviceCaps(dc.hdc, VERTRES));
  m.horzSizeMm = std::max<int32_t>(1, GetDeviceCaps(dc.hdc, HORZSIZE));
  m.vertSizeMm = std::max<int32_t>(1, GetDeviceCaps(dc.hdc, VERTSIZE));
  return m;
}

Paint BrushPaint(Dc& dc, HBRUSH hBrush) {
  GdiState* g = Gdi();
  if (g == nullptr) return {};
  Pattern p = ResolvePattern(*g, dc, hBrush);
  if (p.hollow) return {};
  Paint paint;
  paint.none = false;
  paint.pixels = p.pixels;
  paint.opaque = ~p.transparent;
  // Brushes align to the surface (the screen for window DCs), as the blits align them.
  paint.originX = dc.a.brushOrg.x;
  paint.originY = dc.a.brushOrg.y;
  return paint;
}

Box DeviceBox(const Mapping& m, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Pt a{m.ToDeviceX(left), m.ToDeviceY(top)};
  Pt b{m.ToDeviceX(right), m.ToDeviceY(bottom)};
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Region DeviceRegion(const Mapping& m, const Region& logical) {
  if (m.IsIdentity()) return logical;
  std::vector<Band> bands;
  bands.reserve(logical.Bands().size());
  for (const Band& band : logical.Bands()) {
    const int32_t a = m.ToDeviceY(band.top);
    const int32_t b = m.ToDeviceY(band.bottom);
    Band mapped{std::min(a, b), std::max(a, b), {}};
    mapped.spans.reserve(band.spans.size());
    for (const Span& s : band.spans) {
      const int32_t l = m.ToDeviceX(s.left);
      const int32_t r = m.ToDeviceX(s.right);
      mapped.spans.push_back({std::min(l, r), std::max(l, r)});
    }
    bands.push_back(std::move(mapped));
  }
  return Region::FromBands(std::move(bands));
}

void DrawCall::Draw(const ShapeStroke& shape, const Ink& with) const {
  GdiState* g = Gdi();
  if (!g->referenceRaster) {
    RowPainter(*dc, *surface, g->scratch).Draw(shape, with);
    return;
  }
  SurfaceTarget target(*surface);
  Painter painter(target, SurfaceClip(*dc));
  painter.Draw(shape, with, dc->origin.x, dc->origin.y);
}

bool DrawCall::Reference() const { return Gdi()->referenceRaster; }

SpanScratch& DrawCall::Spans() const { return Gdi()->scratch.spans; }

void DrawCall::DrawSpans() const {
  RowPainter(*dc, *surface, Gdi()->scratch).Draw(Spans().shape, ink);
}

void DrawCall::Shape(const ShapeParams& s) const {
  if (Reference()) {
    Draw(StrokeShape(s, pen));
    return;
  }
  StrokeShapeSpans(s, pen, Spans());
  DrawSpans();
}

void DrawCall::Arc(const Box& box, Pt start, Pt end) const {
  if (Reference()) {
    Draw(ShapeStroke{{}, StrokeArc(box, start, end, pen, limit)});
    return;
  }
  StrokeArcSpans(box, start, end, pen, limit, Spans());
  DrawSpans();
}

void DrawCall::Polygons(int mode) const {
  SpanScratch& k = Spans();
  if (Reference()) {
    LineStroker lines(pen, limit);
    WalkPolygons(k.points, k.counts, lines);
    ShapeStroke shape{PolygonRegion(k.points, k.counts, mode, limit), lines.Finish()};
    shape.fill = Region::Combine(shape.fill, shape.pen.on, RegionOp::Diff);
    shape.fill = Region::Combine(shape.fill, shape.pen.gaps, RegionOp::Diff);
    Draw(shape);
    return;
  }
  StrokePolygonSpans(mode, pen, limit, k);
  DrawSpans();
}

void DrawCall::Fill(const Region& area, const Paint& paint, int rop2) const {
  Ink with;
  with.brush = paint;
  with.rop2 = rop2;
  Draw({area, {}}, with);
}

void DrawCall::Fill(const Box& box, const Paint& paint, int rop2) const {
  if (Reference()) {
    Fill(Region::FromBox(box), paint, rop2);
    return;
  }
  RowPainter(*dc, *surface, Gdi()->scratch).Fill(box, paint, rop2);
}

std::optional<DrawCall> BeginDraw(HDC hdc) {
  GdiState* g = Gdi();
  Dc* dc = FindDc(hdc);
  if (g == nullptr || dc == nullptr) return std::nullopt;
  Surface* s = dc->Target();
  if (s == nullptr) return std::nullopt;
  DrawCall call;
  call.dc = dc;
  call.surface = s;
  call.map = dc->a.mapping;
  const Box clip = dc->Clip().Bounds();
  call.limit = {clip.left - dc->origin.x, clip.top - dc->origin.y, clip.right - dc->origin.x,
                clip.bottom - dc->origin.y};
  PenObject* pen = g->Find<PenObject>(dc->a.hPen);
  LOGPEN lp = pen ? pen->logPen : LOGPEN{PS_NULL, {}, 0};
  int32_t width = std::abs(int32_t{lp.lopnWidth.x});
  call.pen.style = static_cast<int>(lp.lopnStyle);
  call.pen.width = width == 0 ? 1 : std::max<int32_t>(1, call.map.LengthToDeviceX(width));
  call.ink.rop2 = dc->a.rop2;
  call.ink.brush = BrushPaint(*dc, dc->a.hBrush);
  if (call.pen.style != PS_NULL) {
    call.ink.pen = ColorPaint(*dc, lp.lopnColor);
    if (dc->a.bkMode == OPAQUE) call.ink.gaps = ColorPaint(*dc, dc->a.bkColor);
  }
  return call;
}

}  // namespace win16::gdi
