// PatBlt, BitBlt and StretchBlt over the raster-operation engine.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "gdi/blit.h"
#include "gdi/gdistate.h"
#include "gdi/halftone.h"
#include "gdi/metafiledc.h"

namespace win16::gdi {

namespace {

// Every code is a truth table over pattern (bit 2 of the row), source (bit 1) and destination
// (bit 0); an operand is read when flipping it changes some row's answer.
constexpr std::array<RopInfo, 256> MakeRopTable() {
  std::array<RopInfo, 256> t{};
  for (int code = 0; code < 256; ++code) {
    // Shifting by 4 lines up each row with pattern set against the same row with pattern clear,
    // and the mask keeps the four clear rows. For 0xF0, 0x0F ^ 0xF0 leaves 0x0F under the mask, so
    // the pattern is read; for 0xCC the masked result is 0. The next two lines do the same with
    // shifts of 2 and 1, their masks picking the rows where source or destination is clear.
    t[code].usesPattern = ((code >> 4) ^ code) & 0x0F;
    t[code].usesSource = ((code >> 2) ^ code) & 0x33;
    t[code].usesDest = ((code >> 1) ^ code) & 0x55;
  }
  return t;
}
constexpr std::array<RopInfo, 256> kRopTable = MakeRopTable();

// These checks run at compile time, so a slip in the shifts or masks above stops the build.
static_assert(!kRopTable[0xCC].usesPattern && kRopTable[0xCC].usesSource &&
              !kRopTable[0xCC].usesDest);                                   // SRCCOPY
static_assert(kRopTable[0xF0].usesPattern && !kRopTable[0xF0].usesSource);  // PATCOPY
static_assert(!kRopTable[0x55].usesSource && kRopTable[0x55].usesDest);     // DSTINVERT
static_assert(!kRopTable[0x00].usesDest && !kRopTable[0xFF].usesPattern);   // BLACK/WHITENESS

// Hatches as 8 rows of 8 pixels, bit 7 leftmost: 1 is the brush colour. The straight lines
// run through the middle of the cell (row 3, column 4), as the display drivers draw them.
constexpr uint8_t kHatches[6][8] = {
    {0, 0, 0, 0xFF, 0, 0, 0, 0},                       // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal, down to the right
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal, up to the right
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},  // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
};

}  // namespace

