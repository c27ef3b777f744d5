// The records a metafile DC writes for each drawing call, in the parameter order of the
// Windows 3.x metafile format, and the object records that put pens, brushes, fonts,
// palettes and regions into the playback's object table.
#include <algorithm>
#include <cstring>

#include "gdi/blit.h"
#include "gdi/dib.h"
#include "gdi/drawdc.h"
#include "gdi/gdistate.h"
#include "gdi/metafiledc.h"
#include "win16/draw.h"
#include "win16/text.h"

namespace win16::gdi::meta {

namespace {

using Words = std::vector<uint16_t>;

uint16_t W(int64_t v) { return static_cast<uint16_t>(v); }

void PutDword(Words& w, DWORD v) {
  w.push_back(LOWORD(v));
  w.push_back(HIWORD(v));
}

// Bytes packed two to a word, low byte first; an odd count is padded with a zero.
void PutBytes(Words& w, const void* data, size_t count) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < count; i += 2) {
    const uint8_t hi = i + 1 < count ? p[i + 1] : 0;
    w.push_back(static_cast<uint16_t>(p[i] | (hi << 8)));
  }
}

// The packed DIB of a brush's pattern: a BITMAPINFOHEADER, the colour table (palette indices
// for DIB_PAL_COLORS) and the rows from the bottom up.
std::vector<uint8_t> PatternDib(const BrushPattern& p, bool palIndices) {
  BITMAPINFOHEADER h;
  h.biWidth = p.width;
  h.biHeight = p.height;
  h.biBitCount = p.bitCount;
  const int32_t stride = DibStride(p.width, p.bitCount);
  h.biSizeImage = static_cast<DWORD>(stride * p.height);
  const size_t entries = p.bitCount <= 8 ? size_t{1} << p.bitCount : 0;
  std::vector<uint8_t> out(sizeof h);
  std::memcpy(out.data(), &h, sizeof h);
  for (size_t i = 0; i < entries; ++i) {
    if (palIndices) {
      const WORD index = i < p.palIndices.size() ? p.palIndices[i] : 0;
      out.push_back(LOBYTE(index));
      out.push_back(HIBYTE(index));
    } else {
      const RGBQUAD q = i < p.colors.size() ? p.colors[i] : RGBQUAD{};
      out.insert(out.end(), {q.rgbBlue, q.rgbGreen, q.rgbRed, 0});
    }
  }
  const auto rowBytes = static_cast<size_t>(stride);
  const size_t copy = std::min(rowBytes, static_cast<size_t>(std::max(p.stride, 0)));
  for (int32_t y = p.height - 1; y >= 0; --y) {
    const size_t at = out.size();
    out.resize(at + rowBytes, 0);
    const size_t from = static_cast<size_t>(y) * static_cast<size_t>(p.stride);
    if (from + copy <= p.bits.size()) std::memcpy(out.data() + at, p.bits.data() + from, copy);
  }
  return out;
}

