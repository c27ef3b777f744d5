/*
 * Paints boxes, regions and lists of row spans onto a surface with one paint and one ROP2 code,
 * cut to the DC's clip. Each fill first runs Begin, which turns the area's bounds into device
 * columns and rows and lays out the pattern for them, so nothing may be painted before it returns
 * true. Coordinates come in relative to the DC origin, and the origin is added per span. The clip
 * spans and row pointers of the latest row are cached in members, which makes input grouped by row
 * cheap. Plain copies take short cuts past the raster code evaluator.
 */
#include "gdi/rowpainter.h"

#include <algorithm>
#include <cstring>

#include "win16/draw.h"

namespace win16::gdi {

RowPainter::RowPainter(Dc& dc, Surface& target, RasterScratch& scratch)
    : dc_(dc), target_(target), scratch_(scratch), clip_(dc.Clip()) {}

// Returns false when there is nothing to paint, and callers must then stop, since the pattern has
// not been prepared. Otherwise columns_ holds the bounds moved by the origin and cut to the clip's
// bounding box: bounds 10 to 50 with origin 100 and a clip of 120 to 140 give columns 120 to 140.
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
  // No 32-bit row equals this value, so the first span looks its row up afresh. Without it,
  // pointers into the previous paint's pattern rows could be used again.
  row_ = INT64_MIN;
  clipIsBox_ = clip_.IsRectangle();
  whole_ = {columns_.left, columns_.right};
  return true;
}

void RowPainter::SetRowClip(int64_t sy) {
  // Within a rectangular clip the columns are the clip already.
  if (clipIsBox_) {
    // The one span lives in this object, so both kinds of clip are walked through the same pair of
    // pointers.
    rowBegin_ = &whole_;
    rowEnd_ = rowBegin_ + 1;
    return;
  }
  // The pointers lead into the clip's own span list, so the clip must not change while a row is
  // being painted. A row without spans gives an empty range.
  const std::vector<gdi::Span>& spans = clip_.SpansAt(static_cast<int32_t>(sy));
  rowBegin_ = spans.data();
  rowEnd_ = rowBegin_ + spans.size();
}

void RowPainter::Span(int32_t y, int32_t left, int32_t right) {
  const int64_t sy = int64_t{y} + dc_.origin.y;
  if (sy < columns_.top || sy >= columns_.bottom) return;
  const int64_t l = std::max<int64_t>(int64_t{left} + dc_.origin.x, columns_.left);
  const int64_t r = std::min<int64_t>(int64_t{right} + dc_.origin.x, columns_.right);
  if (l >= r) return;
  // Areas come row by row: the row's clip, bits and pattern are looked up once for its spans.
  if (sy != row_) {
    row_ = sy;
    const auto at = static_cast<int32_t>(sy);
    SetRowClip(sy);
    rowBits_ = RowOf(target_, at);
    rowPattern_ = pattern_.Row(sy);
    rowKeep_ = pattern_.Keep(sy);
  }
  // The search finds the first clip span that ends beyond l, which works because spans are sorted
  // and disjoint. With spans 0 to 10 and 20 to 30 and l = 10, it gives the second, as right edges
  // are exclusive.
  const gdi::Span* it =
      rowEnd_ - rowBegin_ == 1
          ? rowBegin_
          : std::upper_bound(rowBegin_, rowEnd_, l,
                             [](int64_t v, const gdi::Span& s) { return v < s.right; });
  for (; it != rowEnd_ && it->left < r; ++it) {
    const int64_t pl = std::max<int64_t>(l, it->left);
    const int64_t pr = std::min<int64_t>(r, it->right);
    if (pl >= pr) continue;
    ByteSpan b = BytesOf(target_.bitCount, pl, pr);
    const size_t at = b.first;
    // The prepared rows start at the byte of columns_.left, not at byte 0. At 24 bits with
    // columns_.left = 100 and pl = 130, the base is 300, at is 390 and from is 90. It cannot go
    // below zero because pl is never left of the columns.
    const size_t from = at - pattern_.Base();
    // A copied paint of whole bytes, the commonest, goes straight in.
    if (code_ == 0xF0 && rowKeep_ == nullptr && target_.bitCount >= 8) {
      CopyPatternRow(rowBits_ + at, rowPattern_ + from, pattern_.Period(), b.Size());
      continue;
    }
    // The pointers passed below are already advanced to the first byte, so the span is rebased to
    // 0. Its edge masks stay valid, as they depend only on bit positions within a byte.
    b.last -= at;
    b.first = 0;
    if (rowKeep_ != nullptr) {
      RopSpanMasked(code_, rowBits_ + at, nullptr, rowPattern_ + from, rowKeep_ + from, b);
    } else {
      RopSpan(code_, rowBits_ + at, nullptr, rowPattern_ + from, b);
    }
  }
}

void RowPainter::Fill(const Region& area, const Paint& paint, int rop2) {
  if (area.IsRectangle()) {
    Fill(area.Bounds(), paint, rop2);
    return;
  }
  if (area.IsEmpty() || !Begin(area.Bounds(), paint, rop2)) return;
  // Band rows are relative to the origin, so the visible rows are taken back to those units. A
  // band far taller than the clip then costs only its visible rows.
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
  // Starts inside out, so the first span sets all four edges.
  Box bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const RowSpan& s : spans) {
    bounds.left = std::min(bounds.left, s.left);
    bounds.right = std::max(bounds.right, s.right);
    bounds.top = std::min(bounds.top, s.y);
    bounds.bottom = std::max(bounds.bottom, s.y);
  }
  // The largest y is a row that is painted, so the exclusive bottom is one more: rows 3 to 5 give
  // 6.
  bounds.bottom = static_cast<int32_t>(std::min<int64_t>(int64_t{bounds.bottom} + 1, INT32_MAX));
  if (!Begin(bounds, paint, rop2)) return;
  // Formats below 8 bits fall through to Span, because their pixels share bytes and need edge
  // masks.
  if (code_ == 0xF0 && pattern_.Single() && pattern_.Keep(0) == nullptr) {
    // One colour copied, the commonest paint: its pixel's bytes go straight in.
    switch (target_.bitCount) {
      case 8: CopyPixels<1>(spans); return;
      case 24: CopyPixels<3>(spans); return;
      default: break;
    }
  }
  for (const RowSpan& s : spans) Span(s.y, s.left, s.right);
}

