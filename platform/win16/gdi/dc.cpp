// Device contexts: creation and deletion, saved states, attributes, device capabilities, and
// the resolution of colour references on a DC.
#include "gdi/dc.h"

#include <strings.h>

#include <algorithm>
#include <utility>

#include "gdi/gdistate.h"
#include "gdi/metafiledc.h"
#include "gdi/printerdc.h"

namespace win16::gdi {

namespace {

// Falls back to the stock default palette when the DC's handle finds nothing. ColorToPixel and
// PlainColor use the answer without a null check, so they depend on that stock palette existing.
PaletteObject* PaletteOf(GdiState& g, Dc& dc) {
  PaletteObject* p = g.Find<PaletteObject>(dc.a.hPalette);
  return p ? p : g.Find<PaletteObject>(g.stock[DEFAULT_PALETTE]);
}

// Keeps the order of the entries, so an index NearestIndex finds in the table is also an index
// into p.entries. The entries' flags are dropped.
std::vector<RGBQUAD> EntriesAsTable(const PaletteObject& p) {
  std::vector<RGBQUAD> t;
  t.reserve(p.entries.size());
  for (const PALETTEENTRY& e : p.entries) t.push_back(ToRgbQuad(RGB(e.peRed, e.peGreen, e.peBlue)));
  return t;
}

// The system palette index that a logical entry shows through.
uint32_t SystemIndexOf(GdiState& g, const PaletteObject& p, size_t i) {
  // The caller must have i within p.entries. systemIndex may be shorter than entries; an entry
  // beyond it shows through the nearest colour of the default palette, translated by that
  // palette's own systemIndex.
  if (i < p.systemIndex.size()) return p.systemIndex[i];
  const PALETTEENTRY& e = p.entries[i];
  PaletteObject* def = g.Find<PaletteObject>(g.stock[DEFAULT_PALETTE]);
  return def->systemIndex[NearestIndex(EntriesAsTable(*def), RGB(e.peRed, e.peGreen, e.peBlue))];
}

// Without a surface of its own (an information DC, or a memory DC whose bitmap is gone) the DC
// takes the screen's format, so colours can still be resolved on it.
Surface FormatSurface(GdiState& g, Dc& dc) {
  if (Surface* s = dc.Target()) return *s;
  return g.ScreenSurface();
}

void RestoreObjects(GdiState& g, Dc& dc, const DcAttributes& from) {
  for (HGDIOBJ h : {from.hPen, from.hBrush, from.hFont, from.hBitmap, from.hPalette}) {
    if (g.Find(h) != nullptr) g.Select(dc, h);  // a deleted object leaves the current one
  }
}

// The driver name is compared without regard to case. For the display, device, port and settings
// are ignored; another driver's DC comes from CreatePrinterDC, which is told whether it is only
// for information.
HDC MakeNamedDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* settings, DcKind kind) {
  GdiState* g = Gdi();
  if (g == nullptr || driver == nullptr) return 0;
  if (strcasecmp(driver, "DISPLAY") != 0)
    return CreatePrinterDC(driver, device, port, settings, kind == DcKind::Information);
  Dc* dc = g->NewDc(kind);
  if (dc == nullptr) return 0;
  dc->driver = "DISPLAY";
  return dc->hdc;
}

}  // namespace

// Builds the polygon's region lazily: nothing happens while `need` lies within the extent already
// built. Otherwise the extent grows to the box around both and the region is built anew over all
// of it. An extent of 0..100 by 0..50 and a need of 50..200 by 0..40 give 0..200 by 0..50.
void CoverClip(DcAttributes& a, const Box& need) {
  if (!a.clipPolygon || need.right <= need.left || need.bottom <= need.top) return;
  PolygonClip& p = *a.clipPolygon;
  const Box& e = p.extent;
  // An empty extent means nothing is built yet. It must not join the union below: 0,0,0,0 joined
  // with a need of 50..60 would stretch the box to 0..60.
  const bool built = e.right > e.left && e.bottom > e.top;
  if (built && need.left >= e.left && need.top >= e.top && need.right <= e.right &&
      need.bottom <= e.bottom) {
    return;
  }
  const Box grown = built ? Box{std::min(e.left, need.left), std::min(e.top, need.top),
                                std::max(e.right, need.right), std::max(e.bottom, need.bottom)}
                          : need;
  // The shape stays where it was made: the box goes to it, the region it gives comes back.
  const Box build = Intersection(MovedBox(grown, -int64_t{p.dx}, -int64_t{p.dy}), p.within);
  // With dx 10, a grown box of 0..100 is built as -10..90 in the shape's own coordinates, and the
  // result is moved back by 10. Where the box misses p.within, the clip is an empty region, which
  // lets nothing through, not a null one, which would mean no clip.
  Region r = build.right > build.left && build.bottom > build.top ? p.shape->Build(build) : Region();
  r.Offset(p.dx, p.dy);
  // A new region replaces the old one because saved states may share the old one, and because
  // Dc::Clip notices a change only by the pointer.
  a.clipRgn = std::make_shared<const Region>(std::move(r));
  // Records the grown box, not the part cut to p.within, so that asking again for an area outside
  // the shape's bounds returns early.
  p.extent = grown;
}

