// Playback of Windows metafiles: the records of the Windows 3.x format become the GDI calls
// they stand for, on any DC. A metafile is outside input: every count and size in a record is
// checked against the record's own length, and every record against the bytes left; a record
// that does not fit or that playback does not know is skipped.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "gdi/dib.h"
#include "gdi/drawdc.h"
#include "gdi/gdistate.h"
#include "gdi/metafiledc.h"
#include "win16.h"
#include "win16/metafile.h"

namespace win16::gdi {

namespace {

// The parameters of one record; the handlers check the count before they read.
class Params {
 public:
  Params(const METARECORD& r, size_t count)
      : p_(reinterpret_cast<const uint8_t*>(&r) + 6), n_(count) {}
  size_t Count() const { return n_; }
  WORD U(size_t i) const {
    WORD v = 0;
    if (i < n_) std::memcpy(&v, p_ + i * 2, 2);
    return v;
  }
  INT S(size_t i) const { return static_cast<INT>(U(i)); }
  DWORD D(size_t i) const { return MAKELONG(U(i), U(i + 1)); }
  const uint8_t* Bytes(size_t i) const { return p_ + i * 2; }
  // Bytes from parameter i to the record's end.
  size_t BytesFrom(size_t i) const { return i < n_ ? (n_ - i) * 2 : 0; }
  bool Has(size_t n) const { return n_ >= n; }

 private:
  const uint8_t* p_;
  size_t n_;
};

// Parameter words that a text of n characters takes.
size_t TextWords(size_t n) { return (n + 1) / 2; }

// The bytes a packed DIB at p takes (header, colour table, `rows` or all rows of bits), when
// they fit in `avail` and the header is one GDI draws.
std::optional<size_t> DibBytes(const uint8_t* p, size_t avail, UINT usage,
                               std::optional<uint64_t> rows = std::nullopt) {
  if (avail < 4 || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)) return std::nullopt;
  DWORD headerSize = 0;
  std::memcpy(&headerSize, p, 4);
  if (headerSize != sizeof(BITMAPCOREHEADER) && headerSize < sizeof(BITMAPINFOHEADER)) {
    return std::nullopt;
  }
  if (headerSize > avail) return std::nullopt;
  std::optional<DibShape> shape = ReadDibShape(p);
  if (!shape) return std::nullopt;
  const uint64_t entry = usage == DIB_PAL_COLORS ? 2 : shape->core ? 3 : 4;
  // A table of biClrUsed entries comes before the bits at any bit count.
  const uint64_t table = shape->colorCount * entry;
  const uint64_t stride = static_cast<uint64_t>(DibStride(shape->width, shape->bitCount));
  const uint64_t need = uint64_t{headerSize} + table + stride * rows.value_or(shape->height);
  if (stride == 0 || need > avail) return std::nullopt;
  return static_cast<size_t>(need);
}

// The bits of a packed DIB whose size DibBytes checked.
const void* DibBits(const uint8_t* p, UINT usage) {
  std::optional<DibShape> shape = ReadDibShape(p);
  const size_t entry = usage == DIB_PAL_COLORS ? 2 : shape->core ? 3 : 4;
  return p + shape->headerSize + shape->colorCount * entry;
}

// The packed DIB as an aligned copy: a record's DIB may start at any even offset.
std::vector<uint32_t> AlignedCopy(const uint8_t* p, size_t size) {
  std::vector<uint32_t> out((size + 3) / 4);
  std::memcpy(out.data(), p, size);
  return out;
}

// A device bitmap from a 16-bit BITMAP record (type, width, height, width bytes, planes and
// bits per pixel) and the rows that follow it; 0 when the rows do not fit.
HBITMAP BitmapFromRecord(const Params& q, size_t at, size_t bitsAt) {
  if (!q.Has(bitsAt)) return 0;
  BITMAP bm;
  bm.bmWidth = q.S(at + 1);
  bm.bmHeight = q.S(at + 2);
  bm.bmWidthBytes = q.S(at + 3);
  bm.bmPlanes = LOBYTE(q.U(at + 4));
  bm.bmBitsPixel = HIBYTE(q.U(at + 4));
  if (bm.bmWidth <= 0 || bm.bmHeight <= 0 || bm.bmWidthBytes <= 0 || bm.bmPlanes != 1) return 0;
  const int32_t least = DdbStride(bm.bmWidth, bm.bmBitsPixel);
  if (least == 0 || bm.bmWidthBytes < least ||
      uint64_t(bm.bmWidthBytes) * uint64_t(bm.bmHeight) > q.BytesFrom(bitsAt)) {
    return 0;
  }
  bm.bmBits = const_cast<uint8_t*>(q.Bytes(bitsAt));
  return CreateBitmapIndirect(&bm);
}

// A pattern brush from a one-bit DIB: the pattern is the bits alone, shown in the DC's text
// and background colours as a one-bit bitmap's pattern is.
HBRUSH MonoPatternBrush(const uint8_t* dib, UINT usage) {
  std::optional<DibShape> shape = ReadDibShape(dib);
  if (!shape || shape->bitCount != 1) return 0;
  const auto* bits = static_cast<const uint8_t*>(DibBits(dib, usage));
  const int32_t from = DibStride(shape->width, 1);
  const int32_t to = DdbStride(shape->width, 1);
  std::vector<uint8_t> rows(static_cast<size_t>(to) * static_cast<size_t>(shape->height));
  for (int32_t y = 0; y < shape->height; ++y) {
    std::memcpy(rows.data() + static_cast<size_t>(y) * static_cast<size_t>(to),
                bits + static_cast<size_t>(shape->height - 1 - y) * static_cast<size_t>(from),
                static_cast<size_t>(to));
  }
  const HBITMAP bm = CreateBitmap(static_cast<INT>(shape->width), static_cast<INT>(shape->height),
                                  1, 1, rows.data());
  if (bm == 0) return 0;
  const HBRUSH brush = CreatePatternBrush(bm);
  DeleteObject(bm);
  return brush;
}

HBRUSH DibPatternBrush(const uint8_t* dib, size_t size, UINT usage) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size));
  void* to = h ? GlobalLock(h) : nullptr;
  HBRUSH brush = 0;
  if (to != nullptr) {
    std::memcpy(to, dib, size);
    GlobalUnlock(h);
    brush = CreateDIBPatternBrush(h, usage);
  }
  if (h != 0) GlobalFree(h);
  return brush;
}

