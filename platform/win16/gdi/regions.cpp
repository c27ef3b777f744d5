// Region objects: creation from rectangles, ellipses and polygons, combination, queries, and
// painting them on a DC. Painting takes a region in the DC's logical units; as a clip it is
// in device units.
#include <algorithm>
#include <optional>

#include "gdi/drawdc.h"
#include "gdi/gdistate.h"
#include "gdi/metafiledc.h"
#include "win16/draw.h"

namespace win16 {

using namespace gdi;

namespace {

Box Ordered(INT l, INT t, INT r, INT b) {
  return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

std::vector<Pt> Points(const POINT* pts, size_t n) {
  std::vector<Pt> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) out.push_back({pts[i].x, pts[i].y});
  return out;
}

RECT ToRect(const Box& b) {
  return {ClampCoord(b.left), ClampCoord(b.top), ClampCoord(b.right), ClampCoord(b.bottom)};
}

// The pixels of r whose neighbours up to n away along one axis all lie in r: the shifts of r
// by -n .. n intersected, in as many steps as n has bits.
Region Shrunk(const Region& r, int32_t n, bool across) {
  auto shifted = [across](const Region& from, int64_t by) {
    Region moved = from;
    const auto d = static_cast<int32_t>(by);
    moved.Offset(across ? d : 0, across ? 0 : d);
    return moved;
  };
  // run holds the shifts 0 .. len - 1 intersected; the bits of 2n + 1 pick the runs.
  Region run = r;
  std::optional<Region> result;
  int64_t offset = 0;
  for (int64_t want = 2 * int64_t{n} + 1, len = 1; want != 0; want >>= 1, len *= 2) {
    if (want & 1) {
      Region part = shifted(run, offset);
      result = result ? Region::Combine(*result, part, RegionOp::And) : part;
      offset += len;
    }
    if (want > 1) run = Region::Combine(run, shifted(run, len), RegionOp::And);
  }
  return shifted(*result, -int64_t{n});
}

// Paints a region with a paint and ROP2 on the DC; false without a surface or region. The
// region and the frame's widths are logical.
bool PaintArea(HDC hdc, HRGN hrgn, const Paint& paint, int rop2, bool frame = false, INT nWidth = 1,
               INT nHeight = 1) {
  auto call = BeginDraw(hdc);
  RegionObject* o = FindRegionObject(hrgn);
  if (!call || o == nullptr) return false;
  // The frame is what a region loses when it shrinks by w across and h down.
  const int32_t w = std::max<int32_t>(1, call->map.LengthToDeviceX(nWidth));
  const int32_t h = std::max<int32_t>(1, call->map.LengthToDeviceY(nHeight));
  // A polygon's region not built yet is built only where the clip lets it show, with room for
  // a frame's widths, which a part's own edges there then cannot bring into view.
  Region part;
  const bool bPart = o->polygon && call->map.IsIdentity();
  if (bPart) part = o->polygon->Build(Grow(call->limit, std::max(w, h) + 1, std::max(w, h) + 1));
  const Region* r = bPart ? &part : FindRegion(hrgn);
  if (r == nullptr) return false;
  // The region as it is when the mapping leaves it alone, else mapped.
  Region mapped;
  if (!call->map.IsIdentity()) mapped = DeviceRegion(call->map, *r);
  const Region& device = call->map.IsIdentity() ? *r : mapped;
  if (!frame) {
    call->Fill(device, paint, rop2);
    return true;
  }
  const Region inner =
      Region::Combine(Shrunk(device, w, true), Shrunk(device, h, false), RegionOp::And);
  call->Fill(Region::Combine(device, inner, RegionOp::Diff), paint, rop2);
  return true;
}

}  // namespace

HRGN CreateRectRgn(INT l, INT t, INT r, INT b) {
  return NewRegionObject(Region::FromBox(Ordered(l, t, r, b)));
}

HRGN CreateRectRgnIndirect(const RECT* lprc) {
  return lprc ? CreateRectRgn(lprc->left, lprc->top, lprc->right, lprc->bottom) : 0;
}

HRGN CreateEllipticRgn(INT l, INT t, INT r, INT b) {
  return NewRegionObject(EllipseRegion(Ordered(l, t, r, b)));
}

HRGN CreateEllipticRgnIndirect(const RECT* lprc) {
  return lprc ? CreateEllipticRgn(lprc->left, lprc->top, lprc->right, lprc->bottom) : 0;
}

HRGN CreateRoundRectRgn(INT l, INT t, INT r, INT b, INT nWidth, INT nHeight) {
  return NewRegionObject(RoundRectRegion(Ordered(l, t, r, b), nWidth, nHeight));
}

HRGN CreatePolygonRgn(const POINT* lppt, INT cPoints, INT fnPolyFillMode) {
  return CreatePolyPolygonRgn(lppt, &cPoints, 1, fnPolyFillMode);
}

HRGN CreatePolyPolygonRgn(const POINT* lppt, const INT* lpPolyCounts, INT nCount,
                          INT fnPolyFillMode) {
  if (lppt == nullptr || lpPolyCounts == nullptr || nCount <= 0) return 0;
  if (fnPolyFillMode != ALTERNATE && fnPolyFillMode != WINDING) return 0;
  std::vector<int32_t> counts;
  size_t total = 0;
  for (INT i = 0; i < nCount; ++i) {
    if (lpPolyCounts[i] < 0) return 0;
    counts.push_back(lpPolyCounts[i]);
    total += static_cast<size_t>(lpPolyCounts[i]);
  }
  auto shape = std::make_shared<PolygonShape>();
  shape->points = Points(lppt, total);
  shape->counts = std::move(counts);
  shape->mode = fnPolyFillMode;
  return NewPolygonRegionObject(std::move(shape));
}

INT CombineRgn(HRGN hrgnDest, HRGN hrgnSrc1, HRGN hrgnSrc2, INT fnCombineMode) {
  Region* dest = FindRegion(hrgnDest);
  const Region* a = FindRegion(hrgnSrc1);
  if (dest == nullptr || a == nullptr) return ERROR;
  if (fnCombineMode == RGN_COPY) {
    *dest = *a;
    return static_cast<INT>(dest->Kind());
  }
  const Region* b = FindRegion(hrgnSrc2);
  if (b == nullptr) return ERROR;
  RegionOp op;
  switch (fnCombineMode) {
    case RGN_AND: op = RegionOp::And; break;
    case RGN_OR: op = RegionOp::Or; break;
    case RGN_XOR: op = RegionOp::Xor; break;
    case RGN_DIFF: op = RegionOp::Diff; break;
    default: return ERROR;
  }
  *dest = Region::Combine(*a, *b, op);
  return static_cast<INT>(dest->Kind());
}

INT OffsetRgn(HRGN hrgn, INT nXOffset, INT nYOffset) {
  Region* r = FindRegion(hrgn);
  if (r == nullptr) return ERROR;
  r->Offset(nXOffset, nYOffset);
  return static_cast<INT>(r->Kind());
}

void SetRectRgn(HRGN hrgn, INT l, INT t, INT r, INT b) {
  if (Region* region = FindRegion(hrgn)) *region = Region::FromBox(Ordered(l, t, r, b));
}

BOOL PtInRegion(HRGN hrgn, INT x, INT y) {
  const Region* r = FindRegion(hrgn);
  return r != nullptr && r->Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN hrgn, const RECT* lprc) {
  const Region* r = FindRegion(hrgn);
  if (r == nullptr || lprc == nullptr) return FALSE;
  return r->Intersects(Ordered(lprc->left, lprc->top, lprc->right, lprc->bottom)) ? TRUE : FALSE;
}

INT GetRgnBox(HRGN hrgn, RECT* lprc) {
  const Region* r = FindRegion(hrgn);
  if (r == nullptr || lprc == nullptr) return ERROR;
  *lprc = ToRect(r->Bounds());
  return static_cast<INT>(r->Kind());
}

BOOL EqualRgn(HRGN hrgnSrc1, HRGN hrgnSrc2) {
  const Region* a = FindRegion(hrgnSrc1);
  const Region* b = FindRegion(hrgnSrc2);
  if (a == nullptr || b == nullptr) return ERROR;
  return *a == *b ? TRUE : FALSE;
}

BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr) {
  if (auto done = meta::RegionDraw(hdc, META_FILLREGION, hrgn, hbr)) return *done;
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return FALSE;
  return PaintArea(hdc, hrgn, BrushPaint(*dc, hbr), R2_COPYPEN) ? TRUE : FALSE;
}

BOOL PaintRgn(HDC hdc, HRGN hrgn) {
  if (auto done = meta::RegionDraw(hdc, META_PAINTREGION, hrgn)) return *done;
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return FALSE;
  return PaintArea(hdc, hrgn, BrushPaint(*dc, dc->a.hBrush), R2_COPYPEN) ? TRUE : FALSE;
}

BOOL FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, INT nWidth, INT nHeight) {
  if (auto done = meta::RegionDraw(hdc, META_FRAMEREGION, hrgn, hbr, nWidth, nHeight)) return *done;
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return FALSE;
  return PaintArea(hdc, hrgn, BrushPaint(*dc, hbr), R2_COPYPEN, true, nWidth, nHeight) ? TRUE
                                                                                       : FALSE;
}

BOOL InvertRgn(HDC hdc, HRGN hrgn) {
  if (auto done = meta::RegionDraw(hdc, META_INVERTREGION, hrgn)) return *done;
  return PaintArea(hdc, hrgn, Paint::Solid(0), R2_NOT) ? TRUE : FALSE;
}

}  // namespace win16