// The visible region is already in surface coordinates; the clip region is shared and const, so a
// copy is moved. With the origin at 100,40 a clip of 0,0 to 10,10 becomes 100,40 to 110,50.
Region WithinRegions(const Dc& dc, Region r) {
  if (dc.visRgn) r = Region::Combine(r, *dc.visRgn, RegionOp::And);
  if (dc.a.clipRgn) {
    Region moved = *dc.a.clipRgn;
    moved.Offset(dc.origin.x, dc.origin.y);
    r = Region::Combine(r, moved, RegionOp::And);
  }
  return r;
}

// The pointer leads into the DC itself, and a later call may overwrite what it shows. Information
// and metafile DCs have no surface and get null.
Surface* Dc::Target() {
  GdiState* g = Gdi();
  if (g == nullptr) return nullptr;
  if (kind == DcKind::Screen) {
    // Fetched afresh at each call, so a change of the screen surface is picked up.
    surface_ = g->ScreenSurface();
    return &surface_;
  }
  if (kind == DcKind::Memory) {
    // The bitmap found last serves while it stays selected and no object has gone: a handle
    // can only name another bitmap after one was deleted.
    if (a.hBitmap == targetBitmap_ && g->deletions == targetDeletions_ && surface_.bits) {
      return &surface_;
    }
    BitmapObject* bm = g->Find<BitmapObject>(a.hBitmap);
    if (bm == nullptr) return nullptr;
    surface_ = g->SurfaceOf(*bm);
    // Handle and deletion count are stored together with the surface; a change in either makes the
    // next call look the bitmap up again.
    targetBitmap_ = a.hBitmap;
    targetDeletions_ = g->deletions;
    return &surface_;
  }
  if (kind == DcKind::Device) return PrinterSurface(*this);
  return nullptr;
}

bool Dc::ClipKey::operator==(const ClipKey& o) const {
  // Both must agree on having a rectangle before the fields are compared, so o.visRect holds a
  // value whenever it is dereferenced.
  const bool sameVis =
      visRect.has_value() == o.visRect.has_value() &&
      (!visRect || (visRect->left == o.visRect->left && visRect->top == o.visRect->top &&
                    visRect->right == o.visRect->right && visRect->bottom == o.visRect->bottom));
  return width == o.width && height == o.height && sameVis && visRgn == o.visRgn &&
         clipRgn == o.clipRgn && origin.x == o.origin.x && origin.y == o.origin.y;
}

// Works in a fixed order: find the surface, extend a polygon clip over it, then compare keys.
// CoverClip takes device units, so a 640 by 480 surface with its origin at 100,50 asks for
// -100,-50 to 540,430.
const Region& Dc::Clip() {
  Surface* s = Target();
  // A clip from a polygon is built as far as the surface shows.
  if (s != nullptr) CoverClip(a, {-origin.x, -origin.y, s->width - origin.x, s->height - origin.y});
  // Filled only after CoverClip, which may have replaced a.clipRgn; a key taken earlier would hold
  // the old pointer. Without a surface, width and height stay -1, which keeps the key apart from
  // that of a real surface.
  ClipKey key;
  if (s != nullptr) {
    key.width = s->width;
    key.height = s->height;
  }
  key.visRect = visRect;
  key.visRgn = visRgn.get();
  key.clipRgn = a.clipRgn.get();
  key.origin = origin;
  if (key == clipKey_) return clip_;
  // Stored before the surface is tested, so the empty clip of a DC without a surface is kept as
  // well.
  clipKey_ = key;
  clipVis_ = visRgn;
  clipOwn_ = a.clipRgn;
  if (s == nullptr) {
    clip_ = Region();
    return clip_;
  }
  Region r = Region::FromBox(0, 0, s->width, s->height);
  if (visRect) {
    r = Region::Combine(
        r, Region::FromBox(visRect->left, visRect->top, visRect->right, visRect->bottom),
        RegionOp::And);
  }
  clip_ = WithinRegions(*this, std::move(r));
  return clip_;
}