// Turns a brush into 64 device pixels, row by row, so pixel i is at column i % 8 and row i / 8. A
// missing or null brush gives a hollow pattern, which Blit takes as nothing to draw. The colours
// and mode of the DC are read now, so the result holds for this one call.
Pattern ResolvePattern(GdiState& g, Dc& dc, HBRUSH hBrush) {
  Pattern p;
  BrushObject* brush = g.Find<BrushObject>(hBrush);
  if (brush == nullptr || brush->logBrush.lbStyle == BS_NULL) {
    p.hollow = true;
    return p;
  }
  // Each pixel of the pattern in the device's colours; on a halftoning page the dot of the
  // colour's pattern where the pixel lands, the pattern being aligned to the brush origin.
  const bool halftone = Halftones(dc);
  // A pattern has few colours, mostly one or two: the last two converted are kept.
  COLORREF seenColors[2] = {};
  uint32_t seenPixels[2] = {};
  int seen = 0;
  // The halftone path bypasses the kept colours because its result depends on the position i as
  // well as on the colour.
  auto pixel = [&](COLORREF color, int i) {
    if (!halftone) {
      for (int k = 0; k < seen; ++k) {
        if (seenColors[k] == color) return seenPixels[k];
      }
      const uint32_t value = ColorToPixel(dc, color);
      // The first two colours take slots 0 and 1; a later one replaces slot 1, while slot 0 keeps
      // the first colour. A two-coloured hatch therefore converts each colour once.
      const int slot = seen < 2 ? seen++ : 1;
      seenColors[slot] = color;
      seenPixels[slot] = value;
      return value;
    }
    // Adding the brush origin undoes the subtraction made when the pattern is read, so the dot is
    // worked out for the place on the page. The 64-bit sum can't overflow.
    return HalftoneDot(HalftoneLevel(PlainColor(dc, color)), int64_t{i % 8} + dc.a.brushOrg.x,
                       int64_t{i / 8} + dc.a.brushOrg.y);
  };
  const LOGBRUSH& lb = brush->logBrush;
  // The range check guards the index into kHatches; a hatch number outside it falls through to the
  // solid fill at the end.
  if (lb.lbStyle == BS_HATCHED && lb.lbHatch >= 0 && lb.lbHatch < 6) {
    for (int i = 0; i < 64; ++i) {
      // Bit 7 is the leftmost pixel: in the vertical hatch 0x08 is bit 3, and 7 - 4 = 3 puts the
      // line in column 4.
      const bool on = (kHatches[lb.lbHatch][i / 8] >> (7 - i % 8)) & 1;
      p.pixels[i] = pixel(on ? lb.lbColor : dc.a.bkColor, i);
      // In transparent mode the gaps between the lines are marked, one bit for each pixel, and the
      // blit leaves the destination as it is there.
      if (!on && dc.a.bkMode == TRANSPARENT) p.transparent |= uint64_t{1} << i;
    }
    return p;
  }
  const BrushPattern& bp = brush->pattern;
  if ((lb.lbStyle == BS_PATTERN || lb.lbStyle == BS_DIBPATTERN) && bp.bitCount != 0 &&
      bp.width > 0 && bp.height > 0) {
    Surface src;
    // The cast is needed because Surface holds a writable pointer; the pattern's bits are just
    // read here.
    src.bits = const_cast<uint8_t*>(bp.bits.data());
    src.stride = bp.stride;
    src.width = bp.width;
    src.height = bp.height;
    src.bitCount = bp.bitCount;
    // Palette indices take the DC's palette as it is now, in room kept from call to call.
    src.colors = &bp.colors;
    if (!bp.palIndices.empty()) {
      // The shared vector is refilled on each such call; src points to it but doesn't outlive this
      // function.
      std::vector<RGBQUAD>& colors = g.scratch.colors;
      colors.clear();
      for (uint16_t index : bp.palIndices) {
        colors.push_back(ToRgbQuad(NearestColor(dc, PALETTEINDEX(index))));
      }
      src.colors = &colors;
    }
    for (int i = 0; i < 64; ++i) {
      // The modulo repeats a pattern smaller than 8 by 8; of a larger one the top left 8 by 8
      // pixels are used.
      const uint32_t v = src.Get(i % 8 % bp.width, i / 8 % bp.height);
      if (bp.mono) {
        // In a monochrome pattern 1 takes the background colour and 0 the text colour of the DC
        // drawn to.
        p.pixels[i] = pixel(v ? dc.a.bkColor : dc.a.textColor, i);
      } else {
        p.pixels[i] = pixel(src.ColorOf(v), i);
      }
    }
    return p;
  }
  // Solid brushes end here, and so do hatches out of range and patterns without usable bits.
  for (int i = 0; i < 64; ++i) p.pixels[i] = pixel(lb.lbColor, i);
  return p;
}

// Picks once how source pixels become destination pixels, so that the work for each pixel stays
// small. The order of the tests matters: monochrome sources that belong to a DC must be caught
// before the general colour table case. The surface in src must not be null, which Blit checks
// beforehand.
SourceConverter::SourceConverter(Dc& dst, const Surface& dstSurface, const BlitSource& src)
    : dstSurface_(dstSurface), src_(*src.surface) {
  const bool dstMono = dstSurface.bitCount == 1;
  if (src_.mono && src.dc != nullptr && !dstMono) {
    mode_ = Mode::MonoToColor;
    text_ = ColorToPixel(dst, dst.a.textColor);
    back_ = ColorToPixel(dst, dst.a.bkColor);
  } else if (src_.mono && dstMono) {
    mode_ = Mode::Raw;
  } else if (dstMono && src.dc != nullptr) {
    mode_ = Mode::ColorToMono;
    // Going from colour to monochrome, the source DC's background colour decides which pixels
    // count as background, so it is converted with the source DC and not with dst.
    srcBack_ = ColorToPixel(*src.dc, src.dc->a.bkColor);
  } else if (src_.bitCount == dstSurface.bitCount &&
             (src_.bitCount == 24 || src_.colors == dstSurface.colors)) {
    // Below 24 bits, pixels can be copied unchanged if both surfaces use the very same colour
    // table. The pointers are compared, so equal tables at different addresses go through the
    // lookup.
    mode_ = Mode::Raw;
  } else if (src_.bitCount <= 8) {
    mode_ = Mode::Lookup;
    // Each possible index is matched once: a 4-bit source needs 16 matches, however many pixels it
    // has.
    for (uint32_t i = 0; i < (1u << src_.bitCount); ++i) {
      lookup_[i] = dstSurface.PixelOf(src_.ColorOf(i));
    }
  }
}

