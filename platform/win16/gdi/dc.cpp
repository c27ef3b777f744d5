// Device contexts: creation and deletion, saved states, attributes, device capabilities, and
// the resolution of colour references on a DC.
#include "gdi/dc.h"

#include <strings.h>

#include <algorithm>
#include <utility>

#include "gdi/gdistate.h"

namespace win16::gdi {

namespace {

PaletteObject* PaletteOf(GdiState& g, Dc& dc) {
  PaletteObject* p = g.Find<PaletteObject>(dc.a.hPalette);
  return p ? p : g.Find<PaletteObject>(g.stock[DEFAULT_PALETTE]);
}

std::vector<RGBQUAD> EntriesAsTable(const PaletteObject& p) {
  std::vector<RGBQUAD> t;
  t.reserve(p.entries.size());
  for (const PALETTEENTRY& e : p.entries) t.push_back(ToRgbQuad(RGB(e.peRed, e.peGreen, e.peBlue)));
  return t;
}

// The system palette index that a logical entry shows through.
uint32_t SystemIndexOf(GdiState& g, const PaletteObject& p, size_t i) {
  if (i < p.systemIndex.size()) return p.systemIndex[i];
  const PALETTEENTRY& e = p.entries[i];
  PaletteObject* def = g.Find<PaletteObject>(g.stock[DEFAULT_PALETTE]);
  return def->systemIndex[NearestIndex(EntriesAsTable(*def), RGB(e.peRed, e.peGreen, e.peBlue))];
}

Surface FormatSurface(GdiState& g, Dc& dc) {
  if (Surface* s = dc.Target()) return *s;
  return g.ScreenSurface();
}

void RestoreObjects(GdiState& g, Dc& dc, const DcAttributes& from) {
  for (HGDIOBJ h : {from.hPen, from.hBrush, from.hFont, from.hBitmap, from.hPalette}) {
    if (g.Find(h) != nullptr) g.Select(dc, h);  // a deleted object leaves the current one
  }
}

HDC MakeNamedDC(LPCSTR driver, DcKind kind) {
  GdiState* g = Gdi();
  if (g == nullptr || driver == nullptr) return 0;
  // Printer drivers plug in here once they exist; the display is the only device so far.
  if (strcasecmp(driver, "DISPLAY") != 0) return 0;
  Dc* dc = g->NewDc(kind);
  if (dc == nullptr) return 0;
  dc->driver = "DISPLAY";
  return dc->hdc;
}

}  // namespace

Surface* Dc::Target() {
  GdiState* g = Gdi();
  if (g == nullptr) return nullptr;
  if (kind == DcKind::Screen) {
    surface_ = g->ScreenSurface();
    return &surface_;
  }
  if (kind == DcKind::Memory) {
    BitmapObject* bm = g->Find<BitmapObject>(a.hBitmap);
    if (bm == nullptr) return nullptr;
    surface_ = g->SurfaceOf(*bm);
    return &surface_;
  }
  return nullptr;
}

bool Dc::IsMonoTarget() {
  Surface* s = Target();
  return s != nullptr && s->bitCount == 1;
}

void VisibleSpans(Dc& dc, int32_t y, int32_t left, int32_t right, std::vector<XSpan>& out) {
  out.clear();
  Surface* s = dc.Target();
  if (s == nullptr || y < 0 || y >= s->height) return;
  left = std::max(left, 0);
  right = std::min(right, s->width);
  if (dc.visRect) {
    if (y < dc.visRect->top || y >= dc.visRect->bottom) return;
    left = std::max<int32_t>(left, dc.visRect->left);
    right = std::min<int32_t>(right, dc.visRect->right);
  }
  if (left >= right) return;
  out.push_back({left, right});
  if (dc.a.clipRgn || dc.visRgn) ClipSpansToRegions(dc, y, out);
}

HDC CreateScreenDC(POINT origin, const RECT* visible) {
  GdiState* g = Gdi();
  if (g == nullptr) return 0;
  Dc* dc = g->NewDc(DcKind::Screen);
  if (dc == nullptr) return 0;
  dc->driver = "DISPLAY";
  dc->origin = origin;
  if (visible != nullptr) dc->visRect = *visible;
  return dc->hdc;
}

Dc* FindDc(HDC hdc) {
  GdiState* g = Gdi();
  if (g == nullptr) return nullptr;
  auto it = g->dcs.find(hdc);
  return it == g->dcs.end() ? nullptr : it->second.get();
}

uint32_t ColorToPixel(Dc& dc, COLORREF color) {
  GdiState* g = Gdi();
  if (g == nullptr) return 0;
  Surface s = FormatSurface(*g, dc);
  PaletteObject* p = PaletteOf(*g, dc);
  const uint32_t flags = color >> 24;
  const COLORREF rgb = color & 0x00FFFFFFu;
  if (flags == 1) {
    const size_t i = color & 0xFFFFu;
    if (i >= p->entries.size()) return s.PixelOf(RGB(0, 0, 0));
    if (g->HasPalette() && s.bitCount == 8) return SystemIndexOf(*g, *p, i);
    const PALETTEENTRY& e = p->entries[i];
    return s.PixelOf(RGB(e.peRed, e.peGreen, e.peBlue));
  }
  if (g->HasPalette() && s.bitCount == 8) {
    // A palette-relative colour takes the nearest logical entry; a plain one the nearest of
    // the static colours, which every palette keeps.
    PaletteObject* from = flags == 2 ? p : g->Find<PaletteObject>(g->stock[DEFAULT_PALETTE]);
    return SystemIndexOf(*g, *from, NearestIndex(EntriesAsTable(*from), rgb));
  }
  return s.PixelOf(rgb);
}

COLORREF NearestColor(Dc& dc, COLORREF color) {
  GdiState* g = Gdi();
  if (g == nullptr) return CLR_INVALID;
  return FormatSurface(*g, dc).ColorOf(ColorToPixel(dc, color));
}

}  // namespace win16::gdi