bool Dc::IsMonoTarget() {
  Surface* s = Target();
  return s != nullptr && s->bitCount == 1;
}

// For a range of 30 to 100, a span 10..50 comes out as 30..50, while 0..20 would become 30..20 and
// is dropped. `out` is emptied first, so a caller can reuse one vector from row to row.
void VisibleSpans(Dc& dc, int32_t y, int32_t left, int32_t right, std::vector<XSpan>& out) {
  out.clear();
  for (const Span& span : dc.Clip().SpansAt(y)) {
    const int32_t l = std::max(span.left, left);
    const int32_t r = std::min(span.right, right);
    if (l < r) out.push_back({l, r});
  }
}

// The rectangle is copied into the DC, so the caller's need not outlive the call.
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

// An answer other than null implies that Gdi() is not null either; DeleteDC, RestoreDC and
// GetDeviceCaps count on this when they use g after checking only the DC.
Dc* FindDc(HDC hdc) {
  GdiState* g = Gdi();
  if (g == nullptr) return nullptr;
  return g->handles.DcOf(hdc);
}

uint32_t ColorToPixel(Dc& dc, COLORREF color) {
  GdiState* g = Gdi();
  if (g == nullptr) return 0;
  Surface s = FormatSurface(*g, dc);
  // The top byte tells the kind of reference: 1 is a palette index in the low 16 bits (0x01000005
  // is entry 5), 2 a colour to match in the DC's palette, and other values are treated as plain
  // colours.
  const uint32_t flags = color >> 24;
  const COLORREF rgb = color & 0x00FFFFFFu;
  // The surface must have 8 bits too: a monochrome bitmap in a memory DC takes its pixels from
  // PixelOf even when the screen has a palette.
  const bool paletteDevice = g->HasPalette() && s.bitCount == 8;
  // A plain colour on a device without a palette is what most calls ask for.
  if (flags != 1 && !paletteDevice) return s.PixelOf(rgb);
  PaletteObject* p = PaletteOf(*g, dc);
  if (flags == 1) {
    const size_t i = color & 0xFFFFu;
    // An index beyond the palette gives black, as in PlainColor, and keeps SystemIndexOf within
    // the entries.
    if (i >= p->entries.size()) return s.PixelOf(RGB(0, 0, 0));
    if (paletteDevice) return SystemIndexOf(*g, *p, i);
    const PALETTEENTRY& e = p->entries[i];
    return s.PixelOf(RGB(e.peRed, e.peGreen, e.peBlue));
  }
  // A palette-relative colour takes the nearest logical entry; a plain one the nearest of the
  // static colours, which every palette keeps.
  PaletteObject* from = flags == 2 ? p : g->Find<PaletteObject>(g->stock[DEFAULT_PALETTE]);
  // Two steps: the nearest entry's place in the logical palette, then the system index which that
  // entry shows through. The pixel is the system index, not the logical one.
  return SystemIndexOf(*g, *from, NearestIndex(EntriesAsTable(*from), rgb));
}

// Only a palette index needs looking up; other references just lose their top byte, so 0x020000FF
// gives 0x000000FF.
COLORREF PlainColor(Dc& dc, COLORREF color) {
  GdiState* g = Gdi();
  if (g == nullptr || (color >> 24) != 1) return color & 0x00FFFFFFu;
  const PaletteObject* p = PaletteOf(*g, dc);
  const size_t i = color & 0xFFFFu;
  if (i >= p->entries.size()) return RGB(0, 0, 0);
  return RGB(p->entries[i].peRed, p->entries[i].peGreen, p->entries[i].peBlue);
}

// Goes to a pixel and back, so the answer carries whatever the surface format or the palette match
// loses.
COLORREF NearestColor(Dc& dc, COLORREF color) {
  GdiState* g = Gdi();
  if (g == nullptr) return CLR_INVALID;
  return FormatSurface(*g, dc).ColorOf(ColorToPixel(dc, color));
}

}  // namespace win16::gdi