// Gives the source pixels, first to last, that fall on destination pixel i; dstLen must be above
// 0. Shrinking 10 to 3 gives 0-2, 3-5 and 6-9, with no gap or overlap. Stretching 2 to 4 gives 0,
// 0, 1, 1: there last can come out below first, as -1 for i = 0, and the max repairs it. The
// products are 64-bit because two large lengths would overflow 32.
Span1D SourceSpan(int32_t i, int32_t dstLen, int32_t srcLen, bool mirror) {
  const int32_t k = mirror ? dstLen - 1 - i : i;
  const int32_t first = static_cast<int32_t>(static_cast<int64_t>(k) * srcLen / dstLen);
  int32_t last = static_cast<int32_t>((static_cast<int64_t>(k) + 1) * srcLen / dstLen) - 1;
  return {first, std::max(first, last)};
}

bool BlitLogical(Dc& dst, int32_t x, int32_t y, int32_t width, int32_t height,
                 const BlitSource* src, DWORD rop) {
  // Only the destination is mapped here; the source must come in device units already.
  const Mapping& m = dst.a.mapping;
  return Blit(dst, m.ToDeviceX(x), m.ToDeviceY(y), m.ExtentToDeviceX(width),
              m.ExtentToDeviceY(height), src, rop);
}

const RopInfo& Rop3Info(DWORD rop) { return kRopTable[(rop >> 16) & 0xFF]; }

// ORs together one term for each row whose bit is set in code, handling all bits of the pixel at
// once. For 0xCC the rows 2, 3, 6 and 7 are set, the ones with source set, and their terms add up
// to s. The complements also set bits above the pixel's depth, so the caller must mask the result.
uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t r = 0;
  for (int row = 0; row < 8; ++row) {
    if (((code >> row) & 1) == 0) continue;
    r |= ((row & 4) ? p : ~p) & ((row & 2) ? s : ~s) & ((row & 1) ? d : ~d);
  }
  return r;
}

namespace {

// The per-pixel way: every destination pixel reads its source pixels, pattern pixel and
// destination pixel through the surfaces' formats. The reference the row operations are
// tested against.
void BlitReference(Dc& dst, Surface& target, const BlitPlan& plan, const BlitSource* src) {
  const Surface* source = plan.source;
  // Within one surface the source is read as it was before the first pixel is written, so
  // that overlapping rectangles copy instead of smearing.
  std::vector<uint8_t> snapshot;
  Surface sourceCopy;
  if (source != nullptr && source->bits == target.bits) {
    sourceCopy = *source;
    // The stride may be negative for rows stored bottom up. The copy takes the rows in logical
    // order and gets a positive stride, so the same coordinates still find the same pixels.
    const size_t rowBytes = static_cast<size_t>(std::abs(source->stride));
    snapshot.resize(rowBytes * static_cast<size_t>(source->height));
    for (int32_t r = 0; r < source->height; ++r) {
      std::memcpy(snapshot.data() + rowBytes * static_cast<size_t>(r),
                  source->bits + static_cast<ptrdiff_t>(source->stride) * r, rowBytes);
    }
    sourceCopy.bits = snapshot.data();
    sourceCopy.stride = static_cast<int32_t>(rowBytes);
    source = &sourceCopy;
  }
  std::optional<SourceConverter> convert;
  if (source != nullptr) convert.emplace(dst, target, *src);
  // Shrinking combines the source pixels that fall together: AND keeps black, OR white.
  const INT mode = dst.a.stretchMode;
  const uint32_t mask = target.Mask();
  const Pattern& pattern = plan.pattern;
  std::vector<XSpan> spans;
  for (int32_t j = 0; j < plan.h; ++j) {
    const int32_t sy = plan.top + j;
    // Clipping happens here: the loops below visit just the visible parts of this row.
    VisibleSpans(dst, sy, plan.left, plan.left + plan.w, spans);
    if (spans.empty()) continue;
    Span1D rows{0, 0};
    if (source != nullptr) {
      rows = SourceSpan(j, plan.h, plan.srcH, plan.mirrorY);
      rows.first += plan.srcTop;
      rows.last += plan.srcTop;
      // In this mode the extra rows and columns are dropped, so the first source pixel stands for
      // its group.
      if (mode == COLORONCOLOR) rows.last = rows.first;
    }
    for (const XSpan& span : spans) {
      for (int32_t sx = span.left; sx < span.right; ++sx) {
        const int32_t i = sx - plan.left;
        uint32_t s = 0;
        if (source != nullptr) {
          Span1D cols = SourceSpan(i, plan.w, plan.srcW, plan.mirrorX);
          cols.first += plan.srcLeft;
          cols.last += plan.srcLeft;
          if (mode == COLORONCOLOR) cols.last = cols.first;
          // A destination pixel whose first source pixel lies outside the source surface is left
          // as it was.
          if (!source->Contains(cols.first, rows.first)) continue;
          s = source->Get(cols.first, rows.first);
          for (int32_t ry = rows.first; ry <= rows.last; ++ry) {
            for (int32_t rx = cols.first; rx <= cols.last; ++rx) {
              // The first pixel is in s already, and neighbours outside the surface are left out
              // of the combination.
              if ((rx == cols.first && ry == rows.first) || !source->Contains(rx, ry)) continue;
              const uint32_t v = source->Get(rx, ry);
              // The combining works on raw source values, before the conversion to the
              // destination's format.
              s = mode == WHITEONBLACK ? (s | v) : (s & v);
            }
          }
          s = (*convert)(s);
        }
        uint32_t p = 0;
        if (plan.info.usesPattern) {
          // Masking with 7 wraps offsets left of or above the brush origin too: -1 becomes 7. An
          // offset of 10 down and 3 across gives 2 * 8 + 3 = 19.
          const int bit = ((sy - dst.a.brushOrg.y) & 7) * 8 + ((sx - dst.a.brushOrg.x) & 7);
          if ((pattern.transparent >> bit) & 1) continue;
          p = pattern.pixels[bit];
        }
        const uint32_t d = plan.info.usesDest ? target.Get(sx, sy) : 0;
        target.Set(sx, sy, Rop3(plan.code, p, s, d) & mask);
      }
    }
  }
}

}  // namespace