// A region from the region object of META_CREATEREGION: a header of 11 words (bounds at 7),
// then scans of {count, top, bottom, count x values, count}.
HRGN RegionFromRecord(const Params& q) {
  if (!q.Has(11)) return 0;
  const size_t scans = q.U(5);
  std::vector<Region> parts;
  size_t at = 11;
  for (size_t i = 0; i < scans; ++i) {
    if (!q.Has(at + 3)) break;
    const size_t count = q.U(at);
    const INT top = q.S(at + 1), bottom = q.S(at + 2);
    if (count % 2 != 0 || !q.Has(at + 3 + count + 1)) break;
    for (size_t k = 0; k < count; k += 2) {
      Region r = Region::FromBox(q.S(at + 3 + k), top, q.S(at + 4 + k), bottom);
      if (!r.IsEmpty()) parts.push_back(std::move(r));
    }
    at += 3 + count + 1;
  }
  // Merged in pairs, so that many scans cost n log n, not n squared.
  while (parts.size() > 1) {
    std::vector<Region> next;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
      next.push_back(Region::Combine(parts[i], parts[i + 1], RegionOp::Or));
    }
    if (parts.size() % 2 != 0) next.push_back(std::move(parts.back()));
    parts = std::move(next);
  }
  return NewRegionObject(parts.empty() ? Region() : std::move(parts.front()));
}

// The stock object of a kind, put in place of an object a DC is about to lose.
HGDIOBJ StockOf(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Pen: return GetStockObject(BLACK_PEN);
    case ObjectKind::Brush: return GetStockObject(WHITE_BRUSH);
    case ObjectKind::Font: return GetStockObject(SYSTEM_FONT);
    case ObjectKind::Palette: return GetStockObject(DEFAULT_PALETTE);
    default: return 0;
  }
}

// Selects an object of the playback's own choosing. A metafile DC takes it without a record:
// it records only the records played, never the playback's own housekeeping.
void SelectForPlayback(HDC hdc, HGDIOBJ h, bool background = false) {
  Dc* dc = FindDc(hdc);
  GdiObject* o = Gdi()->Find(h);
  if (dc == nullptr || o == nullptr) return;
  const bool palette = o->Kind() == ObjectKind::Palette;
  if (RecorderOf(*dc) != nullptr) {
    Gdi()->Select(*dc, h);
    if (palette) dc->a.paletteBackground = background;
  } else if (palette) {
    win16::SelectPalette(hdc, h, background ? TRUE : FALSE);
  } else {
    win16::SelectObject(hdc, h);
  }
}