namespace win16 {

using namespace gdi;

// hdc is only checked to exist, and 0 is accepted; nothing is copied from it.
HDC CreateCompatibleDC(HDC hdc) {
  LogCall("CreateCompatibleDC", {hdc});
  GdiState* g = Gdi();
  if (g == nullptr || (hdc != 0 && FindDc(hdc) == nullptr)) return 0;
  Dc* dc = g->NewDc(DcKind::Memory);
  if (dc == nullptr) return 0;
  dc->driver = "DISPLAY";
  return dc->hdc;
}

HDC CreateDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void* lpvInitData) {
  LogCall("CreateDC", {});
  return MakeNamedDC(lpszDriver, lpszDevice, lpszOutput, lpvInitData, DcKind::Screen);
}

HDC CreateIC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void* lpvInitData) {
  LogCall("CreateIC", {});
  return MakeNamedDC(lpszDriver, lpszDevice, lpszOutput, lpvInitData, DcKind::Information);
}

BOOL DeleteDC(HDC hdc) {
  LogCall("DeleteDC", {hdc});
  GdiState* g = Gdi();
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return FALSE;
  PrinterDcDeleted(*dc);
  // Only the current objects are deselected. SaveDC copies handles without selecting them, so the
  // saved states have nothing to give back. The handles are read from the record, which is why it
  // is erased last.
  for (HGDIOBJ h : {dc->a.hPen, dc->a.hBrush, dc->a.hFont, dc->a.hBitmap, dc->a.hPalette}) {
    g->Deselect(h, hdc);
  }
  g->handles.EraseDc(hdc);
  return TRUE;
}

INT SaveDC(HDC hdc) {
  LogCall("SaveDC", {hdc});
  Dc* dc = FindDc(hdc);
  // Refusing at 0x7FFF states keeps the level answered at 32767 or less; 0 is left to mean
  // failure.
  if (dc == nullptr || dc->saved.size() >= 0x7FFF) return 0;
  // A metafile records only what it does, so only once the save is sure.
  meta::Params(hdc, META_SAVEDC, {});
  dc->saved.push_back(dc->a);
  return static_cast<INT>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, INT nSavedDC) {
  LogCall("RestoreDC", {hdc, nSavedDC});
  GdiState* g = Gdi();
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return FALSE;
  const int64_t depth = static_cast<int64_t>(dc->saved.size());
  // A positive number is a level as SaveDC answered it, a negative one counts back from the
  // newest. With three states saved, 2 gives index 1, -1 gives index 2, and -4 gives -1, which is
  // refused. The metafile gets index minus depth, here -2 for index 1.
  const int64_t index = nSavedDC > 0 ? nSavedDC - 1 : depth + nSavedDC;
  if (nSavedDC == 0 || index < 0 || index >= depth) return FALSE;
  // A metafile records the restore counted from its newest state: played on a DC that holds
  // states of its own, it pops only those the metafile saved.
  meta::Params(hdc, META_RESTOREDC, {static_cast<int32_t>(index - depth)});
  // Copied out first, because the resize destroys this state along with the newer ones. Restoring
  // index 1 of three leaves one state saved.
  DcAttributes state = dc->saved[static_cast<size_t>(index)];
  dc->saved.resize(static_cast<size_t>(index));
  // Objects go back through selection so that their counts stay right.
  DcAttributes keep = dc->a;
  // Everything is taken over, then the five handles are set back to the objects still selected, so
  // that each Select in RestoreObjects sees the object it really replaces.
  dc->a = state;
  dc->a.hPen = keep.hPen;
  dc->a.hBrush = keep.hBrush;
  dc->a.hFont = keep.hFont;
  dc->a.hBitmap = keep.hBitmap;
  dc->a.hPalette = keep.hPalette;
  RestoreObjects(*g, *dc, state);
  return TRUE;
}

// Metafile and printer DCs answer first. Other DCs, memory DCs included, get the figures of the
// screen.
INT GetDeviceCaps(HDC hdc, INT nIndex) {
  if (std::optional<INT> caps = meta::DeviceCaps(hdc, nIndex)) return *caps;
  if (std::optional<INT> caps = print::DeviceCaps(hdc, nIndex)) return *caps;
  GdiState* g = Gdi();
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return 0;
  const bool palette = g->HasPalette();
  // Pixels times 25.4 over the dpi, in whole numbers scaled by ten, with half the divisor added to
  // round. 800 pixels at 96 dpi: (203200 + 480) / 960 gives 212, where plain division would give
  // 211. The dpi must not be 0.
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
    // The diagonal of the two aspects above: the root of 36² + 36² is about 50.9.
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
  // The colour is recorded as two 16-bit words, low word first: 0x00FF8040 goes in as 0x8040,
  // 0x00FF.
  meta::Params(hdc, META_SETBKCOLOR, {LOWORD(clrref), HIWORD(clrref)});
  return SetAttribute(hdc, &DcAttributes::bkColor, clrref, true, CLR_INVALID);
}
COLORREF GetBkColor(HDC hdc) { return GetAttribute(hdc, &DcAttributes::bkColor, CLR_INVALID); }