// The record that creates an object, by the object's kind.
std::optional<std::pair<WORD, Words>> CreationRecord(GdiObject& o) {
  Words w;
  if (auto* pen = o.As<PenObject>()) {
    const LOGPEN& lp = pen->logPen;
    w = {lp.lopnStyle, W(lp.lopnWidth.x), W(lp.lopnWidth.y)};
    PutDword(w, lp.lopnColor);
    return std::pair{META_CREATEPENINDIRECT, w};
  }
  if (auto* brush = o.As<BrushObject>()) {
    const LOGBRUSH& lb = brush->logBrush;
    if (lb.lbStyle == BS_PATTERN || lb.lbStyle == BS_DIBPATTERN) {
      // A one-bit bitmap pattern keeps its meaning (text and background colours) as
      // BS_PATTERN; any other pattern goes with its colours.
      const BrushPattern& p = brush->pattern;
      const bool mono = lb.lbStyle == BS_PATTERN && p.mono;
      const bool pal = lb.lbStyle == BS_DIBPATTERN && !p.palIndices.empty();
      w = {mono ? BS_PATTERN : BS_DIBPATTERN, pal ? DIB_PAL_COLORS : DIB_RGB_COLORS};
      BrushPattern shown = p;
      if (mono) shown.colors = MonoColors();
      const std::vector<uint8_t> dib = PatternDib(shown, pal);
      PutBytes(w, dib.data(), dib.size());
      return std::pair{META_DIBCREATEPATTERNBRUSH, w};
    }
    w = {lb.lbStyle};
    PutDword(w, lb.lbColor);
    w.push_back(W(lb.lbStyle == BS_HATCHED ? lb.lbHatch : 0));
    return std::pair{META_CREATEBRUSHINDIRECT, w};
  }
  if (auto* font = o.As<FontObject>()) {
    const LOGFONT& lf = font->logFont;
    w = {W(lf.lfHeight), W(lf.lfWidth), W(lf.lfEscapement), W(lf.lfOrientation), W(lf.lfWeight)};
    const BYTE flags[8] = {lf.lfItalic,  lf.lfUnderline,     lf.lfStrikeOut,
                           lf.lfCharSet, lf.lfOutPrecision,  lf.lfClipPrecision,
                           lf.lfQuality, lf.lfPitchAndFamily};
    PutBytes(w, flags, sizeof flags);
    PutBytes(w, lf.lfFaceName, LF_FACESIZE);
    return std::pair{META_CREATEFONTINDIRECT, w};
  }
  if (auto* palette = o.As<PaletteObject>()) {
    w = {0x300, W(palette->entries.size())};
    for (const PALETTEENTRY& e : palette->entries) {
      const BYTE bytes[4] = {e.peRed, e.peGreen, e.peBlue, e.peFlags};
      PutBytes(w, bytes, 4);
    }
    return std::pair{META_CREATEPALETTE, w};
  }
  if (o.As<RegionObject>() != nullptr) {
    const Region* r = FindRegion(o.handle);
    if (r == nullptr) return std::nullopt;
    // The region object: a header, then one scan per band with its spans.
    Words scans;
    size_t maxScan = 0;
    for (const Band& band : r->Bands()) {
      const size_t count = band.spans.size() * 2;
      maxScan = std::max(maxScan, count);
      scans.insert(scans.end(), {W(count), W(ClampCoord(band.top)), W(ClampCoord(band.bottom))});
      for (const Span& s : band.spans) {
        scans.insert(scans.end(), {W(ClampCoord(s.left)), W(ClampCoord(s.right))});
      }
      scans.push_back(W(count));
    }
    const Box b = r->Bounds();
    w = {0,
         6,
         0,
         0,
         W(22 + scans.size() * 2),
         W(r->Bands().size()),
         W(maxScan),
         W(ClampCoord(b.left)),
         W(ClampCoord(b.top)),
         W(ClampCoord(b.right)),
         W(ClampCoord(b.bottom))};
    w.insert(w.end(), scans.begin(), scans.end());
    return std::pair{META_CREATEREGION, w};
  }
  return std::nullopt;
}

// The slot of an object in the table, recording its creation when it is not there yet.
std::optional<uint16_t> Ensure(MetaRecorder& r, HGDIOBJ h) {
  if (std::optional<uint16_t> slot = r.SlotOf(h)) return slot;
  GdiState* g = Gdi();
  GdiObject* o = g ? g->Find(h) : nullptr;
  if (o == nullptr) return std::nullopt;
  std::optional<std::pair<WORD, Words>> record = CreationRecord(*o);
  if (!record) return std::nullopt;
  std::optional<uint16_t> slot = r.TakeSlot(h);
  if (!slot) return std::nullopt;
  if (!r.Add(record->first, record->second)) {
    r.slots[*slot] = 0;
    return std::nullopt;
  }
  return slot;
}

// A region's slot is used for one record and freed at once: a region may change after it.
std::optional<uint16_t> TransientRegion(MetaRecorder& r, HRGN hrgn) {
  GdiState* g = Gdi();
  if (g == nullptr || g->Find<RegionObject>(hrgn) == nullptr) return std::nullopt;
  return Ensure(r, hrgn);
}