bool Blit(Dc& dst, int32_t x, int32_t y, int32_t width, int32_t height, const BlitSource* src,
          DWORD rop) {
  GdiState* g = Gdi();
  Surface* target = dst.Target();
  // Without a surface nothing is drawn; an information context reports failure, other kinds
  // success.
  if (g == nullptr || target == nullptr) return dst.kind == DcKind::Information ? false : true;
  BlitPlan plan;
  plan.info = Rop3Info(rop);
  plan.code = static_cast<uint8_t>(rop >> 16);
  // This comes before the test for an empty rectangle, so a missing source fails even when there
  // is nothing to draw.
  if (plan.info.usesSource && (src == nullptr || src->surface == nullptr)) return false;
  if (width == 0 || height == 0) return true;

  plan.mirrorX = width < 0;
  plan.mirrorY = height < 0;
  if (plan.info.usesSource) {
    if (src->width == 0 || src->height == 0) return true;
    // Negative extents on both sides cancel out: the image is mirrored when exactly one of the two
    // is negative.
    plan.mirrorX = (width < 0) != (src->width < 0);
    plan.mirrorY = (height < 0) != (src->height < 0);
    plan.srcW = std::abs(src->width);
    plan.srcH = std::abs(src->height);
    plan.source = src->surface;
    // A negative width runs left from x: x = 10 with width -4 covers 6 to 9, so the left edge is
    // 6.
    plan.srcLeft = src->width < 0 ? src->x + src->width : src->x;
    plan.srcTop = src->height < 0 ? src->y + src->height : src->y;
  }
  // The destination rectangle, normalised, in surface coordinates.
  plan.left = (width < 0 ? x + width : x) + dst.origin.x;
  plan.top = (height < 0 ? y + height : y) + dst.origin.y;
  plan.w = std::abs(width);
  plan.h = std::abs(height);
  if (plan.info.usesPattern) {
    plan.pattern = ResolvePattern(*g, dst, dst.a.hBrush);
    // A hollow brush counts as success with nothing drawn, but only for codes that read the
    // pattern.
    if (plan.pattern.hollow) return true;
  }
  // A colour source on a halftoning page is halftoned first, then copied as it lies.
  BlitSource halftoned;
  if (plan.info.usesSource) {
    halftoned = *src;
    // src may now point to the local halftoned, which is why that is declared outside this block
    // and lives until the blit is done.
    if (HalftoneSource(dst, plan, halftoned)) src = &halftoned;
  }
  // The row operations are tried first; when they return false, or when the state asks for the
  // reference, the per-pixel way draws the rectangle.
  if (g->referenceRaster || !BlitRows(dst, *target, plan, plan.info.usesSource ? src : nullptr)) {
    BlitReference(dst, *target, plan, plan.info.usesSource ? src : nullptr);
  }
  return true;
}

}  // namespace win16::gdi