namespace win16 {

using namespace gdi;

HDC CreateCompatibleDC(HDC hdc) {
  LogCall("CreateCompatibleDC", {hdc});
  GdiState* g = Gdi();
  if (g == nullptr || (hdc != 0 && FindDc(hdc) == nullptr)) return 0;
  Dc* dc = g->NewDc(DcKind::Memory);
  if (dc == nullptr) return 0;
  dc->driver = "DISPLAY";
  return dc->hdc;
}

HDC CreateDC(LPCSTR lpszDriver, LPCSTR, LPCSTR, const void*) {
  LogCall("CreateDC", {});
  return MakeNamedDC(lpszDriver, DcKind::Screen);
}

HDC CreateIC(LPCSTR lpszDriver, LPCSTR, LPCSTR, const void*) {
  LogCall("CreateIC", {});
  return MakeNamedDC(lpszDriver, DcKind::Information);
}

BOOL DeleteDC(HDC hdc) {
  LogCall("DeleteDC", {hdc});
  GdiState* g = Gdi();
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return FALSE;
  for (HGDIOBJ h : {dc->a.hPen, dc->a.hBrush, dc->a.hFont, dc->a.hBitmap, dc->a.hPalette}) {
    g->Deselect(h, hdc);
  }
  g->dcs.erase(hdc);
  return TRUE;
}

INT SaveDC(HDC hdc) {
  LogCall("SaveDC", {hdc});
  Dc* dc = FindDc(hdc);
  if (dc == nullptr || dc->saved.size() >= 0x7FFF) return 0;
  dc->saved.push_back(dc->a);
  return static_cast<INT>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, INT nSavedDC) {
  LogCall("RestoreDC", {hdc, nSavedDC});
  GdiState* g = Gdi();
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return FALSE;
  const int64_t depth = static_cast<int64_t>(dc->saved.size());
  const int64_t index = nSavedDC > 0 ? nSavedDC - 1 : depth + nSavedDC;
  if (nSavedDC == 0 || index < 0 || index >= depth) return FALSE;
  DcAttributes state = dc->saved[static_cast<size_t>(index)];
  dc->saved.resize(static_cast<size_t>(index));
  // Objects go back through selection so that their counts stay right.
  DcAttributes keep = dc->a;
  dc->a = state;
  dc->a.hPen = keep.hPen;
  dc->a.hBrush = keep.hBrush;
  dc->a.hFont = keep.hFont;
  dc->a.hBitmap = keep.hBitmap;
  dc->a.hPalette = keep.hPalette;
  RestoreObjects(*g, *dc, state);
  return TRUE;
}

INT GetDeviceCaps(HDC hdc, INT nIndex) {
  GdiState* g = Gdi();
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return 0;
  const bool palette = g->HasPalette();
  const int32_t mmX = static_cast<int32_t>(
      (static_cast<int64_t>(g->screenWidth) * 254 + g->screenDpi * 5) / (g->screenDpi * 10));
  const int32_t mmY = static_cast<int32_t>(
      (static_cast<int64_t>(g->screenHeight) * 254 + g->screenDpi * 5) / (g->screenDpi * 10));
  switch (nIndex) {
    case DRIVERVERSION: return 0x030A;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZSIZE: return static_cast<INT>(mmX);
    case VERTSIZE: return static_cast<INT>(mmY);
    case HORZRES: return static_cast<INT>(g->screenWidth);
    case VERTRES: return static_cast<INT>(g->screenHeight);
    case BITSPIXEL: return static_cast<INT>(g->screenBits);
    case PLANES: return 1;
    case NUMBRUSHES: return -1;
    case NUMPENS: return palette ? 20 : -1;
    case NUMFONTS: return 0;
    case NUMCOLORS: return palette ? kStaticColors : -1;
    case CURVECAPS: return 0;
    case LINECAPS: return 0;
    case POLYGONALCAPS: return 0;
    case TEXTCAPS: return 0;
    case CLIPCAPS: return CP_RECTANGLE;
    case RASTERCAPS:
      return static_cast<INT>(RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP |
                              RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT | RC_FLOODFILL |
                              RC_STRETCHDIB | (palette ? RC_PALETTE : 0));
    case ASPECTX: return 36;
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX: return static_cast<INT>(g->screenDpi);
    case LOGPIXELSY: return static_cast<INT>(g->screenDpi);
    case SIZEPALETTE: return palette ? kSystemPaletteSize : 0;
    case NUMRESERVED: return palette ? kStaticColors : 0;
    case COLORRES: return palette ? 18 : 24;
    default: return 0;
  }
}

COLORREF SetBkColor(HDC hdc, COLORREF clrref) {
  LogCall("SetBkColor", {hdc, clrref});
  return SetAttribute(hdc, &DcAttributes::bkColor, clrref, true, CLR_INVALID);
}
COLORREF GetBkColor(HDC hdc) { return GetAttribute(hdc, &DcAttributes::bkColor, CLR_INVALID); }

INT SetBkMode(HDC hdc, INT fnBkMode) {
  LogCall("SetBkMode", {hdc, fnBkMode});
  const bool valid = fnBkMode == TRANSPARENT || fnBkMode == OPAQUE;
  return SetAttribute(hdc, &DcAttributes::bkMode, fnBkMode, valid, 0);
}
INT GetBkMode(HDC hdc) { return GetAttribute(hdc, &DcAttributes::bkMode, 0); }

COLORREF SetTextColor(HDC hdc, COLORREF clrref) {
  LogCall("SetTextColor", {hdc, clrref});
  return SetAttribute(hdc, &DcAttributes::textColor, clrref, true, CLR_INVALID);
}
COLORREF GetTextColor(HDC hdc) { return GetAttribute(hdc, &DcAttributes::textColor, CLR_INVALID); }

INT SetROP2(HDC hdc, INT fnDrawMode) {
  LogCall("SetROP2", {hdc, fnDrawMode});
  return SetAttribute(hdc, &DcAttributes::rop2, fnDrawMode, fnDrawMode >= 1 && fnDrawMode <= 16, 0);
}
INT GetROP2(HDC hdc) { return GetAttribute(hdc, &DcAttributes::rop2, 0); }

INT SetStretchBltMode(HDC hdc, INT fnStretchMode) {
  LogCall("SetStretchBltMode", {hdc, fnStretchMode});
  const bool valid = fnStretchMode >= BLACKONWHITE && fnStretchMode <= COLORONCOLOR;
  return SetAttribute(hdc, &DcAttributes::stretchMode, fnStretchMode, valid, 0);
}
INT GetStretchBltMode(HDC hdc) { return GetAttribute(hdc, &DcAttributes::stretchMode, 0); }

DWORD SetBrushOrg(HDC hdc, INT nXOrg, INT nYOrg) {
  LogCall("SetBrushOrg", {hdc, nXOrg, nYOrg});
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return 0;
  POINT previous = std::exchange(dc->a.brushOrg, POINT{nXOrg, nYOrg});
  return PackCoords(previous.x, previous.y);
}

DWORD GetBrushOrg(HDC hdc) {
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return 0;
  return PackCoords(dc->a.brushOrg.x, dc->a.brushOrg.y);
}

}  // namespace win16
