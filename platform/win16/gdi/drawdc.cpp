#include "gdi/drawdc.h"

#include <algorithm>
#include <cstdlib>

#include "gdi/gdistate.h"
#include "win16/draw.h"

namespace win16::gdi {

namespace {

// A region in surface coordinates narrowed to the DC's visible region and to its clip region,
// which is in device units.
Region WithinRegions(const Dc& dc, Region r) {
  if (const Region* vis = RegionOf(dc.visRgn)) r = Region::Combine(r, *vis, RegionOp::And);
  if (const Region* clip = RegionOf(dc.a.clipRgn)) {
    Region moved = *clip;
    moved.Offset(dc.origin.x, dc.origin.y);
    r = Region::Combine(r, moved, RegionOp::And);
  }
  return r;
}

}  // namespace

// Narrows the spans of a surface row to the DC's visible and clip regions, for the blits.
void ClipSpansToRegions(const Dc& dc, int32_t y, std::vector<XSpan>& spans) {
  RegionBuilder row;
  for (const XSpan& s : spans) row.Add(y, s.left, s.right);
  const Region r = WithinRegions(dc, row.Build());
  spans.clear();
  for (const Band& band : r.Bands()) {
    for (const Span& s : band.spans) spans.push_back({s.left, s.right});
  }
}

std::shared_ptr<void> MakeRegionImpl(Region r) { return std::make_shared<Region>(std::move(r)); }

const Region* RegionOf(const std::shared_ptr<void>& impl) {
  return static_cast<const Region*>(impl.get());
}

Region* FindRegion(HRGN h) {
  GdiState* g = Gdi();
  RegionObject* o = g ? g->Find<RegionObject>(h) : nullptr;
  return o ? static_cast<Region*>(o->impl.get()) : nullptr;
}

HRGN NewRegionObject(Region r) {
  GdiState* g = Gdi();
  if (g == nullptr) return 0;
  return g->Add(RegionObject{MakeRegionImpl(std::move(r))});
}

Region SurfaceClip(Dc& dc) {
  Surface* s = dc.Target();
  if (s == nullptr) return {};
  Region r = Region::FromBox(0, 0, s->width, s->height);
  if (dc.visRect) {
    r = Region::Combine(
        r,
        Region::FromBox(dc.visRect->left, dc.visRect->top, dc.visRect->right, dc.visRect->bottom),
        RegionOp::And);
  }
  return WithinRegions(dc, std::move(r));
}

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

void DrawCall::Draw(const ShapeStroke& shape, const Ink& with) const {
  SurfaceTarget target(*surface);
  Painter painter(target, SurfaceClip(*dc));
  painter.Draw(shape, with, dc->origin.x, dc->origin.y);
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
  call.limit = DeviceClip(*dc).Bounds();
  PenObject* pen = g->Find<PenObject>(dc->a.hPen);
  LOGPEN lp = pen ? pen->logPen : LOGPEN{PS_NULL, {}, 0};
  int32_t width = std::abs(int32_t{lp.lopnWidth.x});
  call.pen.style = static_cast<int>(lp.lopnStyle);
  call.pen.width = width == 0 ? 1 : std::max<int32_t>(1, call.map.LengthToDeviceX(width));
  call.ink.rop2 = dc->a.rop2;
  call.ink.brush = BrushPaint(*dc, dc->a.hBrush);
  if (call.pen.style != PS_NULL) {
    call.ink.pen = Paint::Solid(ColorToPixel(*dc, lp.lopnColor));
    if (dc->a.bkMode == OPAQUE) call.ink.gaps = Paint::Solid(ColorToPixel(*dc, dc->a.bkColor));
  }
  return call;
}

}  // namespace win16::gdi
