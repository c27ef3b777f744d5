// Clipping: the DC's clip region in device units, narrowed by rectangles, and the questions
// of what is visible. The clip slot is replaced, never changed in place, since SaveDC shares it.
#include <algorithm>

#include "gdi/drawdc.h"
#include "gdi/gdistate.h"
#include "gdi/metafiledc.h"
#include "win16/draw.h"

namespace win16 {

using namespace gdi;

namespace {

// The clip as it stands, or the whole of what the DC shows when none was selected.
Region CurrentClip(Dc& dc) {
  if (dc.a.clipRgn) return *dc.a.clipRgn;
  return DeviceClip(dc);
}

INT SetClip(Dc& dc, Region r) {
  dc.a.clipRgn = std::make_shared<const Region>(std::move(r));
  dc.a.clipPolygon.reset();
  return DeviceClip(dc).Kind();
}

INT ClipByRect(HDC hdc, INT l, INT t, INT r, INT b, RegionOp op) {
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return ERROR;
  const Box box = DeviceBox(dc->a.mapping, l, t, r, b);
  if (op == RegionOp::And && dc->a.clipPolygon && dc->a.clipRgn) {
    // A clip from a polygon stays one, cut to the box: what is built of it now and later.
    PolygonClip polygon = *dc->a.clipPolygon;
    polygon.within = Intersection(
        polygon.within, MovedBox(box, -int64_t{polygon.dx}, -int64_t{polygon.dy}));
    dc->a.clipRgn = std::make_shared<const Region>(
        Region::Combine(*dc->a.clipRgn, Region::FromBox(box), RegionOp::And));
    dc->a.clipPolygon = std::move(polygon);
    return DeviceClip(*dc).Kind();
  }
  // What a clip from a polygon keeps of itself outside a rectangle: all of it.
  CoverClip(dc->a, kEverywhere);
  return SetClip(*dc, Region::Combine(CurrentClip(*dc), Region::FromBox(box), op));
}

}  // namespace

INT SelectClipRgn(HDC hdc, HRGN hrgn) {
  meta::SelectClipRgn(hdc, hrgn);
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return ERROR;
  if (hrgn == 0) {
    dc->a.clipRgn.reset();
    dc->a.clipPolygon.reset();  // or what comes into view later would bring it back
    return SIMPLEREGION;
  }
  RegionObject* o = FindRegionObject(hrgn);
  if (o == nullptr) return ERROR;
  if (o->polygon) {
    // Built as far as the DC shows, when the clip is next asked for.
    dc->a.clipRgn = std::make_shared<const Region>();
    dc->a.clipPolygon = PolygonClip{o->polygon, 0, 0, {}};
    return DeviceClip(*dc).Kind();
  }
  return SetClip(*dc, o->region);  // a copy: the caller keeps and may delete its region
}

INT IntersectClipRect(HDC hdc, INT l, INT t, INT r, INT b) {
  meta::Params(hdc, META_INTERSECTCLIPRECT, {b, r, t, l});
  return ClipByRect(hdc, l, t, r, b, RegionOp::And);
}

INT ExcludeClipRect(HDC hdc, INT l, INT t, INT r, INT b) {
  meta::Params(hdc, META_EXCLUDECLIPRECT, {b, r, t, l});
  return ClipByRect(hdc, l, t, r, b, RegionOp::Diff);
}

INT OffsetClipRgn(HDC hdc, INT x, INT y) {
  meta::Params(hdc, META_OFFSETCLIPRGN, {y, x});
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return ERROR;
  const Mapping& m = dc->a.mapping;
  int32_t dx = m.ToDeviceX(x) - m.ToDeviceX(0);
  int32_t dy = m.ToDeviceY(y) - m.ToDeviceY(0);
  if (!dc->a.clipRgn) return DeviceClip(*dc).Kind();
  Region moved = *dc->a.clipRgn;
  moved.Offset(dx, dy);
  std::optional<PolygonClip> polygon = dc->a.clipPolygon;
  dc->a.clipRgn = std::make_shared<const Region>(std::move(moved));
  if (polygon) {
    // The polygon moves with what is built of it.
    polygon->dx += dx;
    polygon->dy += dy;
    polygon->extent = {polygon->extent.left + dx, polygon->extent.top + dy,
                       polygon->extent.right + dx, polygon->extent.bottom + dy};
  }
  dc->a.clipPolygon = std::move(polygon);
  return DeviceClip(*dc).Kind();
}

INT GetClipBox(HDC hdc, RECT* lprc) {
  Dc* dc = FindDc(hdc);
  if (dc == nullptr || lprc == nullptr) return ERROR;
  Region visible = DeviceClip(*dc);
  Box b = visible.Bounds();
  const Mapping& m = dc->a.mapping;
  int32_t x0 = m.ToLogicalX(b.left);
  int32_t x1 = m.ToLogicalX(b.right);
  int32_t y0 = m.ToLogicalY(b.top);
  int32_t y1 = m.ToLogicalY(b.bottom);
  *lprc = {ClampCoord(std::min(x0, x1)), ClampCoord(std::min(y0, y1)), ClampCoord(std::max(x0, x1)),
           ClampCoord(std::max(y0, y1))};
  return static_cast<INT>(visible.Kind());
}

BOOL PtVisible(HDC hdc, INT x, INT y) {
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return FALSE;
  const Mapping& m = dc->a.mapping;
  return DeviceClip(*dc).Contains(m.ToDeviceX(x), m.ToDeviceY(y)) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* lprc) {
  Dc* dc = FindDc(hdc);
  if (dc == nullptr || lprc == nullptr) return FALSE;
  Box b = DeviceBox(dc->a.mapping, lprc->left, lprc->top, lprc->right, lprc->bottom);
  return DeviceClip(*dc).Intersects(b) ? TRUE : FALSE;
}

}  // namespace win16
