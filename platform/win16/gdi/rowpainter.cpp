#include "gdi/rowpainter.h"

#include <algorithm>

#include "win16/draw.h"

namespace win16::gdi {

RowPainter::RowPainter(Dc& dc, Surface& target, RasterScratch& scratch)
    : dc_(dc), target_(target), scratch_(scratch), clip_(dc.Clip()) {}

bool RowPainter::Begin(const Box& bounds, const Paint& paint, int rop2) {
  // The per-pixel painter leaves a code outside R2_BLACK .. R2_WHITE as a no-op too.
  if (paint.none || rop2 == R2_NOP || rop2 < R2_BLACK || rop2 > R2_WHITE) return false;
  const Box c = clip_.Bounds();
  const int64_t ox = dc_.origin.x;
  const int64_t oy = dc_.origin.y;
  columns_.left = static_cast<int32_t>(std::max<int64_t>(bounds.left + ox, c.left));
  columns_.right = static_cast<int32_t>(std::min<int64_t>(bounds.right + ox, c.right));
  columns_.top = static_cast<int32_t>(std::max<int64_t>(bounds.top + oy, c.top));
  columns_.bottom = static_cast<int32_t>(std::min<int64_t>(bounds.bottom + oy, c.bottom));
  if (columns_.left >= columns_.right || columns_.top >= columns_.bottom) return false;
  code_ = Rop2AsRop3(rop2);
  // The pixels a transparent paint leaves alone stay alone whatever the code.
  pattern_.Prepare(target_.bitCount, paint.pixels, ~paint.opaque, paint.originX, paint.originY,
                   columns_.left, columns_.right, scratch_.pattern, scratch_.keep);
  return true;
}

void RowPainter::Span(int32_t y, int32_t left, int32_t right) {
  const int64_t sy = int64_t{y} + dc_.origin.y;
  if (sy < columns_.top || sy >= columns_.bottom) return;
  const int64_t l = std::max<int64_t>(int64_t{left} + dc_.origin.x, columns_.left);
  const int64_t r = std::min<int64_t>(int64_t{right} + dc_.origin.x, columns_.right);
  if (l >= r) return;
  const auto row = static_cast<int32_t>(sy);
  const std::vector<gdi::Span>& spans = clip_.SpansAt(row);
  auto it = std::upper_bound(spans.begin(), spans.end(), l,
                             [](int64_t v, const gdi::Span& s) { return v < s.right; });
  uint8_t* bits = RowOf(target_, row);
  const uint8_t* p = pattern_.Row(sy);
  const uint8_t* keep = pattern_.Keep(sy);
  for (; it != spans.end() && it->left < r; ++it) {
    ByteSpan b =
        BytesOf(target_.bitCount, std::max<int64_t>(l, it->left), std::min<int64_t>(r, it->right));
    const size_t at = b.first;
    const size_t from = at - pattern_.Base();
    b.last -= at;
    b.first = 0;
    if (keep != nullptr) {
      RopSpanMasked(code_, bits + at, nullptr, p + from, keep + from, b);
    } else {
      RopSpan(code_, bits + at, nullptr, p + from, b);
    }
  }
}

void RowPainter::Fill(const Region& area, const Paint& paint, int rop2) {
  if (area.IsRectangle()) {
    Fill(area.Bounds(), paint, rop2);
    return;
  }
  if (area.IsEmpty() || !Begin(area.Bounds(), paint, rop2)) return;
  const int64_t top = int64_t{columns_.top} - dc_.origin.y;
  const int64_t bottom = int64_t{columns_.bottom} - dc_.origin.y;
  for (const Band& band : area.Bands()) {
    for (int64_t y = std::max<int64_t>(band.top, top); y < std::min<int64_t>(band.bottom, bottom);
         ++y) {
      for (const gdi::Span& s : band.spans) Span(static_cast<int32_t>(y), s.left, s.right);
    }
  }
}

void RowPainter::Fill(const std::vector<RowSpan>& spans, const Paint& paint, int rop2) {
  if (spans.empty()) return;
  Box bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const RowSpan& s : spans) {
    bounds.left = std::min(bounds.left, s.left);
    bounds.right = std::max(bounds.right, s.right);
    bounds.top = std::min(bounds.top, s.y);
    bounds.bottom = std::max(bounds.bottom, s.y);
  }
  bounds.bottom = static_cast<int32_t>(std::min<int64_t>(int64_t{bounds.bottom} + 1, INT32_MAX));
  if (!Begin(bounds, paint, rop2)) return;
  for (const RowSpan& s : spans) Span(s.y, s.left, s.right);
}

void RowPainter::Fill(const Box& box, const Paint& paint, int rop2) {
  if (box.left >= box.right || box.top >= box.bottom || !Begin(box, paint, rop2)) return;
  if (clip_.IsRectangle() && pattern_.Single() && Packed(target_) && columns_.left == 0 &&
      columns_.right == target_.width && pattern_.Base() == 0 &&
      FillWholeRows(target_, columns_.top, columns_.bottom, code_, pattern_.Row(0),
                    scratch_.block)) {
    return;
  }
  for (int64_t y = columns_.top; y < columns_.bottom; ++y) {
    Span(static_cast<int32_t>(y - dc_.origin.y), box.left, box.right);
  }
}

void RowPainter::Draw(const ShapeSpans& shape, const Ink& ink) {
  Fill(shape.fill.Spans(), ink.brush, ink.rop2);
  Fill(shape.on.Spans(), ink.pen, ink.rop2);
  Fill(shape.gaps.Spans(), ink.gaps, ink.rop2);
}

void RowPainter::Draw(const ShapeStroke& shape, const Ink& ink) {
  Fill(shape.fill, ink.brush, ink.rop2);
  Fill(shape.pen.on, ink.pen, ink.rop2);
  Fill(shape.pen.gaps, ink.gaps, ink.rop2);
}

}  // namespace win16::gdi