bool DropRegion(MetaRecorder& r, uint16_t slot) {
  r.slots[slot] = 0;
  return r.Add(META_DELETEOBJECT, {slot});
}

// The colour a colour reference names, as a plain RGB for a DIB's colour table.
RGBQUAD TableColor(Dc& dc, COLORREF c) {
  return ToRgbQuad((c >> 24) == 1 ? NearestColor(dc, c) : (c & 0x00FFFFFFu));
}

// The source rectangle of a blit as a packed DIB of its own size: a one-bit source maps to the
// metafile DC's text and background colours, as a blit onto a colour device mixes it.
std::optional<std::vector<uint8_t>> SourceDib(Dc& meta, HDC hdcSrc, INT xs, INT ys, INT ws,
                                              INT hs) {
  GdiState* g = Gdi();
  Dc* src = FindDc(hdcSrc);
  if (g == nullptr || src == nullptr || ws <= 0 || hs <= 0) return std::nullopt;
  uint16_t bitCount = 0;
  if (src->kind == DcKind::Memory) {
    BitmapObject* bm = g->Find<BitmapObject>(src->a.hBitmap);
    if (bm == nullptr) return std::nullopt;
    bitCount = bm->bitCount;
  } else if (src->kind == DcKind::Screen) {
    bitCount = g->screenBits;
  } else {
    return std::nullopt;
  }
  QuietCalls quiet;
  const HDC mem = CreateCompatibleDC(0);
  const HBITMAP copy = CreateBitmap(ws, hs, 1, bitCount, nullptr);
  std::optional<std::vector<uint8_t>> out;
  if (mem != 0 && copy != 0) {
    const HGDIOBJ old = win16::SelectObject(mem, copy);
    win16::BitBlt(mem, 0, 0, ws, hs, hdcSrc, xs, ys, SRCCOPY);
    win16::SelectObject(mem, old);
    const size_t entries = bitCount <= 8 ? size_t{1} << bitCount : 0;
    const auto stride = static_cast<size_t>(DibStride(ws, bitCount));
    std::vector<uint8_t> dib(sizeof(BITMAPINFOHEADER) + entries * 4 + stride * size_t(hs));
    auto* info = reinterpret_cast<BITMAPINFO*>(dib.data());
    info->bmiHeader = BITMAPINFOHEADER{};
    info->bmiHeader.biBitCount = bitCount;
    uint8_t* bits = dib.data() + sizeof(BITMAPINFOHEADER) + entries * 4;
    if (GetDIBits(mem, copy, 0, static_cast<UINT>(hs), bits, info, DIB_RGB_COLORS) == hs) {
      if (bitCount == 1) {
        const RGBQUAD table[2] = {TableColor(meta, meta.a.textColor),
                                  TableColor(meta, meta.a.bkColor)};
        std::memcpy(dib.data() + sizeof(BITMAPINFOHEADER), table, sizeof table);
      }
      out = std::move(dib);
    }
  }
  if (copy != 0) DeleteObject(copy);
  if (mem != 0) DeleteDC(mem);
  return out;
}

// A caller's packed DIB: its header as given, the colour table and the rows of bits that the
// call reads (`lines` from scan `start` on).
std::optional<std::vector<uint8_t>> CallerDib(const BITMAPINFO* info, const void* bits, UINT usage,
                                              UINT start = 0, UINT lines = 0xFFFF) {
  std::optional<DibShape> shape = ReadDibShape(info);
  if (!shape || bits == nullptr || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)) {
    return std::nullopt;
  }
  const size_t entry = usage == DIB_PAL_COLORS ? 2 : shape->core ? 3 : 4;
  const size_t table = shape->colorCount * entry;  // before the bits at any bit count
  const auto stride = static_cast<size_t>(DibStride(shape->width, shape->bitCount));
  const auto height = static_cast<size_t>(shape->height);
  const size_t rows = std::min<size_t>(lines, height - std::min<size_t>(start, height));
  const auto* head = reinterpret_cast<const uint8_t*>(info);
  std::vector<uint8_t> out(head, head + shape->headerSize + table);
  const auto* from = static_cast<const uint8_t*>(bits);
  out.insert(out.end(), from, from + stride * rows);
  return out;
}

