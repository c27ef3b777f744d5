// Pixels, lines, filled shapes, rectangles of USER and flood fills, all through the DC's
// mapping, clip, pen, brush and ROP2.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "gdi/drawdc.h"
#include "gdi/gdistate.h"
#include "gdi/halftone.h"
#include "gdi/metafiledc.h"
#include "win16/draw.h"

namespace win16 {

using namespace gdi;

namespace {

bool DrawShape(HDC hdc, ShapeKind kind, INT l, INT t, INT r, INT b, INT a = 0, INT c = 0,
               INT sx = 0, INT sy = 0, INT ex = 0, INT ey = 0) {
  auto call = BeginDraw(hdc);
  if (!call) return false;
  ShapeParams s;
  s.kind = kind;
  s.box = call->DeviceBox(l, t, r, b);
  s.cornerWidth = call->map.LengthToDeviceX(a);
  s.cornerHeight = call->map.LengthToDeviceY(c);
  s.start = call->Device(sx, sy);
  s.end = call->Device(ex, ey);
  s.limit = call->limit;
  call->Shape(s);
  return true;
}

// The device rectangle of a logical RECT, right and bottom exclusive as given.
std::optional<Box> DeviceRect(const DrawCall& call, const RECT* r) {
  if (r == nullptr) return std::nullopt;
  return call.DeviceBox(r->left, r->top, r->right, r->bottom);
}

// The points of a call as x, y pairs for the call log.
std::vector<int64_t> PointList(const POINT* p, INT n) {
  std::vector<int64_t> v;
  for (INT i = 0; p != nullptr && i < n && CallLogOn(); ++i) {
    v.push_back(p[i].x);
    v.push_back(p[i].y);
  }
  return v;
}

// "PolyPolygon hdc polygons counts... points...".
void LogPolyPolygon(HDC hdc, const POINT* p, const INT* counts, INT polygons) {
  if (!CallLogOn()) return;
  std::vector<int64_t> v;
  INT total = 0;
  for (INT i = 0; counts != nullptr && i < polygons; ++i) {
    v.push_back(counts[i]);
    if (counts[i] > 0) total += counts[i];
  }
  const std::vector<int64_t> points = PointList(p, total);
  v.insert(v.end(), points.begin(), points.end());
  LogCall("PolyPolygon", {hdc, polygons}, v);
}

Region FrameOf(const Box& b, int32_t w, int32_t h) {
  Region outer = Region::FromBox(b);
  Region inner = Region::FromBox(b.left + w, b.top + h, b.right - w, b.bottom - h);
  return Region::Combine(outer, inner, RegionOp::Diff);
}

// The frame as the boxes it is made of: the whole box where nothing is left inside, else the
// top and bottom bars and the sides between them.
std::array<Box, 4> FrameBoxes(const Box& b, int32_t w, int32_t h) {
  const int64_t left = int64_t{b.left} + w, right = int64_t{b.right} - w;
  const int64_t top = int64_t{b.top} + h, bottom = int64_t{b.bottom} - h;
  if (left >= right || top >= bottom) return {b, Box{}, Box{}, Box{}};
  const Box inner{static_cast<int32_t>(left), static_cast<int32_t>(top),
                  static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
  return {Box{b.left, b.top, b.right, inner.top}, Box{b.left, inner.bottom, b.right, b.bottom},
          Box{b.left, inner.top, inner.left, inner.bottom},
          Box{inner.right, inner.top, b.right, inner.bottom}};
}

// Paints an area with one brush as PatBlt does: the DC's ROP2 does not apply.
template <class Area>
void FillWith(const DrawCall& call, const Area& area, HBRUSH hbr) {
  call.Fill(area, BrushPaint(*call.dc, hbr), R2_COPYPEN);
}

template <class Area>
void InvertArea(const DrawCall& call, const Area& area) {
  call.Fill(area, Paint::Solid(0), R2_NOT);
}

// The points of a call in device units, into storage kept from call to call.
std::vector<Pt>& DevicePoints(const DrawCall& call, const POINT* pts, size_t n) {
  std::vector<Pt>& out = Gdi()->scratch.spans.points;
  out.clear();
  for (size_t i = 0; i < n; ++i) out.push_back(call.Device(pts[i].x, pts[i].y));
  return out;
}

bool DrawPolygons(HDC hdc, const POINT* pts, const INT* counts, INT nCount) {
  auto call = BeginDraw(hdc);
  if (!call || pts == nullptr || counts == nullptr || nCount <= 0) return false;
  size_t total = 0;
  std::vector<int32_t>& sizes = Gdi()->scratch.spans.counts;
  sizes.clear();
  for (INT i = 0; i < nCount; ++i) {
    if (counts[i] < 2) return false;
    sizes.push_back(counts[i]);
    total += static_cast<size_t>(counts[i]);
  }
  DevicePoints(*call, pts, total);
  call->Polygons(call->dc->a.polyFillMode);
  return true;
}

}  // namespace

COLORREF SetPixel(HDC hdc, INT x, INT y, COLORREF crColor) {
  LogCall("SetPixel", {hdc, x, y, crColor});
  if (auto done = meta::Params(hdc, META_SETPIXEL, {LOWORD(crColor), HIWORD(crColor), y, x}))
    return *done ? crColor : CLR_INVALID;
  auto call = BeginDraw(hdc);
  if (!call) return CLR_INVALID;
  Pt p = call->Device(x, y);
  if (!call->Visible(p)) return CLR_INVALID;
  call->Fill(Box{p.x, p.y, p.x + 1, p.y + 1}, ColorPaint(*call->dc, crColor), R2_COPYPEN);
  return NearestColor(*call->dc, crColor);
}

COLORREF GetPixel(HDC hdc, INT x, INT y) {
  auto call = BeginDraw(hdc);
  if (!call) return CLR_INVALID;
  Pt p = call->Device(x, y);
  if (!call->Visible(p)) return CLR_INVALID;
  return call->surface->ColorOf(
      call->surface->Get(p.x + call->dc->origin.x, p.y + call->dc->origin.y));
}

BOOL MoveToEx(HDC hdc, INT x, INT y, POINT* lpPoint) {
  LogCall("MoveToEx", {hdc, x, y});
  meta::Params(hdc, META_MOVETO, {y, x});
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return FALSE;
  if (lpPoint != nullptr) *lpPoint = dc->a.currentPosition;
  dc->a.currentPosition = {x, y};
  return TRUE;
}

DWORD MoveTo(HDC hdc, INT x, INT y) {
  POINT old;
  if (!MoveToEx(hdc, x, y, &old)) return 0;
  return PackCoords(old.x, old.y);
}

BOOL LineTo(HDC hdc, INT x, INT y) {
  LogCall("LineTo", {hdc, x, y});
  meta::Params(hdc, META_LINETO, {y, x});
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return FALSE;
  POINT from = dc->a.currentPosition;
  dc->a.currentPosition = {x, y};
  auto call = BeginDraw(hdc);
  if (!call) return TRUE;  // an information DC moves without drawing
  const Pt a = call->Device(from.x, from.y);
  const Pt b = call->Device(x, y);
  call->Lines([&](auto& lines) { lines.Segment(a, b); });
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* lppt, INT cPoints) {
  LogCall("Polyline", {hdc, cPoints}, PointList(lppt, cPoints));
  if (auto done = meta::Points(hdc, META_POLYLINE, lppt, cPoints)) return *done;
  auto call = BeginDraw(hdc);
  if (!call || lppt == nullptr || cPoints < 2) return FALSE;
  const std::vector<Pt>& points = DevicePoints(*call, lppt, static_cast<size_t>(cPoints));
  call->Lines([&](auto& lines) {
    for (size_t i = 0; i + 1 < points.size(); ++i) lines.Segment(points[i], points[i + 1]);
  });
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* lppt, INT cPoints) {
  LogCall("Polygon", {hdc, cPoints}, PointList(lppt, cPoints));
  if (auto done = meta::Points(hdc, META_POLYGON, lppt, cPoints)) return *done;
  return DrawPolygons(hdc, lppt, &cPoints, 1) ? TRUE : FALSE;
}

BOOL PolyPolygon(HDC hdc, const POINT* lppt, const INT* lpPolyCounts, INT cPolygons) {
  LogPolyPolygon(hdc, lppt, lpPolyCounts, cPolygons);
  if (auto done = meta::PolyPolygon(hdc, lppt, lpPolyCounts, cPolygons)) return *done;
  return DrawPolygons(hdc, lppt, lpPolyCounts, cPolygons) ? TRUE : FALSE;
}

INT SetPolyFillMode(HDC hdc, INT fnMode) {
  meta::Params(hdc, META_SETPOLYFILLMODE, {fnMode});
  const bool valid = fnMode == ALTERNATE || fnMode == WINDING;
  return SetAttribute(hdc, &DcAttributes::polyFillMode, fnMode, valid, 0);
}

INT GetPolyFillMode(HDC hdc) { return GetAttribute(hdc, &DcAttributes::polyFillMode, 0); }

BOOL Rectangle(HDC hdc, INT l, INT t, INT r, INT b) {
  LogCall("Rectangle", {hdc, l, t, r, b});
  if (auto done = meta::Params(hdc, META_RECTANGLE, {b, r, t, l})) return *done;
  return DrawShape(hdc, ShapeKind::Rectangle, l, t, r, b) ? TRUE : FALSE;
}

BOOL RoundRect(HDC hdc, INT l, INT t, INT r, INT b, INT nWidth, INT nHeight) {
  LogCall("RoundRect", {hdc, l, t, r, b, nWidth, nHeight});
  if (auto done = meta::Params(hdc, META_ROUNDRECT, {nHeight, nWidth, b, r, t, l})) return *done;
  return DrawShape(hdc, ShapeKind::RoundRect, l, t, r, b, nWidth, nHeight) ? TRUE : FALSE;
}

BOOL Ellipse(HDC hdc, INT l, INT t, INT r, INT b) {
  LogCall("Ellipse", {hdc, l, t, r, b});
  if (auto done = meta::Params(hdc, META_ELLIPSE, {b, r, t, l})) return *done;
  return DrawShape(hdc, ShapeKind::Ellipse, l, t, r, b) ? TRUE : FALSE;
}

BOOL Chord(HDC hdc, INT l, INT t, INT r, INT b, INT xs, INT ys, INT xe, INT ye) {
  LogCall("Chord", {hdc, l, t, r, b, xs, ys, xe, ye});
  if (auto done = meta::Params(hdc, META_CHORD, {ye, xe, ys, xs, b, r, t, l})) return *done;
  return DrawShape(hdc, ShapeKind::Chord, l, t, r, b, 0, 0, xs, ys, xe, ye) ? TRUE : FALSE;
}

BOOL Pie(HDC hdc, INT l, INT t, INT r, INT b, INT xs, INT ys, INT xe, INT ye) {
  LogCall("Pie", {hdc, l, t, r, b, xs, ys, xe, ye});
  if (auto done = meta::Params(hdc, META_PIE, {ye, xe, ys, xs, b, r, t, l})) return *done;
  return DrawShape(hdc, ShapeKind::Pie, l, t, r, b, 0, 0, xs, ys, xe, ye) ? TRUE : FALSE;
}

BOOL Arc(HDC hdc, INT l, INT t, INT r, INT b, INT xs, INT ys, INT xe, INT ye) {
  LogCall("Arc", {hdc, l, t, r, b, xs, ys, xe, ye});
  if (auto done = meta::Params(hdc, META_ARC, {ye, xe, ys, xs, b, r, t, l})) return *done;
  auto call = BeginDraw(hdc);
  if (!call) return FALSE;
  // Counter-clockwise on the device whatever the mapping; callers that mirror an axis swap
  // the ends themselves.
  call->Arc(call->DeviceBox(l, t, r, b), call->Device(xs, ys), call->Device(xe, ye));
  return TRUE;
}

INT FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr) {
  if (lprc) LogCall("FillRect", {hdc, lprc->left, lprc->top, lprc->right, lprc->bottom, hbr});
  if (auto done = meta::FillRect(hdc, lprc, hbr)) return *done;
  auto call = BeginDraw(hdc);
  if (!call) return 0;
  auto box = DeviceRect(*call, lprc);
  if (!box) return 0;
  FillWith(*call, *box, hbr);
  return 1;
}

INT FrameRect(HDC hdc, const RECT* lprc, HBRUSH hbr) {
  if (auto done = meta::FrameRect(hdc, lprc, hbr)) return *done;
  auto call = BeginDraw(hdc);
  if (!call) return 0;
  // An empty or inverted rectangle has no frame; the frame is one logical unit wide.
  if (lprc == nullptr || lprc->right <= lprc->left || lprc->bottom <= lprc->top) return 0;
  auto box = DeviceRect(*call, lprc);
  const int32_t w = std::max<int32_t>(1, call->map.LengthToDeviceX(1));
  const int32_t h = std::max<int32_t>(1, call->map.LengthToDeviceY(1));
  for (const Box& part : FrameBoxes(*box, w, h)) FillWith(*call, part, hbr);
  return 1;
}

void InvertRect(HDC hdc, const RECT* lprc) {
  if (lprc) LogCall("InvertRect", {hdc, lprc->left, lprc->top, lprc->right, lprc->bottom});
  if (lprc && meta::Params(hdc, META_PATBLT,
                           {LOWORD(DSTINVERT), HIWORD(DSTINVERT), lprc->bottom - lprc->top,
                            lprc->right - lprc->left, lprc->top, lprc->left}))
    return;
  auto call = BeginDraw(hdc);
  if (!call) return;
  if (auto box = DeviceRect(*call, lprc)) InvertArea(*call, *box);
}

void DrawFocusRect(HDC hdc, const RECT* lprc) {
  auto call = BeginDraw(hdc);
  if (!call) return;
  auto box = DeviceRect(*call, lprc);
  if (!box) return;
  // Every other pixel of the frame is inverted, so a second call takes it away again.
  Region dots = FrameOf(*box, 1, 1);
  RegionBuilder kept;
  for (const Band& band : dots.Bands()) {
    for (int32_t y = band.top; y < band.bottom; ++y) {
      for (const Span& s : band.spans) {
        for (int32_t x = s.left; x < s.right; ++x) {
          if (((x + y) & 1) == 0) kept.Add(y, x, x + 1);
        }
      }
    }
  }
  InvertArea(*call, kept.Build());
}

BOOL ExtFloodFill(HDC hdc, INT x, INT y, COLORREF crColor, UINT fuFillType) {
  if (auto done = meta::Params(hdc, META_EXTFLOODFILL,
                               {fuFillType, LOWORD(crColor), HIWORD(crColor), y, x}))
    return *done;
  auto call = BeginDraw(hdc);
  if (!call || (fuFillType != FLOODFILLBORDER && fuFillType != FLOODFILLSURFACE)) return FALSE;
  Pt p = call->Device(x, y);
  SurfaceTarget target(*call->surface);
  Painter painter(target, SurfaceClip(*call->dc));
  Region area = painter.FloodArea(p.x + call->dc->origin.x, p.y + call->dc->origin.y,
                                  ColorToPixel(*call->dc, crColor), fuFillType == FLOODFILLSURFACE);
  if (area.IsEmpty()) return FALSE;
  area.Offset(-call->dc->origin.x, -call->dc->origin.y);
  call->Fill(area, call->ink.brush, R2_COPYPEN);
  return TRUE;
}

BOOL FloodFill(HDC hdc, INT x, INT y, COLORREF crColor) {
  if (auto done = meta::Params(hdc, META_FLOODFILL, {LOWORD(crColor), HIWORD(crColor), y, x}))
    return *done;
  return ExtFloodFill(hdc, x, y, crColor, FLOODFILLBORDER);
}

}  // namespace win16