INT SetBkMode(HDC hdc, INT fnBkMode) {
  LogCall("SetBkMode", {hdc, fnBkMode});
  meta::Params(hdc, META_SETBKMODE, {fnBkMode});
  // Any other mode leaves the attribute as it was and answers 0, as an unknown DC does.
  const bool valid = fnBkMode == TRANSPARENT || fnBkMode == OPAQUE;
  return SetAttribute(hdc, &DcAttributes::bkMode, fnBkMode, valid, 0);
}
INT GetBkMode(HDC hdc) { return GetAttribute(hdc, &DcAttributes::bkMode, 0); }

COLORREF SetTextColor(HDC hdc, COLORREF clrref) {
  LogCall("SetTextColor", {hdc, clrref});
  meta::Params(hdc, META_SETTEXTCOLOR, {LOWORD(clrref), HIWORD(clrref)});
  return SetAttribute(hdc, &DcAttributes::textColor, clrref, true, CLR_INVALID);
}
COLORREF GetTextColor(HDC hdc) { return GetAttribute(hdc, &DcAttributes::textColor, CLR_INVALID); }

INT SetROP2(HDC hdc, INT fnDrawMode) {
  LogCall("SetROP2", {hdc, fnDrawMode});
  meta::Params(hdc, META_SETROP2, {fnDrawMode});
  return SetAttribute(hdc, &DcAttributes::rop2, fnDrawMode, fnDrawMode >= 1 && fnDrawMode <= 16, 0);
}
INT GetROP2(HDC hdc) { return GetAttribute(hdc, &DcAttributes::rop2, 0); }

INT SetStretchBltMode(HDC hdc, INT fnStretchMode) {
  LogCall("SetStretchBltMode", {hdc, fnStretchMode});
  meta::Params(hdc, META_SETSTRETCHBLTMODE, {fnStretchMode});
  const bool valid = fnStretchMode >= BLACKONWHITE && fnStretchMode <= COLORONCOLOR;
  return SetAttribute(hdc, &DcAttributes::stretchMode, fnStretchMode, valid, 0);
}
INT GetStretchBltMode(HDC hdc) { return GetAttribute(hdc, &DcAttributes::stretchMode, 0); }

DWORD SetBrushOrg(HDC hdc, INT nXOrg, INT nYOrg) {
  LogCall("SetBrushOrg", {hdc, nXOrg, nYOrg});
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return 0;
  // The previous origin is answered packed, so 0 may mean an origin of 0,0 as well as an unknown
  // DC.
  POINT previous = std::exchange(dc->a.brushOrg, POINT{nXOrg, nYOrg});
  return PackCoords(previous.x, previous.y);
}

DWORD GetBrushOrg(HDC hdc) {
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return 0;
  return PackCoords(dc->a.brushOrg.x, dc->a.brushOrg.y);
}

DWORD GetDCOrg(HDC hdc) {
  const Dc* dc = FindDc(hdc);
  // Only screen DCs have an origin to report; other kinds answer 0, just as an unknown DC does.
  if (dc == nullptr || dc->kind != DcKind::Screen) return 0;
  return PackCoords(dc->origin.x, dc->origin.y);
}

INT Escape(HDC hdc, INT nEscape, INT cbInput, LPCSTR lpszInData, void* lpvOutData) {
  LogCall("Escape", {hdc, nEscape, cbInput});
  // An empty optional passes the escape on to the next handler; a value, even false, ends the
  // search and becomes 1 or 0.
  if (std::optional<bool> done = meta::Escape(hdc, nEscape, cbInput, lpszInData)) return *done;
  if (std::optional<INT> result = print::Escape(hdc, nEscape, cbInput, lpszInData, lpvOutData))
    return *result;
  // The display supports no escape.
  return 0;
}

}  // namespace win16
