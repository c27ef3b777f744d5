// Map modes: origins, extents and the conversion between logical and device points.
#include "gdi/drawdc.h"
#include "gdi/gdistate.h"
#include "gdi/metafiledc.h"
#include "win16/draw.h"

namespace win16 {

using namespace gdi;

namespace {

// Runs a change on the DC's mapping and stores it back; false for an unknown DC or a refused
// change.
template <class Change>
bool Remap(HDC hdc, Change change) {
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return false;
  // A refused change leaves the mapping as it was.
  Mapping m = dc->a.mapping;
  // The metrics go along because the metric modes compute their extents from them and the
  // isotropic mode refits the viewport by them; the origin changes ignore them.
  if (!change(m, MetricsOf(*dc))) return false;
  dc->a.mapping = m;
  return true;
}

// Callers may pass null for a result they do not want, and the call succeeds all the same.
template <class T>
void Out(T* to, T value) {
  if (to != nullptr) *to = value;
}

POINT OrgOf(const Mapping& m, bool window) { return window ? m.WindowOrg() : m.ViewportOrg(); }

// Only the answer is clamped; the stored extents stay wide, so conversions keep full precision. A
// device 600 mm wide in MM_TWIPS has a window extent of 600 * 14400 / 254 = 34016, answered as
// 32767.
SIZE ExtOf(const Mapping& m, bool window) {
  Extent e = window ? m.WindowExt() : m.ViewportExt();
  return {ClampCoord(e.cx), ClampCoord(e.cy)};
}

bool SetOrg(HDC hdc, bool window, INT x, INT y, POINT* old, bool offset) {
  // The call goes to the recorder first and its answer is dropped: even when the record does not
  // fit, the DC's own origin still changes below.
  meta::Params(hdc,
               offset ? (window ? META_OFFSETWINDOWORG : META_OFFSETVIEWPORTORG)
                      : (window ? META_SETWINDOWORG : META_SETVIEWPORTORG),
               {y, x});
  return Remap(hdc, [&](Mapping& m, const DeviceMetrics&) {
    POINT was = OrgOf(m, window);
    Out(old, was);
    // The sum is formed in 32 bits and then saturated, so an origin of 32000 moved by 1000 stops
    // at 32767 instead of wrapping to a negative value.
    INT nx = offset ? ClampCoord(int32_t{was.x} + x) : x;
    INT ny = offset ? ClampCoord(int32_t{was.y} + y) : y;
    window ? m.SetWindowOrg(nx, ny) : m.SetViewportOrg(nx, ny);
    return true;
  });
}

bool SetExt(HDC hdc, bool window, INT x, INT y, SIZE* old) {
  meta::Params(hdc, window ? META_SETWINDOWEXT : META_SETVIEWPORTEXT, {y, x});
  return Remap(hdc, [&](Mapping& m, const DeviceMetrics& d) {
    // The previous extent is stored before the change is tried, so the caller gets it even when a
    // zero extent is then refused.
    Out(old, ExtOf(m, window));
    // The fixed modes ignore the call but it does not fail.
    if (m.Mode() != MM_ISOTROPIC && m.Mode() != MM_ANISOTROPIC) return true;
    // In the isotropic mode either call may shrink one viewport extent, even when only the window
    // extent was set. With square pixels and a window of 100 by 100, a viewport of 300 by 200
    // becomes 200 by 200.
    return window ? m.SetWindowExt(x, y, d) : m.SetViewportExt(x, y, d);
  });
}

bool ScaleExt(HDC hdc, bool window, INT xn, INT xd, INT yn, INT yd, SIZE* old) {
  meta::Params(hdc, window ? META_SCALEWINDOWEXT : META_SCALEVIEWPORTEXT, {yd, yn, xd, xn});
  return Remap(hdc, [&](Mapping& m, const DeviceMetrics& d) {
    Out(old, ExtOf(m, window));
    // This test comes before the denominators are looked at, so in a fixed mode even a zero
    // denominator succeeds and changes nothing.
    if (m.Mode() != MM_ISOTROPIC && m.Mode() != MM_ANISOTROPIC) return true;
    // A result outside 16 bits is refused, not clamped: 20000 scaled by 2/1 would be 40000, so the
    // extent stays 20000.
    return window ? m.ScaleWindowExt(xn, xd, yn, yd, d) : m.ScaleViewportExt(xn, xd, yn, yd, d);
  });
}

// x takes the low word and y the high word, so (10, -1) packs to 0xFFFF000A. A 0 is ambiguous: it
// means failure, but also the point (0, 0).
DWORD Packed(bool ok, POINT p) { return ok ? PackCoords(p.x, p.y) : 0; }
DWORD Packed(bool ok, SIZE s) { return ok ? PackCoords(s.cx, s.cy) : 0; }

template <class T, class Get>
bool Read(HDC hdc, T* out, Get get) {
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return false;
  Out(out, get(dc->a.mapping));
  return true;
}

}  // namespace

INT SetMapMode(HDC hdc, INT fnMapMode) {
  meta::Params(hdc, META_SETMAPMODE, {fnMapMode});
  INT old = 0;
  // SetMode answers 0 for an unknown mode, which the lambda turns into a refusal; with an unknown
  // DC it never runs. Either way old is 0, which is no valid mode.
  Remap(hdc, [&](Mapping& m, const DeviceMetrics& d) {
    old = m.SetMode(fnMapMode, d);
    return old != 0;
  });
  return old;
}

INT GetMapMode(HDC hdc) {
  Dc* dc = FindDc(hdc);
  return dc ? dc->a.mapping.Mode() : 0;
}

// In the calls to the helpers, the first flag picks window (true) or viewport (false); the last
// flag of SetOrg makes x and y relative.
BOOL SetWindowOrgEx(HDC hdc, INT x, INT y, POINT* lpPoint) {
  return SetOrg(hdc, true, x, y, lpPoint, false) ? TRUE : FALSE;
}
BOOL SetViewportOrgEx(HDC hdc, INT x, INT y, POINT* lpPoint) {
  return SetOrg(hdc, false, x, y, lpPoint, false) ? TRUE : FALSE;
}
BOOL OffsetWindowOrgEx(HDC hdc, INT x, INT y, POINT* lpPoint) {
  return SetOrg(hdc, true, x, y, lpPoint, true) ? TRUE : FALSE;
}
BOOL OffsetViewportOrgEx(HDC hdc, INT x, INT y, POINT* lpPoint) {
  return SetOrg(hdc, false, x, y, lpPoint, true) ? TRUE : FALSE;
}
BOOL SetWindowExtEx(HDC hdc, INT x, INT y, SIZE* lpSize) {
  return SetExt(hdc, true, x, y, lpSize) ? TRUE : FALSE;
}
BOOL SetViewportExtEx(HDC hdc, INT x, INT y, SIZE* lpSize) {
  return SetExt(hdc, false, x, y, lpSize) ? TRUE : FALSE;
}
BOOL ScaleWindowExtEx(HDC hdc, INT xn, INT xd, INT yn, INT yd, SIZE* lpSize) {
  return ScaleExt(hdc, true, xn, xd, yn, yd, lpSize) ? TRUE : FALSE;
}
BOOL ScaleViewportExtEx(HDC hdc, INT xn, INT xd, INT yn, INT yd, SIZE* lpSize) {
  return ScaleExt(hdc, false, xn, xd, yn, yd, lpSize) ? TRUE : FALSE;
}

DWORD SetWindowOrg(HDC hdc, INT x, INT y) {
  POINT old;
  return Packed(SetOrg(hdc, true, x, y, &old, false), old);
}
DWORD SetViewportOrg(HDC hdc, INT x, INT y) {
  POINT old;
  return Packed(SetOrg(hdc, false, x, y, &old, false), old);
}
DWORD OffsetWindowOrg(HDC hdc, INT x, INT y) {
  POINT old;
  return Packed(SetOrg(hdc, true, x, y, &old, true), old);
}
DWORD OffsetViewportOrg(HDC hdc, INT x, INT y) {
  POINT old;
  return Packed(SetOrg(hdc, false, x, y, &old, true), old);
}
DWORD SetWindowExt(HDC hdc, INT x, INT y) {
  SIZE old;
  return Packed(SetExt(hdc, true, x, y, &old), old);
}
DWORD SetViewportExt(HDC hdc, INT x, INT y) {
  SIZE old;
  return Packed(SetExt(hdc, false, x, y, &old), old);
}
DWORD ScaleWindowExt(HDC hdc, INT xn, INT xd, INT yn, INT yd) {
  SIZE old;
  return Packed(ScaleExt(hdc, true, xn, xd, yn, yd, &old), old);
}
DWORD ScaleViewportExt(HDC hdc, INT xn, INT xd, INT yn, INT yd) {
  SIZE old;
  return Packed(ScaleExt(hdc, false, xn, xd, yn, yd, &old), old);
}

BOOL GetWindowOrgEx(HDC hdc, POINT* lpPoint) {
  return Read(hdc, lpPoint, [](const Mapping& m) { return m.WindowOrg(); }) ? TRUE : FALSE;
}
BOOL GetViewportOrgEx(HDC hdc, POINT* lpPoint) {
  return Read(hdc, lpPoint, [](const Mapping& m) { return m.ViewportOrg(); }) ? TRUE : FALSE;
}
// Extents go through ExtOf for its clamping, while origins are already held as 16-bit values and
// are read directly.
BOOL GetWindowExtEx(HDC hdc, SIZE* lpSize) {
  return Read(hdc, lpSize, [](const Mapping& m) { return ExtOf(m, true); }) ? TRUE : FALSE;
}
BOOL GetViewportExtEx(HDC hdc, SIZE* lpSize) {
  return Read(hdc, lpSize, [](const Mapping& m) { return ExtOf(m, false); }) ? TRUE : FALSE;
}
DWORD GetWindowOrg(HDC hdc) {
  POINT p;
  return Packed(GetWindowOrgEx(hdc, &p) != FALSE, p);
}
DWORD GetViewportOrg(HDC hdc) {
  POINT p;
  return Packed(GetViewportOrgEx(hdc, &p) != FALSE, p);
}
DWORD GetWindowExt(HDC hdc) {
  SIZE s;
  return Packed(GetWindowExtEx(hdc, &s) != FALSE, s);
}
DWORD GetViewportExt(HDC hdc) {
  SIZE s;
  return Packed(GetViewportExtEx(hdc, &s) != FALSE, s);
}

// Converts the points in place. A null array is accepted only when nCount is zero or less, and
// then nothing is converted but a known DC still gives TRUE.
BOOL LPtoDP(HDC hdc, POINT* lpPoints, INT nCount) {
  Dc* dc = FindDc(hdc);
  if (dc == nullptr || (lpPoints == nullptr && nCount > 0)) return FALSE;
  const Mapping& m = dc->a.mapping;
  for (INT i = 0; i < nCount; ++i) {
    // With window origin 10 and extent 100, viewport origin 5 and extent 200, x = 60 becomes (60 -
    // 10) * 200 / 100 + 5 = 105. Results beyond 16 bits saturate.
    lpPoints[i] = {ClampCoord(m.ToDeviceX(lpPoints[i].x)), ClampCoord(m.ToDeviceY(lpPoints[i].y))};
  }
  return TRUE;
}

BOOL DPtoLP(HDC hdc, POINT* lpPoints, INT nCount) {
  Dc* dc = FindDc(hdc);
  if (dc == nullptr || (lpPoints == nullptr && nCount > 0)) return FALSE;
  const Mapping& m = dc->a.mapping;
  for (INT i = 0; i < nCount; ++i) {
    // Rounding means a round trip need not return the same point: with zero origins, window extent
    // 100 and viewport extent 200, device 3 gives 1.5, rounded to 2, which LPtoDP turns into 4.
    lpPoints[i] = {ClampCoord(m.ToLogicalX(lpPoints[i].x)),
                   ClampCoord(m.ToLogicalY(lpPoints[i].y))};
  }
  return TRUE;
}

}  // namespace win16
