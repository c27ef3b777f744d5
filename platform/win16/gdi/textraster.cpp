#include "gdi/textraster.h"

#include <algorithm>
#include <cmath>

#include "gdi/geometry.h"
#include "gdi/mapping.h"

namespace win16::gdi {

namespace {

// The window of the run's own coordinates (u along the baseline, v down the cell, about the
// reference point) whose pixels can land in the visible box once turned and moved to (x, y):
// the box turned back, a pixel wider each way.
Box Unturned(const Box& visible, INT escapement, long x, long y) {
  const double angle = escapement * M_PI / 1800.0;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  double minU = 1e18, minV = 1e18, maxU = -1e18, maxV = -1e18;
  for (double dx : {double(visible.left) - static_cast<double>(x),
                    double(visible.right) - static_cast<double>(x)}) {
    for (double dy : {double(visible.top) - static_cast<double>(y),
                      double(visible.bottom) - static_cast<double>(y)}) {
      const double u = dx * c - dy * s;
      const double v = dx * s + dy * c;
      minU = std::min(minU, u);
      maxU = std::max(maxU, u);
      minV = std::min(minV, v);
      maxV = std::max(maxV, v);
    }
  }
  auto Coord = [](double d) { return static_cast<int32_t>(std::clamp(d, -1e9, 1e9)); };
  return {Coord(std::floor(minU) - 1), Coord(std::floor(minV) - 1), Coord(std::ceil(maxU) + 1),
          Coord(std::ceil(maxV) + 1)};
}

// The part of the box [left, right) x [top, bottom) that lies in the window.
Box Cut(long left, long top, long right, long bottom, const Box& window) {
  Box b{static_cast<int32_t>(std::max<long>(left, window.left)),
        static_cast<int32_t>(std::max<long>(top, window.top)),
        static_cast<int32_t>(std::min<long>(right, window.right)),
        static_cast<int32_t>(std::min<long>(bottom, window.bottom))};
  if (b.right < b.left) b.right = b.left;
  if (b.bottom < b.top) b.bottom = b.top;
  return b;
}

// Turns a mask made about (0, 0) by the escapement and moves it to (x, y); every device pixel
// samples the unturned mask at its centre, so the turn leaves no holes. Only the pixels in the
// visible box are worked out.
PixelMask Turn(const PixelMask& m, INT escapement, long x, long y, const Box& visible) {
  PixelMask out;
  if (escapement % 3600 == 0) {
    out = m;
    out.left = ClampCoord(m.left + x);
    out.top = ClampCoord(m.top + y);
    return out;
  }
  const double angle = escapement * M_PI / 1800.0;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // Along the baseline u goes to (c, -s) on the screen, down the cell v goes to (s, c).
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (double u : {double(m.left), double(m.left) + m.width}) {
    for (double v : {double(m.top), double(m.top) + m.height}) {
      const double dx = u * c + v * s;
      const double dy = -u * s + v * c;
      minX = std::min(minX, dx);
      maxX = std::max(maxX, dx);
      minY = std::min(minY, dy);
      maxY = std::max(maxY, dy);
    }
  }
  // The sine and cosine of right angles are not exact; a corner on a pixel edge stays there.
  constexpr double slack = 1e-6;
  const Box cut = Cut(static_cast<long>(std::floor(minX + slack)) + x,
                      static_cast<long>(std::floor(minY + slack)) + y,
                      static_cast<long>(std::ceil(maxX - slack)) + x,
                      static_cast<long>(std::ceil(maxY - slack)) + y, visible);
  const long l = cut.left - x;
  const long t = cut.top - y;
  const long w = cut.right - cut.left;
  const long h = cut.bottom - cut.top;
  if (!MaskFits(w, h)) return out;
  out.Resize(ClampCoord(l + x), ClampCoord(t + y), ClampCoord(w), ClampCoord(h));
  CountRasterWork(static_cast<uint64_t>(out.width) * static_cast<uint64_t>(out.height));
  for (long py = 0; py < out.height; ++py) {
    for (long px = 0; px < out.width; ++px) {
      const double dx = static_cast<double>(l + px) + 0.5;
      const double dy = static_cast<double>(t + py) + 0.5;
      const double u = dx * c - dy * s;
      const double v = dx * s + dy * c;
      if (m.At(static_cast<INT>(std::floor(u)), static_cast<INT>(std::floor(v))))
        out.Set(static_cast<INT>(px), static_cast<INT>(py));
    }
  }
  return out;
}

// The extent of a run's ink along the baseline (u) and down the cell (v), before it moves,
// and whether it is small enough to show.
struct RunBounds {
  long minU = 0, maxU = 0, minV = 0, maxV = 0;
  bool fits = false;
};

RunBounds BoundsOf(const RealizedFont& font, std::string_view text,
                   const std::vector<long>& offsets, long extent) {
  const TEXTMETRIC& tm = font.Metrics();
  RunBounds b{0, extent + tm.tmOverhang, 0, tm.tmHeight, false};
  for (size_t i = 0; i < text.size(); ++i) {
    const GlyphMask& g = font.CachedGlyph(static_cast<BYTE>(text[i])).mask;
    if (g.width == 0 || g.height == 0) continue;
    const long origin = i < offsets.size() ? offsets[i] : 0;
    b.minU = std::min(b.minU, origin + g.left);
    b.maxU = std::max(b.maxU, origin + g.left + g.width);
    b.minV = std::min<long>(b.minV, g.top);
    b.maxV = std::max<long>(b.maxV, static_cast<long>(g.top) + g.height);
  }
  b.fits =
      MaskFits(b.maxU - b.minU, b.maxV - b.minV) && MaskFits(extent + tm.tmOverhang, tm.tmHeight);
  return b;
}

}  // namespace

TextRun RasterizeText(const RealizedFont& font, std::string_view text,
                      const std::vector<long>& offsets, long extent, long x, long y, long du,
                      long dv, const Box& visible) {
  const TEXTMETRIC& tm = font.Metrics();
  const RunBounds b = BoundsOf(font, text, offsets, extent);
  TextRun run;
  if (!b.fits) return run;
  // Only the part of the run that can show is made: its cost follows what is visible, not
  // the size of the font or the length of the text.
  Box window = Unturned(visible, font.Escapement(), x, y);
  window = {window.left - static_cast<int32_t>(ClampCoord(du)),
            window.top - static_cast<int32_t>(ClampCoord(dv)),
            window.right - static_cast<int32_t>(ClampCoord(du)),
            window.bottom - static_cast<int32_t>(ClampCoord(dv))};
  const Box inkCut =
      Cut(ClampCoord(b.minU), ClampCoord(b.minV),
          static_cast<long>(ClampCoord(b.minU)) + ClampCoord(b.maxU - b.minU),
          static_cast<long>(ClampCoord(b.minV)) + ClampCoord(b.maxV - b.minV), window);
  PixelMask ink;
  ink.Resize(ClampCoord(inkCut.left), ClampCoord(inkCut.top),
             ClampCoord(inkCut.right - inkCut.left), ClampCoord(inkCut.bottom - inkCut.top));
  for (size_t i = 0; i < text.size(); ++i) {
    const GlyphRuns& runs = font.CachedGlyph(static_cast<BYTE>(text[i]));
    const GlyphMask& g = runs.mask;
    const long origin = i < offsets.size() ? offsets[i] : 0;
    const long gx0 = std::max<long>(0, ink.left - (origin + g.left));
    const long gx1 = std::min<long>(g.width, ink.left + ink.width - (origin + g.left));
    const long gy0 = std::max<long>(0, ink.top - static_cast<long>(g.top));
    const long gy1 = std::min<long>(g.height, ink.top + ink.height - static_cast<long>(g.top));
    for (const InkRun& r : runs.runs) {
      if (r.y < gy0 || r.y >= gy1) continue;
      const long v = static_cast<long>(g.top) + r.y - ink.top;
      for (long gx = std::max<long>(gx0, r.left); gx < std::min<long>(gx1, r.right); ++gx) {
        const long u = origin + g.left + gx - ink.left;
        if (u >= 0 && v >= 0 && u < ink.width && v < ink.height)
          ink.Set(static_cast<INT>(u), static_cast<INT>(v));
      }
    }
  }
  // The lines run under the whole advance of the run.
  auto line = [&](long top) {
    for (long v = top; v < top + font.LineThickness(); ++v) {
      if (v - ink.top < 0 || v - ink.top >= ink.height) continue;
      for (long u = std::max<long>(0, ink.left); u < std::min<long>(extent, ink.left + ink.width);
           ++u)
        ink.Set(static_cast<INT>(u - ink.left), static_cast<INT>(v - ink.top));
    }
  };
  if (tm.tmUnderlined) line(font.UnderlineTop());
  if (tm.tmStruckOut) line(font.StrikeoutTop());

  const Box boxCut = Cut(0, 0, ClampCoord(extent + tm.tmOverhang), tm.tmHeight, window);
  PixelMask box;
  box.Resize(ClampCoord(boxCut.left), ClampCoord(boxCut.top),
             ClampCoord(boxCut.right - boxCut.left), ClampCoord(boxCut.bottom - boxCut.top));
  std::fill(box.bits.begin(), box.bits.end(), 1);
  CountRasterWork(ink.bits.size() + box.bits.size());

  ink.left = ClampCoord(ink.left + du);
  ink.top = ClampCoord(ink.top + dv);
  box.left = ClampCoord(box.left + du);
  box.top = ClampCoord(box.top + dv);
  run.ink = Turn(ink, font.Escapement(), x, y, visible);
  run.box = Turn(box, font.Escapement(), x, y, visible);
  return run;
}

bool LayTextRun(const RealizedFont& font, std::string_view text, const std::vector<long>& offsets,
                long extent, long x, long y, long du, long dv, std::vector<RowSpan>& ink,
                Box& box) {
  ink.clear();
  const TEXTMETRIC& tm = font.Metrics();
  const RunBounds b = BoundsOf(font, text, offsets, extent);
  if (!b.fits) return false;
  // The masks' corners and sizes as RasterizeText keeps them, in 16 bits, and where they land.
  const INT inkLeft = ClampCoord(b.minU);
  const INT inkTop = ClampCoord(b.minV);
  const long inkWidth = std::max<INT>(0, ClampCoord(b.maxU - b.minU));
  const long inkHeight = std::max<INT>(0, ClampCoord(b.maxV - b.minV));
  const long left = ClampCoord(ClampCoord(inkLeft + du) + x);
  const long top = ClampCoord(ClampCoord(inkTop + dv) + y);
  // Mask pixels are painted at 16-bit device coordinates.
  auto put = [&](long v, long u0, long u1) {
    if (v < 0 || v >= inkHeight) return;
    const long dy = top + v;
    const long x0 = left + std::max(0L, u0);
    const long x1 = std::min(left + std::min(u1, inkWidth), 32768L);
    if (dy > 32767 || x0 >= x1) return;
    ink.push_back({static_cast<int32_t>(dy), static_cast<int32_t>(x0), static_cast<int32_t>(x1)});
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const GlyphRuns& g = font.CachedGlyph(static_cast<BYTE>(text[i]));
    const long origin = (i < offsets.size() ? offsets[i] : 0) + g.mask.left - inkLeft;
    for (const InkRun& r : g.runs) {
      put(static_cast<long>(g.mask.top) + r.y - inkTop, origin + r.left, origin + r.right);
    }
  }
  // The lines run under the whole advance of the run.
  auto line = [&](long lineTop) {
    for (long v = lineTop; v < lineTop + font.LineThickness(); ++v)
      put(v - inkTop, -inkLeft, extent - inkLeft);
  };
  if (tm.tmUnderlined) line(font.UnderlineTop());
  if (tm.tmStruckOut) line(font.StrikeoutTop());
  const long boxLeft = ClampCoord(ClampCoord(du) + x);
  const long boxTop = ClampCoord(ClampCoord(dv) + y);
  const long boxWidth = std::max<INT>(0, ClampCoord(extent + tm.tmOverhang));
  const long boxHeight = std::max<INT>(0, tm.tmHeight);
  box = {static_cast<int32_t>(boxLeft), static_cast<int32_t>(boxTop),
         static_cast<int32_t>(std::min(boxLeft + boxWidth, 32768L)),
         static_cast<int32_t>(std::min(boxTop + boxHeight, 32768L))};
  return true;
}

}  // namespace win16::gdi
