#include "gdi/halftone.h"

#include <algorithm>

#include "gdi/gdistate.h"
#include "gdi/printstate.h"

namespace win16::gdi {

namespace {

// Bayer's ordered-dither matrix: the order in which the dots of a cell turn white as the
// colour brightens, each new dot as far from the others as the cell allows.
constexpr uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

// The source pixels along an axis that one destination pixel takes: the first it covers only
// (colour on colour), or all it covers, which the stretch mode combines.
struct Cover {
  int32_t first = 0;
  int32_t last = 0;
};

Cover CoverOf(int32_t i, int32_t dstLen, int32_t srcLen, bool mirror, int32_t srcStart,
              bool single) {
  const Span1D s = SourceSpan(i, dstLen, srcLen, mirror);
  return {srcStart + s.first, srcStart + (single ? s.first : s.last)};
}

}  // namespace

bool Halftones(Dc& dc) {
  const PrinterDc* p = PrinterOf(dc);
  const Surface* s = p != nullptr ? dc.Target() : nullptr;
  return s != nullptr && p->dev.halftone && s->bitCount == 1;
}

int HalftoneLevel(COLORREF rgb) {
  const int grey = (GetRValue(rgb) * 30 + GetGValue(rgb) * 59 + GetBValue(rgb) * 11) / 100;
  return (grey * 64 + 127) / 255;
}

uint32_t HalftoneDot(int level, int64_t x, int64_t y) {
  return kBayer[y & 7][x & 7] < level ? 1u : 0u;
}

Paint ColorPaint(Dc& dc, COLORREF color) {
  if (!Halftones(dc)) return Paint::Solid(ColorToPixel(dc, color));
  const int level = HalftoneLevel(PlainColor(dc, color));
  Paint p = Paint::Solid(0);
  for (int i = 0; i < 64; ++i) p.pixels[static_cast<size_t>(i)] = HalftoneDot(level, i % 8, i / 8);
  return p;
}

bool HalftoneSource(Dc& dst, BlitPlan& plan, BlitSource& src) {
  GdiState* g = Gdi();
  Surface* target = dst.Target();
  const Surface* source = plan.source;
  if (g == nullptr || target == nullptr || source == nullptr || !Halftones(dst) ||
      (source->mono && src.dc != nullptr))
    return false;
  // Only the part of the rectangle that the clip lets through and the source covers is made.
  const Box clip = dst.Clip().Bounds();
  const bool single = dst.a.stretchMode == COLORONCOLOR;
  auto inside = [](const Cover& c, int32_t size) { return c.first >= 0 && c.first < size; };
  int64_t x0 = std::max<int64_t>(plan.left, clip.left);
  int64_t x1 = std::min<int64_t>(int64_t{plan.left} + plan.w, clip.right);
  int64_t y0 = std::max<int64_t>(plan.top, clip.top);
  int64_t y1 = std::min<int64_t>(int64_t{plan.top} + plan.h, clip.bottom);
  auto column = [&](int64_t x) {
    return CoverOf(static_cast<int32_t>(x - plan.left), plan.w, plan.srcW, plan.mirrorX,
                   plan.srcLeft, single);
  };
  auto row = [&](int64_t y) {
    return CoverOf(static_cast<int32_t>(y - plan.top), plan.h, plan.srcH, plan.mirrorY, plan.srcTop,
                   single);
  };
  // The source positions run one way along each axis, so those inside form one stretch.
  while (x0 < x1 && !inside(column(x0), source->width)) ++x0;
  while (x1 > x0 && !inside(column(x1 - 1), source->width)) --x1;
  while (y0 < y1 && !inside(row(y0), source->height)) ++y0;
  while (y1 > y0 && !inside(row(y1 - 1), source->height)) --y1;
  if (x0 >= x1 || y0 >= y1) return false;

  const auto width = static_cast<int32_t>(x1 - x0);
  const auto height = static_cast<int32_t>(y1 - y0);
  Surface& page = g->scratch.halftonePage;
  page = Surface();
  page.width = width;
  page.height = height;
  page.bitCount = 1;
  page.stride = DdbStride(width, 1);
  page.colors = target->colors;
  if (page.stride == 0) return false;
  std::vector<uint8_t>& bits = g->scratch.halftone;
  bits.resize(
      std::max(bits.size(), static_cast<size_t>(page.stride) * static_cast<size_t>(height)));
  page.bits = bits.data();

  const bool orMode = dst.a.stretchMode == WHITEONBLACK;
  std::vector<std::pair<int32_t, int32_t>>& columns = g->scratch.covers;
  columns.resize(static_cast<size_t>(width));
  for (int32_t i = 0; i < width; ++i) {
    const Cover c = column(x0 + i);
    columns[static_cast<size_t>(i)] = {c.first, std::min(c.last, source->width - 1)};
  }
  for (int32_t j = 0; j < height; ++j) {
    Cover rows = row(y0 + j);
    rows.last = std::min(rows.last, source->height - 1);
    uint32_t lastValue = 0;
    int level = -1;
    for (int32_t i = 0; i < width; ++i) {
      const auto [first, last] = columns[static_cast<size_t>(i)];
      uint32_t v = source->Get(first, rows.first);
      for (int32_t ry = rows.first; ry <= rows.last; ++ry)
        for (int32_t rx = first; rx <= last; ++rx)
          if (rx != first || ry != rows.first) {
            const uint32_t w = source->Get(rx, ry);
            v = orMode ? (v | w) : (v & w);
          }
      // Runs of one value, as pictures have them, weigh their colour once.
      if (level < 0 || v != lastValue) {
        lastValue = v;
        level = HalftoneLevel(source->ColorOf(v));
      }
      page.Set(i, j, HalftoneDot(level, x0 + i, y0 + j));
    }
  }

  plan.left = static_cast<int32_t>(x0);
  plan.top = static_cast<int32_t>(y0);
  plan.w = width;
  plan.h = height;
  plan.mirrorX = plan.mirrorY = false;
  plan.source = &page;
  plan.srcLeft = plan.srcTop = 0;
  plan.srcW = width;
  plan.srcH = height;
  src = BlitSource{&page, nullptr, 0, 0, width, height};
  return true;
}

}  // namespace win16::gdi