std::optional<bool> Finish(MetaRecorder& r, WORD function, Words w,
                           const std::vector<uint8_t>* tail = nullptr) {
  if (tail != nullptr) PutBytes(w, tail->data(), tail->size());
  return r.Add(function, w);
}

// USER's rectangle calls on a metafile: the brush selected, the blits (given the rectangle's
// left, top, width and height), the previous brush selected again.
template <class Blits>
std::optional<bool> WithBrush(HDC hdc, const RECT* rect, HBRUSH hbr, Blits blits) {
  if (RecorderOf(hdc) == nullptr) return std::nullopt;
  if (rect == nullptr) return false;
  QuietCalls quiet;
  const HGDIOBJ old = win16::SelectObject(hdc, hbr);
  if (old == 0) return false;
  const bool ok = blits(rect->left, rect->top, ClampCoord(rect->right - rect->left),
                        ClampCoord(rect->bottom - rect->top));
  win16::SelectObject(hdc, old);
  return ok;
}

}  // namespace

std::optional<bool> Params(HDC hdc, WORD function, std::initializer_list<int32_t> words) {
  MetaRecorder* r = RecorderOf(hdc);
  if (r == nullptr) return std::nullopt;
  Words w;
  for (int32_t v : words) w.push_back(W(v));
  return r->Add(function, w);
}

std::optional<bool> SelectObject(HDC hdc, HGDIOBJ h) {
  MetaRecorder* r = RecorderOf(hdc);
  if (r == nullptr) return std::nullopt;
  GdiState* g = Gdi();
  GdiObject* o = g->Find(h);
  if (o == nullptr) return false;
  switch (o->Kind()) {
    case ObjectKind::Pen:
    case ObjectKind::Brush:
    case ObjectKind::Font: {
      std::optional<uint16_t> slot = Ensure(*r, h);
      return slot && r->Add(META_SELECTOBJECT, {*slot});
    }
    case ObjectKind::Region: return SelectClipRgn(hdc, h);
    default: return false;
  }
}

std::optional<bool> SelectPalette(HDC hdc, HPALETTE hpal) {
  MetaRecorder* r = RecorderOf(hdc);
  if (r == nullptr) return std::nullopt;
  GdiState* g = Gdi();
  if (g->Find<PaletteObject>(hpal) == nullptr) return false;
  std::optional<uint16_t> slot = Ensure(*r, hpal);
  return slot && r->Add(META_SELECTPALETTE, {*slot});
}

std::optional<bool> SelectClipRgn(HDC hdc, HRGN hrgn) {
  MetaRecorder* r = RecorderOf(hdc);
  if (r == nullptr) return std::nullopt;
  if (hrgn == 0) {
    // No region: the index of a free slot, which playback finds empty.
    std::optional<uint16_t> free = r->TakeSlot(hrgn);
    if (!free) return false;
    r->slots[*free] = 0;
    return r->Add(META_SELECTCLIPREGION, {*free});
  }
  std::optional<uint16_t> slot = TransientRegion(*r, hrgn);
  if (!slot) return false;
  const bool ok = r->Add(META_SELECTCLIPREGION, {*slot});
  return DropRegion(*r, *slot) && ok;
}

std::optional<bool> Points(HDC hdc, WORD function, const POINT* pts, INT count) {
  MetaRecorder* r = RecorderOf(hdc);
  if (r == nullptr) return std::nullopt;
  if (pts == nullptr || count <= 0) return false;
  Words w{W(count)};
  for (INT i = 0; i < count; ++i) w.insert(w.end(), {W(pts[i].x), W(pts[i].y)});
  return r->Add(function, w);
}