// The object table of one playback.
class Table {
 public:
  Table(HANDLETABLE* ht, UINT n) : slots_(ht ? ht->objectHandle : nullptr), n_(ht ? n : 0) {}

  HGDIOBJ At(size_t i) const { return i < n_ ? slots_[i] : 0; }

  // Puts a new object into the lowest free slot. An object that could not be made still takes
  // its slot (with a stock stand-in), so that the indices of later records stay right.
  void Add(HGDIOBJ h, INT stand) {
    if (h == 0) h = GetStockObject(stand);
    for (size_t i = 0; i < n_; ++i) {
      if (slots_[i] == 0) {
        slots_[i] = h;
        return;
      }
    }
    DeleteObject(h);  // no room: the record is lost, not the object
  }
  void AddRegion(HRGN h) {
    if (h == 0) h = CreateRectRgn(0, 0, 0, 0);
    if (h != 0) Add(h, NULL_BRUSH);
  }

  void Delete(HDC hdc, size_t i) {
    const HGDIOBJ h = At(i);
    if (h == 0) return;
    // An object still selected would stay alive: the DC takes the stock one of its kind.
    Dc* dc = FindDc(hdc);
    GdiState* g = Gdi();
    if (GdiObject* o = g->Find(h); o != nullptr && dc != nullptr) {
      for (HGDIOBJ selected : {dc->a.hPen, dc->a.hBrush, dc->a.hFont, dc->a.hPalette}) {
        if (selected == h) SelectForPlayback(hdc, StockOf(o->Kind()));
      }
    }
    DeleteObject(h);
    slots_[i] = 0;
  }

  // Deletes what playback left in the table. A metafile DC the objects were played into keeps
  // their slots taken, as playback of its records keeps the objects, and records nothing.
  void DeleteLeft(HDC hdc) {
    MetaRecorder* r = RecorderOf(hdc);
    for (size_t i = 0; i < n_; ++i) {
      if (slots_[i] == 0) continue;
      if (r != nullptr) r->Retire(slots_[i]);
      Delete(hdc, i);
    }
  }

 private:
  HGDIOBJ* slots_;
  size_t n_;
};