namespace {

// Stores the first `bytes` bytes of `from` (at most 64) at `to`, in a few overlapping stores
// of 16, 8, 4 or 2 bytes rather than one by one.
inline void StoreShort(uint8_t* to, const uint8_t* from, size_t bytes) {
  // The last store ends exactly at the run's end and may overlap the one before, which is harmless
  // as both write the same bytes. For 21 bytes, one store covers 0 to 15 and the last 5 to 20.
  if (bytes >= 16) {
    for (size_t k = 0; k + 16 < bytes; k += 16) std::memcpy(to + k, from + k, 16);
    std::memcpy(to + bytes - 16, from + bytes - 16, 16);
  } else if (bytes >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + bytes - 8, from + bytes - 8, 8);
  } else if (bytes >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + bytes - 4, from + bytes - 4, 4);
  } else if (bytes >= 2) {
    std::memcpy(to, from, 2);
    std::memcpy(to + bytes - 2, from + bytes - 2, 2);
  } else if (bytes == 1) {
    to[0] = from[0];
  }
}

}  // namespace

// Needs a successful Begin with a copied paint of a single colour, and Bytes equal to the target's
// pixel size.
template <size_t Bytes>
void RowPainter::CopyPixels(const std::vector<RowSpan>& spans) {
  // The pixel repeated over the longest short run: a run starts on a pixel, so byte k of the
  // run is byte k of this block, and the run is stored from it in a few overlapping stores.
  constexpr size_t kShort = 16;
  uint8_t pixels[kShort * Bytes];
  for (size_t i = 0; i < kShort; ++i) std::memcpy(pixels + i * Bytes, pattern_.Row(0), Bytes);
  const int64_t ox = dc_.origin.x;
  const int64_t oy = dc_.origin.y;
  auto store = [&](uint8_t* d, int64_t pl, int64_t pr) {
    const auto n = static_cast<size_t>(pr - pl);
    if (n > kShort) {
      CopyPatternRow(d, pattern_.Row(0) + (static_cast<size_t>(pl) * Bytes - pattern_.Base()),
                     pattern_.Period(), n * Bytes);
    } else {
      StoreShort(d, pixels, n * Bytes);
    }
  };
  if (clipIsBox_) {
    // Within a rectangular clip each span is cut to the columns and rows alone.
    const auto stride = static_cast<int64_t>(target_.stride);
    uint8_t* const bits = RowOf(target_, 0);
    for (const RowSpan& s : spans) {
      const int64_t sy = s.y + oy;
      if (sy < columns_.top || sy >= columns_.bottom) continue;
      const int64_t l = std::max<int64_t>(s.left + ox, columns_.left);
      const int64_t r = std::min<int64_t>(s.right + ox, columns_.right);
      if (l < r) store(bits + sy * stride + l * static_cast<int64_t>(Bytes), l, r);
    }
    return;
  }
  for (const RowSpan& s : spans) {
    const int64_t sy = s.y + oy;
    if (sy < columns_.top || sy >= columns_.bottom) continue;
    const int64_t l = std::max<int64_t>(s.left + ox, columns_.left);
    const int64_t r = std::min<int64_t>(s.right + ox, columns_.right);
    if (l >= r) continue;
    // Only the clip and the bits are cached here, not the pattern pointers, so Span must not
    // follow for the same row until Begin has reset row_.
    if (sy != row_) {
      row_ = sy;
      SetRowClip(sy);
      rowBits_ = RowOf(target_, static_cast<int32_t>(sy));
    }
    for (const gdi::Span* c = rowBegin_; c != rowEnd_; ++c) {
      if (c->left >= r) break;
      const int64_t pl = std::max<int64_t>(l, c->left);
      const int64_t pr = std::min<int64_t>(r, c->right);
      if (pl >= pr) continue;
      store(rowBits_ + pl * static_cast<int64_t>(Bytes), pl, pr);
    }
  }
}

void RowPainter::Fill(const Box& box, const Paint& paint, int rop2) {
  if (box.left >= box.right || box.top >= box.bottom || !Begin(box, paint, rop2)) return;
  // One block of memory can be filled only if full-width rows lie back to back and one pattern row
  // serves them all. FillWholeRows declines codes other than copy, black and white, and the row
  // loop then does the work.
  if (clip_.IsRectangle() && pattern_.Single() && Packed(target_) && columns_.left == 0 &&
      columns_.right == target_.width && pattern_.Base() == 0 &&
      FillWholeRows(target_, columns_.top, columns_.bottom, code_, pattern_.Row(0),
                    pattern_.Period(), scratch_.block)) {
    return;
  }
  for (int64_t y = columns_.top; y < columns_.bottom; ++y) {
    // Span adds the origin again, so it is taken off here.
    Span(static_cast<int32_t>(y - dc_.origin.y), box.left, box.right);
  }
}

// The order matters where the parts overlap: the pen goes over the brush. Each Fill runs its own
// Begin, so an empty or invisible part does not stop the next.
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