std::optional<bool> PolyPolygon(HDC hdc, const POINT* pts, const INT* counts, INT polygons) {
  MetaRecorder* r = RecorderOf(hdc);
  if (r == nullptr) return std::nullopt;
  if (pts == nullptr || counts == nullptr || polygons <= 0) return false;
  Words w{W(polygons)};
  size_t total = 0;
  for (INT i = 0; i < polygons; ++i) {
    if (counts[i] < 0) return false;
    w.push_back(W(counts[i]));
    total += static_cast<size_t>(counts[i]);
  }
  for (size_t i = 0; i < total; ++i) w.insert(w.end(), {W(pts[i].x), W(pts[i].y)});
  return r->Add(META_POLYPOLYGON, w);
}

std::optional<bool> TextOut(HDC hdc, INT x, INT y, LPCSTR text, INT count) {
  MetaRecorder* r = RecorderOf(hdc);
  if (r == nullptr) return std::nullopt;
  if (count < 0 || (text == nullptr && count > 0)) return false;
  Words w{W(count)};
  PutBytes(w, text, static_cast<size_t>(count));
  w.insert(w.end(), {W(y), W(x)});
  return r->Add(META_TEXTOUT, w);
}

std::optional<bool> ExtTextOut(HDC hdc, INT x, INT y, UINT options, const RECT* rect, LPCSTR text,
                               UINT count, const INT* dx) {
  MetaRecorder* r = RecorderOf(hdc);
  if (r == nullptr) return std::nullopt;
  if (count > 0x7FFF || (text == nullptr && count > 0)) return false;
  // The rectangle is there exactly when the options name a use for it. Readers tell by the
  // options word being non-zero or by those two bits, so without a rectangle the word is 0
  // (ETO_GRAYED alone does nothing on a display).
  const UINT uses = ETO_OPAQUE | ETO_CLIPPED;
  if (rect == nullptr || (options & uses) == 0) options = 0;
  Words w{W(y), W(x), W(count), options};
  if (options & uses)
    w.insert(w.end(), {W(rect->left), W(rect->top), W(rect->right), W(rect->bottom)});
  PutBytes(w, text, count);
  for (UINT i = 0; dx != nullptr && i < count; ++i) w.push_back(W(dx[i]));
  return r->Add(META_EXTTEXTOUT, w);
}

std::optional<bool> RegionDraw(HDC hdc, WORD function, HRGN hrgn, HBRUSH hbr, INT w, INT h) {
  MetaRecorder* r = RecorderOf(hdc);
  if (r == nullptr) return std::nullopt;
  const bool withBrush = function == META_FILLREGION || function == META_FRAMEREGION;
  std::optional<uint16_t> brush;
  if (withBrush && !(brush = Ensure(*r, hbr))) return false;
  std::optional<uint16_t> region = TransientRegion(*r, hrgn);
  if (!region) return false;
  Words p{*region};
  if (withBrush) p.push_back(*brush);
  if (function == META_FRAMEREGION) p.insert(p.end(), {W(h), W(w)});
  const bool ok = r->Add(function, p);
  return DropRegion(*r, *region) && ok;
}

std::optional<bool> StretchBlt(HDC hdc, INT x, INT y, INT w, INT h, HDC hdcSrc, INT xs, INT ys,
                               INT ws, INT hs, DWORD rop, bool stretch) {
  MetaRecorder* r = RecorderOf(hdc);
  if (r == nullptr) return std::nullopt;
  Words p;
  PutDword(p, rop);
  if (!Rop3Info(rop).usesSource) {
    // Without a source the record has no bitmap and one word more, where the source DC was.
    if (stretch) p.insert(p.end(), {W(hs), W(ws)});
    p.insert(p.end(), {W(ys), W(xs), 0, W(h), W(w), W(y), W(x)});
    return r->Add(stretch ? META_DIBSTRETCHBLT : META_DIBBITBLT, p);
  }
  // The source rectangle goes in as a DIB of its own, taken with positive extents; a source
  // that ran the other way turns the destination round instead.
  int32_t dx = x, dy = y, dw = w, dh = h, sx = xs, sy = ys, sw = ws, sh = hs;
  if (sw < 0) {
    sx += sw;
    sw = -sw;
    dx += dw;
    dw = -dw;
  }
  if (sh < 0) {
    sy += sh;
    sh = -sh;
    dy += dh;
    dh = -dh;
  }
  Dc* dc = FindDc(hdc);
  std::optional<std::vector<uint8_t>> dib =
      SourceDib(*dc, hdcSrc, ClampCoord(sx), ClampCoord(sy), ClampCoord(sw), ClampCoord(sh));
  if (!dib) return false;
  if (stretch) p.insert(p.end(), {W(sh), W(sw)});
  p.insert(p.end(), {0, 0, W(dh), W(dw), W(dy), W(dx)});
  return Finish(*r, stretch ? META_DIBSTRETCHBLT : META_DIBBITBLT, std::move(p), &*dib);
}