bool HasRect(UINT options) { return (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0; }

void PlayExtTextOut(HDC hdc, const Params& q) {
  if (!q.Has(4)) return;
  const INT count = q.S(2);
  const UINT options = q.U(3);
  const size_t text = HasRect(options) ? 8 : 4;
  if (count < 0 || !q.Has(text + TextWords(size_t(count)))) return;
  RECT rect;
  if (HasRect(options)) rect = {q.S(4), q.S(5), q.S(6), q.S(7)};
  const size_t dxAt = text + TextWords(size_t(count));
  std::vector<INT> dx;
  if (q.Has(dxAt + size_t(count))) {
    for (INT i = 0; i < count; ++i) dx.push_back(q.S(dxAt + size_t(i)));
  }
  ExtTextOut(hdc, q.S(1), q.S(0), options, HasRect(options) ? &rect : nullptr,
             reinterpret_cast<LPCSTR>(q.Bytes(text)), static_cast<UINT>(count),
             dx.empty() ? nullptr : dx.data());
}

// StretchDIBits of a DIB held in the record from parameter `at` on.
void PlayDib(HDC hdc, const Params& q, size_t at, INT x, INT y, INT w, INT h, INT xs, INT ys,
             INT ws, INT hs, UINT usage, DWORD rop) {
  std::optional<size_t> size = DibBytes(q.Bytes(at), q.BytesFrom(at), usage);
  if (!size) return;
  const std::vector<uint32_t> dib = AlignedCopy(q.Bytes(at), *size);
  const auto* p = reinterpret_cast<const uint8_t*>(dib.data());
  StretchDIBits(hdc, x, y, w, h, xs, ys, ws, hs, DibBits(p, usage),
                reinterpret_cast<const BITMAPINFO*>(p), usage, rop);
}

// BitBlt or StretchBlt from a device bitmap held in the record.
void PlayBitmap(HDC hdc, const Params& q, size_t at, INT x, INT y, INT w, INT h, INT xs, INT ys,
                INT ws, INT hs, DWORD rop) {
  const HBITMAP bm = BitmapFromRecord(q, at, at + 5);
  if (bm == 0) return;
  const HDC mem = CreateCompatibleDC(hdc);
  if (mem != 0) {
    const HGDIOBJ old = win16::SelectObject(mem, bm);
    win16::StretchBlt(hdc, x, y, w, h, mem, xs, ys, ws, hs, rop);
    win16::SelectObject(mem, old);
    DeleteDC(mem);
  }
  DeleteObject(bm);
}

void PlayPolyPolygon(HDC hdc, const Params& q) {
  if (!q.Has(1)) return;
  const size_t polygons = q.U(0);
  if (polygons == 0 || !q.Has(1 + polygons)) return;
  std::vector<INT> counts;
  size_t total = 0;
  for (size_t i = 0; i < polygons; ++i) {
    const INT n = q.S(1 + i);
    if (n < 0) return;
    counts.push_back(n);
    total += size_t(n);
  }
  const size_t at = 1 + polygons;
  if (!q.Has(at + total * 2)) return;
  std::vector<POINT> pts;
  for (size_t i = 0; i < total; ++i) pts.push_back({q.S(at + 2 * i), q.S(at + 2 * i + 1)});
  PolyPolygon(hdc, pts.data(), counts.data(), static_cast<INT>(polygons));
}

void PlayPoints(HDC hdc, const Params& q, bool polygon) {
  if (!q.Has(1)) return;
  const INT count = q.S(0);
  if (count < 0 || !q.Has(1 + 2 * size_t(count))) return;
  std::vector<POINT> pts;
  for (INT i = 0; i < count; ++i) pts.push_back({q.S(1 + 2 * size_t(i)), q.S(2 + 2 * size_t(i))});
  polygon ? Polygon(hdc, pts.data(), count) : Polyline(hdc, pts.data(), count);
}

LOGFONT FontFromRecord(const Params& q) {
  LOGFONT lf;
  lf.lfHeight = q.S(0);
  lf.lfWidth = q.S(1);
  lf.lfEscapement = q.S(2);
  lf.lfOrientation = q.S(3);
  lf.lfWeight = q.S(4);
  const uint8_t* b = q.Bytes(5);
  lf.lfItalic = b[0];
  lf.lfUnderline = b[1];
  lf.lfStrikeOut = b[2];
  lf.lfCharSet = b[3];
  lf.lfOutPrecision = b[4];
  lf.lfClipPrecision = b[5];
  lf.lfQuality = b[6];
  lf.lfPitchAndFamily = b[7];
  // The face name may be shorter than its field, or missing.
  const size_t face = std::min<size_t>(q.BytesFrom(9), LF_FACESIZE - 1);
  std::memcpy(lf.lfFaceName, q.Bytes(9), face);
  lf.lfFaceName[face] = '\0';
  return lf;
}

// One record on the DC; a record playback does not know, or that does not fit, does nothing.
void Play(HDC hdc, Table& table, WORD function, const Params& q) {
  auto need = [&](size_t n) { return q.Has(n); };
  switch (function) {
    case META_SETBKCOLOR:
      if (need(2)) SetBkColor(hdc, q.D(0));
      break;
    case META_SETTEXTCOLOR:
      if (need(2)) SetTextColor(hdc, q.D(0));
      break;
    case META_SETBKMODE:
      if (need(1)) SetBkMode(hdc, q.S(0));
      break;
    case META_SETMAPMODE:
      if (need(1)) SetMapMode(hdc, q.S(0));
      break;
    case META_SETROP2:
      if (need(1)) SetROP2(hdc, q.S(0));
      break;
    case META_SETPOLYFILLMODE:
      if (need(1)) SetPolyFillMode(hdc, q.S(0));
      break;
    case META_SETSTRETCHBLTMODE:
      if (need(1)) SetStretchBltMode(hdc, q.S(0));
      break;
    case META_SETTEXTCHAREXTRA:
      if (need(1)) SetTextCharacterExtra(hdc, q.S(0));
      break;
    case META_SETTEXTALIGN:
      if (need(1)) SetTextAlign(hdc, q.U(0));
      break;
    case META_SETTEXTJUSTIFICATION:
      if (need(2)) SetTextJustification(hdc, q.S(1), q.S(0));
      break;
    case META_SETWINDOWORG:
      if (need(2)) SetWindowOrgEx(hdc, q.S(1), q.S(0), nullptr);
      break;
    case META_SETWINDOWEXT:
      if (need(2)) SetWindowExtEx(hdc, q.S(1), q.S(0), nullptr);
      break;
    case META_SETVIEWPORTORG:
      if (need(2)) SetViewportOrgEx(hdc, q.S(1), q.S(0), nullptr);
      break;
    case META_SETVIEWPORTEXT:
      if (need(2)) SetViewportExtEx(hdc, q.S(1), q.S(0), nullptr);
      break;
    case META_OFFSETWINDOWORG:
      if (need(2)) OffsetWindowOrgEx(hdc, q.S(1), q.S(0), nullptr);
      break;
    case META_OFFSETVIEWPORTORG:
      if (need(2)) OffsetViewportOrgEx(hdc, q.S(1), q.S(0), nullptr);
      break;
    case META_SCALEWINDOWEXT:
      if (need(4)) ScaleWindowExtEx(hdc, q.S(3), q.S(2), q.S(1), q.S(0), nullptr);
      break;
    case META_SCALEVIEWPORTEXT:
      if (need(4)) ScaleViewportExtEx(hdc, q.S(3), q.S(2), q.S(1), q.S(0), nullptr);
      break;
    case META_MOVETO:
      if (need(2)) MoveToEx(hdc, q.S(1), q.S(0), nullptr);
      break;
    case META_LINETO:
      if (need(2)) LineTo(hdc, q.S(1), q.S(0));
      break;
    case META_EXCLUDECLIPRECT:
      if (need(4)) ExcludeClipRect(hdc, q.S(3), q.S(2), q.S(1), q.S(0));
      break;
    case META_INTERSECTCLIPRECT:
      if (need(4)) IntersectClipRect(hdc, q.S(3), q.S(2), q.S(1), q.S(0));
      break;
    case META_OFFSETCLIPRGN:
      if (need(2)) OffsetClipRgn(hdc, q.S(1), q.S(0));
      break;
    case META_ARC:
    case META_PIE:
    case META_CHORD:
      if (!need(8)) break;
      (function == META_ARC ? Arc
       : function == META_PIE
           ? Pie
           : Chord)(hdc, q.S(7), q.S(6), q.S(5), q.S(4), q.S(3), q.S(2), q.S(1), q.S(0));
      break;
    case META_ELLIPSE:
      if (need(4)) win16::Ellipse(hdc, q.S(3), q.S(2), q.S(1), q.S(0));
      break;
    case META_RECTANGLE:
      if (need(4)) Rectangle(hdc, q.S(3), q.S(2), q.S(1), q.S(0));
      break;
    case META_ROUNDRECT:
      if (need(6)) RoundRect(hdc, q.S(5), q.S(4), q.S(3), q.S(2), q.S(1), q.S(0));
      break;
    case META_FLOODFILL:
      if (need(4)) FloodFill(hdc, q.S(3), q.S(2), q.D(0));
      break;
    case META_EXTFLOODFILL:
      if (need(5)) ExtFloodFill(hdc, q.S(4), q.S(3), q.D(1), q.U(0));
      break;
    case META_SETPIXEL:
      if (need(4)) SetPixel(hdc, q.S(3), q.S(2), q.D(0));
      break;
    case META_PATBLT:
      if (need(6)) PatBlt(hdc, q.S(5), q.S(4), q.S(3), q.S(2), q.D(0));
      break;
    case META_SAVEDC: SaveDC(hdc); break;
    case META_RESTOREDC:
      if (need(1)) RestoreDC(hdc, q.S(0));
      break;
    case META_POLYGON:
    case META_POLYLINE: PlayPoints(hdc, q, function == META_POLYGON); break;
    case META_POLYPOLYGON: PlayPolyPolygon(hdc, q); break;
    case META_TEXTOUT: {
      if (!need(1)) break;
      const INT count = q.S(0);
      const size_t at = 1 + TextWords(size_t(std::max<INT>(count, 0)));
      if (count >= 0 && need(at + 2)) {
        TextOut(hdc, q.S(at + 1), q.S(at), reinterpret_cast<LPCSTR>(q.Bytes(1)), count);
      }
      break;
    }
    case META_EXTTEXTOUT: PlayExtTextOut(hdc, q); break;
    case META_ESCAPE: {
      if (!need(2)) break;
      const INT count = q.S(1);
      if (count >= 0 && need(2 + TextWords(size_t(count)))) {
        Escape(hdc, q.S(0), count, reinterpret_cast<LPCSTR>(q.Bytes(2)), nullptr);
      }
      break;
    }
    case META_FILLREGION:
      if (need(2) && table.At(q.U(0)) && table.At(q.U(1)))
        FillRgn(hdc, table.At(q.U(0)), table.At(q.U(1)));
      break;
    case META_FRAMEREGION:
      if (need(4) && table.At(q.U(0)) && table.At(q.U(1)))
        FrameRgn(hdc, table.At(q.U(0)), table.At(q.U(1)), q.S(3), q.S(2));
      break;
    case META_PAINTREGION:
      if (need(1) && table.At(q.U(0))) PaintRgn(hdc, table.At(q.U(0)));
      break;
    case META_INVERTREGION:
      if (need(1) && table.At(q.U(0))) InvertRgn(hdc, table.At(q.U(0)));
      break;
    case META_SELECTCLIPREGION:
      // An empty slot selects no region.
      if (need(1)) SelectClipRgn(hdc, table.At(q.U(0)));
      break;
    case META_SELECTOBJECT: {
      const HGDIOBJ h = need(1) ? table.At(q.U(0)) : 0;
      GdiObject* o = h ? Gdi()->Find(h) : nullptr;
      if (o == nullptr) break;
      // A bitmap would take the place of a memory DC's own: it is never selected.
      if (o->Kind() == ObjectKind::Region) {
        SelectClipRgn(hdc, h);
      } else if (o->Kind() == ObjectKind::Palette) {
        SelectPalette(hdc, h, FALSE);
      } else if (o->Kind() != ObjectKind::Bitmap) {
        SelectObject(hdc, h);
      }
      break;
    }
    case META_DELETEOBJECT:
      if (need(1)) table.Delete(hdc, q.U(0));
      break;
    case META_SELECTPALETTE:
      if (need(1) && table.At(q.U(0))) SelectPalette(hdc, table.At(q.U(0)), FALSE);
      break;
    case META_REALIZEPALETTE: RealizePalette(hdc); break;
    case META_SETPALENTRIES: {
      if (!need(2)) break;
      const UINT start = q.U(0), count = q.U(1);
      Dc* dc = FindDc(hdc);
      if (dc == nullptr || count == 0 || !need(2 + 2 * size_t(count))) break;
      std::vector<PALETTEENTRY> entries(count);
      std::memcpy(entries.data(), q.Bytes(2), size_t(count) * 4);
      SetPaletteEntries(dc->a.hPalette, start, count, entries.data());
      break;
    }
    case META_CREATEPALETTE: {
      HPALETTE h = 0;
      const size_t count = need(2) ? q.U(1) : 0;
      if (count > 0 && need(2 + 2 * count)) {
        std::vector<uint8_t> block(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
        auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
        lp->palVersion = 0x300;
        lp->palNumEntries = static_cast<WORD>(count);
        std::memcpy(lp->palPalEntry, q.Bytes(2), count * 4);
        h = CreatePalette(lp);
      }
      table.Add(h, DEFAULT_PALETTE);
      break;
    }
    case META_CREATEPENINDIRECT: {
      HPEN h = 0;
      if (need(5)) {
        LOGPEN lp;
        // Pens of later systems carry end and join bits above the style.
        lp.lopnStyle = q.U(0) & 0x0F;
        if (lp.lopnStyle > PS_INSIDEFRAME) lp.lopnStyle = PS_SOLID;
        lp.lopnWidth = {q.S(1), q.S(2)};
        lp.lopnColor = q.D(3);
        h = CreatePenIndirect(&lp);
      }
      table.Add(h, NULL_PEN);
      break;
    }
    case META_CREATEBRUSHINDIRECT: {
      HBRUSH h = 0;
      const UINT style = q.U(0);
      // A pattern named by handle means nothing outside the DC that recorded it.
      if (need(4) && style != BS_PATTERN && style != BS_DIBPATTERN) {
        LOGBRUSH lb{style, q.D(1), q.S(3)};
        h = CreateBrushIndirect(&lb);
      }
      table.Add(h, NULL_BRUSH);
      break;
    }
    case META_CREATEFONTINDIRECT: {
      HFONT h = 0;
      if (need(9)) {
        const LOGFONT lf = FontFromRecord(q);
        h = CreateFontIndirect(&lf);
      }
      table.Add(h, SYSTEM_FONT);
      break;
    }
    case META_DIBCREATEPATTERNBRUSH: {
      HBRUSH h = 0;
      const UINT usage = q.U(1);
      std::optional<size_t> size =
          need(2) ? DibBytes(q.Bytes(2), q.BytesFrom(2), usage) : std::nullopt;
      if (size) {
        const std::vector<uint32_t> dib = AlignedCopy(q.Bytes(2), *size);
        const auto* p = reinterpret_cast<const uint8_t*>(dib.data());
        if (q.U(0) == BS_PATTERN) h = MonoPatternBrush(p, usage);
        if (h == 0) h = DibPatternBrush(p, *size, usage);
      }
      table.Add(h, NULL_BRUSH);
      break;
    }
    case META_CREATEPATTERNBRUSH: {
      // A 16-bit BITMAP with its bits pointer, 18 reserved bytes, then the rows.
      HBRUSH h = 0;
      if (const HBITMAP bm = BitmapFromRecord(q, 0, 16)) {
        h = CreatePatternBrush(bm);
        DeleteObject(bm);
      }
      table.Add(h, NULL_BRUSH);
      break;
    }
    case META_CREATEREGION: table.AddRegion(RegionFromRecord(q)); break;
    case META_CREATEBITMAP:
    case META_CREATEBITMAPINDIRECT:
      // Bitmaps of old records that no record here uses; they still take their slot.
      table.Add(CreateBitmap(1, 1, 1, 1, nullptr), NULL_BRUSH);
      break;
    case 0x00F8:  // a brush of an old record
      table.Add(0, NULL_BRUSH);
      break;
    case META_DIBBITBLT:
      if (q.Count() == 9) {
        PatBlt(hdc, q.S(8), q.S(7), q.S(6), q.S(5), q.D(0));
      } else if (need(8)) {
        PlayDib(hdc, q, 8, q.S(7), q.S(6), q.S(5), q.S(4), q.S(3), q.S(2), q.S(5), q.S(4),
                DIB_RGB_COLORS, q.D(0));
      }
      break;
    case META_DIBSTRETCHBLT:
      if (q.Count() == 11) {
        PatBlt(hdc, q.S(10), q.S(9), q.S(8), q.S(7), q.D(0));
      } else if (need(10)) {
        PlayDib(hdc, q, 10, q.S(9), q.S(8), q.S(7), q.S(6), q.S(5), q.S(4), q.S(3), q.S(2),
                DIB_RGB_COLORS, q.D(0));
      }
      break;
    case META_STRETCHDIB:
      if (need(11)) {
        PlayDib(hdc, q, 11, q.S(10), q.S(9), q.S(8), q.S(7), q.S(6), q.S(5), q.S(4), q.S(3), q.U(2),
                q.D(0));
      }
      break;
    case META_SETDIBTODEV: {
      if (!need(9)) break;
      const UINT usage = q.U(0), lines = q.U(1), start = q.U(2);
      std::optional<size_t> size = DibBytes(q.Bytes(9), q.BytesFrom(9), usage, lines);
      if (!size) break;
      const std::vector<uint32_t> dib = AlignedCopy(q.Bytes(9), *size);
      const auto* p = reinterpret_cast<const uint8_t*>(dib.data());
      SetDIBitsToDevice(hdc, q.S(8), q.S(7), q.S(6), q.S(5), q.S(4), q.S(3), start, lines,
                        DibBits(p, usage), reinterpret_cast<const BITMAPINFO*>(p), usage);
      break;
    }
    case META_BITBLT:
      if (q.Count() == 9) {
        PatBlt(hdc, q.S(8), q.S(7), q.S(6), q.S(5), q.D(0));
      } else if (need(8)) {
        PlayBitmap(hdc, q, 8, q.S(7), q.S(6), q.S(5), q.S(4), q.S(3), q.S(2), q.S(5), q.S(4),
                   q.D(0));
      }
      break;
    case META_STRETCHBLT:
      if (q.Count() == 11) {
        PatBlt(hdc, q.S(10), q.S(9), q.S(8), q.S(7), q.D(0));
      } else if (need(10)) {
        PlayBitmap(hdc, q, 10, q.S(9), q.S(8), q.S(7), q.S(6), q.S(5), q.S(4), q.S(3), q.S(2),
                   q.D(0));
      }
      break;
    default:
      // Unknown records, and those without an effect here (relative or absolute mode, mapper
      // flags, palette animation), are skipped.
      break;
  }
}

// The DC's objects before a playback, selected again after it; then the objects that
// playback left in the table are deleted.
class Session {
 public:
  Session(HDC hdc, WORD objects) : hdc_(hdc), slots_(std::max<size_t>(objects, 1), 0), n_(objects) {
    if (Dc* dc = FindDc(hdc)) saved_ = dc->a;
  }
  ~Session() {
    for (HGDIOBJ h : {saved_.hPen, saved_.hBrush, saved_.hFont}) SelectForPlayback(hdc_, h);
    SelectForPlayback(hdc_, saved_.hPalette, saved_.paletteBackground);
    Table(Handles(), n_).DeleteLeft(hdc_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  HANDLETABLE* Handles() { return reinterpret_cast<HANDLETABLE*>(slots_.data()); }
  UINT Count() const { return n_; }

 private:
  HDC hdc_;
  DcAttributes saved_;
  std::vector<HGDIOBJ> slots_;
  UINT n_;
};

// Calls each(record) for every record up to META_EOF or the end; false when a record's size
// does not fit the bytes left or each() stops.
template <class Each>
bool Walk(std::vector<uint8_t>& bytes, Each each) {
  size_t at = sizeof(METAHEADER);
  while (at + 6 <= bytes.size()) {
    DWORD words = 0;
    std::memcpy(&words, bytes.data() + at, 4);
    if (words < 3 || uint64_t{words} * 2 > bytes.size() - at) return false;
    auto* record = reinterpret_cast<METARECORD*>(bytes.data() + at);
    WORD function = 0;
    std::memcpy(&function, bytes.data() + at + 4, 2);
    if (function == META_EOF) return true;
    if (!each(record)) return false;
    at += size_t{words} * 2;
  }
  return true;
}

WORD ObjectCount(const std::vector<uint8_t>& bytes) {
  METAHEADER h;
  std::memcpy(&h, bytes.data(), sizeof h);
  return h.mtNoObjects;
}

}  // namespace

}  // namespace win16::gdi

namespace win16 {

using namespace gdi;

void PlayMetaFileRecord(HDC hdc, HANDLETABLE* lpHandletable, METARECORD* lpMetaRecord,
                        UINT nHandles) {
  if (lpMetaRecord == nullptr || FindDc(hdc) == nullptr) return;
  DWORD words = 0;
  std::memcpy(&words, lpMetaRecord, 4);
  if (words < 3) return;
  WORD function = 0;
  std::memcpy(&function, reinterpret_cast<const uint8_t*>(lpMetaRecord) + 4, 2);
  Table table(lpHandletable, nHandles);
  Play(hdc, table, function, Params(*lpMetaRecord, size_t{words} - 3));
}

BOOL PlayMetaFile(HDC hdc, HMETAFILE hmf) {
  LogCall("PlayMetaFile", {hdc, hmf});
  std::optional<std::vector<uint8_t>> bytes = MetaFileBytes(hmf);
  if (FindDc(hdc) == nullptr || !bytes) return FALSE;
  Session session(hdc, ObjectCount(*bytes));
  const bool whole = Walk(*bytes, [&](METARECORD* r) {
    PlayMetaFileRecord(hdc, session.Handles(), r, session.Count());
    return true;
  });
  return whole ? TRUE : FALSE;
}

BOOL EnumMetaFile(HDC hdc, HMETAFILE hmf, MFENUMPROC lpMFFunc, LPARAM lParam) {
  LogCall("EnumMetaFile", {hdc, hmf});
  std::optional<std::vector<uint8_t>> bytes = MetaFileBytes(hmf);
  if (FindDc(hdc) == nullptr || lpMFFunc == nullptr || !bytes) return FALSE;
  Session session(hdc, ObjectCount(*bytes));
  const INT objects = static_cast<INT>(session.Count());
  const bool whole = Walk(*bytes, [&](METARECORD* r) {
    return lpMFFunc(hdc, session.Handles(), r, objects, lParam) != 0;
  });
  return whole ? TRUE : FALSE;
}

}  // namespace win16