namespace win16 {

using namespace gdi;

BOOL PatBlt(HDC hdc, INT nXLeft, INT nYLeft, INT nWidth, INT nHeight, DWORD dwRop) {
  LogCall("PatBlt", {hdc, nXLeft, nYLeft, nWidth, nHeight, dwRop});
  // For a metafile the parameters go in reverse order of the call, the code split into two words
  // first. A value returned here is the call's result, and nothing is drawn.
  if (auto done = meta::Params(hdc, META_PATBLT,
                               {LOWORD(dwRop), HIWORD(dwRop), nHeight, nWidth, nYLeft, nXLeft}))
    return *done;
  Dc* dc = FindDc(hdc);
  // There is no source to give, so a code that reads one is refused.
  if (dc == nullptr || Rop3Info(dwRop).usesSource) return FALSE;
  return BlitLogical(*dc, nXLeft, nYLeft, nWidth, nHeight, nullptr, dwRop) ? TRUE : FALSE;
}

BOOL StretchBlt(HDC hdcDest, INT nXOriginDest, INT nYOriginDest, INT nWidthDest, INT nHeightDest,
                HDC hdcSrc, INT nXOriginSrc, INT nYOriginSrc, INT nWidthSrc, INT nHeightSrc,
                DWORD dwRop) {
  LogCall("StretchBlt", {hdcDest, nXOriginDest, nYOriginDest, nWidthDest, nHeightDest, hdcSrc,
                         nXOriginSrc, nYOriginSrc, nWidthSrc, nHeightSrc, dwRop});
  if (auto done =
          meta::StretchBlt(hdcDest, nXOriginDest, nYOriginDest, nWidthDest, nHeightDest, hdcSrc,
                           nXOriginSrc, nYOriginSrc, nWidthSrc, nHeightSrc, dwRop, true))
    return *done;
  Dc* dst = FindDc(hdcDest);
  if (dst == nullptr) return FALSE;
  const auto blit = [&](const BlitSource* src) {
    const bool ok =
        BlitLogical(*dst, nXOriginDest, nYOriginDest, nWidthDest, nHeightDest, src, dwRop);
    return ok ? TRUE : FALSE;
  };
  // A code without a source never looks at hdcSrc, so that handle may be 0 or invalid, as in a
  // BLACKNESS fill.
  if (!Rop3Info(dwRop).usesSource) return blit(nullptr);
  Dc* srcDc = FindDc(hdcSrc);
  Surface* surface = srcDc ? srcDc->Target() : nullptr;
  if (surface == nullptr) return FALSE;
  BlitSource src;
  src.surface = surface;
  src.dc = srcDc;
  const Mapping& m = srcDc->a.mapping;
  // Source coordinates go through the source DC's own mapping and origin. The origin has to be
  // added here because Blit adds one for the destination only.
  src.x = m.ToDeviceX(nXOriginSrc) + srcDc->origin.x;
  src.y = m.ToDeviceY(nYOriginSrc) + srcDc->origin.y;
  src.width = m.ExtentToDeviceX(nWidthSrc);
  src.height = m.ExtentToDeviceY(nHeightSrc);
  return blit(&src);
}

BOOL BitBlt(HDC hdcDest, INT nXDest, INT nYDest, INT nWidth, INT nHeight, HDC hdcSrc, INT nXSrc,
            INT nYSrc, DWORD dwRop) {
  LogCall("BitBlt", {hdcDest, nXDest, nYDest, nWidth, nHeight, hdcSrc, nXSrc, nYSrc, dwRop});
  // Recording comes before the call to StretchBlt; the final false sets this call apart from the
  // true passed there.
  if (auto done = meta::StretchBlt(hdcDest, nXDest, nYDest, nWidth, nHeight, hdcSrc, nXSrc, nYSrc,
                                   nWidth, nHeight, dwRop, false))
    return *done;
  GdiState* g = Gdi();
  if (g == nullptr) return FALSE;
  const bool logging = std::exchange(g->logging, false);  // one call, one line
  // The logical sizes are equal, but DCs with different mappings can give different device sizes,
  // and then the image is stretched.
  BOOL ok = StretchBlt(hdcDest, nXDest, nYDest, nWidth, nHeight, hdcSrc, nXSrc, nYSrc, nWidth,
                       nHeight, dwRop);
  // The former value is put back rather than true, so logging that was off before the call stays
  // off.
  g->logging = logging;
  return ok;
}

}  // namespace win16