std::optional<bool> StretchDIBits(HDC hdc, INT x, INT y, INT w, INT h, INT xs, INT ys, INT ws,
                                  INT hs, const void* bits, const BITMAPINFO* info, UINT usage,
                                  DWORD rop) {
  MetaRecorder* r = RecorderOf(hdc);
  if (r == nullptr) return std::nullopt;
  std::optional<std::vector<uint8_t>> dib = CallerDib(info, bits, usage);
  if (!dib) return false;
  Words p;
  PutDword(p, rop);
  p.insert(p.end(), {usage, W(hs), W(ws), W(ys), W(xs), W(h), W(w), W(y), W(x)});
  return Finish(*r, META_STRETCHDIB, std::move(p), &*dib);
}

std::optional<bool> SetDIBitsToDevice(HDC hdc, INT x, INT y, INT w, INT h, INT xs, INT ys,
                                      UINT start, UINT lines, const void* bits,
                                      const BITMAPINFO* info, UINT usage) {
  MetaRecorder* r = RecorderOf(hdc);
  if (r == nullptr) return std::nullopt;
  std::optional<std::vector<uint8_t>> dib = CallerDib(info, bits, usage, start, lines);
  if (!dib) return false;
  Words p{usage, lines, start, W(ys), W(xs), W(h), W(w), W(y), W(x)};
  return Finish(*r, META_SETDIBTODEV, std::move(p), &*dib);
}

std::optional<bool> Escape(HDC hdc, INT escape, INT count, LPCSTR data) {
  MetaRecorder* r = RecorderOf(hdc);
  if (r == nullptr) return std::nullopt;
  if (count < 0 || (data == nullptr && count > 0)) return false;
  Words p{W(escape), W(count)};
  PutBytes(p, data, static_cast<size_t>(count));
  return r->Add(META_ESCAPE, p);
}

std::optional<bool> FillRect(HDC hdc, const RECT* rect, HBRUSH hbr) {
  return WithBrush(hdc, rect, hbr, [&](INT l, INT t, INT w, INT h) {
    return PatBlt(hdc, l, t, w, h, PATCOPY) != FALSE;
  });
}

std::optional<bool> FrameRect(HDC hdc, const RECT* rect, HBRUSH hbr) {
  return WithBrush(hdc, rect, hbr, [&](INT l, INT t, INT w, INT h) {
    const INT r = ClampCoord(l + w - 1), b = ClampCoord(t + h - 1);
    return PatBlt(hdc, l, t, w, 1, PATCOPY) && PatBlt(hdc, l, b, w, 1, PATCOPY) &&
           PatBlt(hdc, l, t, 1, h, PATCOPY) && PatBlt(hdc, r, t, 1, h, PATCOPY);
  });
}

void ObjectDeleted(HGDIOBJ h) {
  GdiState* g = Gdi();
  if (g == nullptr || g->handles.MetafileDcCount() == 0) return;
  for (HDC hdc : g->handles.DcHandles()) {
    MetaRecorder* r = RecorderOf(*g->handles.DcOf(hdc));
    if (r == nullptr) continue;
    if (std::optional<uint16_t> slot = r->SlotOf(h)) {
      r->slots[*slot] = 0;
      r->Add(META_DELETEOBJECT, {*slot});
    }
  }
}

}  // namespace win16::gdi::meta
