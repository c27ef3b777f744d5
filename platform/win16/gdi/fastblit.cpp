// Blits by rows: the destination rectangle cut to the DC's clip and to where the source has
// pixels, the brush laid out once per call, each source row laid out in the destination's
// format once (or read where it lies, when the formats agree and nothing stretches), and the
// raster code run bitwise over each visible span.
#include <algorithm>
#include <cstring>
#include <optional>

#include "gdi/blit.h"
#include "gdi/columnshuffle.h"
#include "gdi/gdistate.h"
#include "gdi/rowops.h"

namespace win16::gdi {

namespace {

// The least i in [lo, hi) for which pred holds, pred being false then true along the range;
// hi when it never holds.
template <class Pred>
int64_t FirstWhere(int64_t lo, int64_t hi, Pred pred) {
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (pred(mid)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

// The destination positions [lo, hi) along an axis whose first source position lies in the
// source surface's [0, size): the reference leaves the others alone.
std::pair<int64_t, int64_t> WithSource(int32_t dstLen, int32_t srcLen, bool mirror,
                                       int32_t srcStart, int32_t size) {
  auto first = [&](int64_t i) {
    return int64_t{srcStart} + SourceSpan(static_cast<int32_t>(i), dstLen, srcLen, mirror).first;
  };
  if (!mirror) {
    return {FirstWhere(0, dstLen, [&](int64_t i) { return first(i) >= 0; }),
            FirstWhere(0, dstLen, [&](int64_t i) { return first(i) >= size; })};
  }
  return {FirstWhere(0, dstLen, [&](int64_t i) { return first(i) < size; }),
          FirstWhere(0, dstLen, [&](int64_t i) { return first(i) < 0; })};
}

// Lays out the source pixels of destination pixels [x0, x1) in the destination's format,
// from the pixel `outFirst` of the output on: each takes the source columns of the column
// map, combined by AND or OR where a shrink makes several fall together, converted.
template <class S, class D, bool Combine, bool Raw>
void GatherRow(uint8_t* out, int64_t outFirst, int64_t x0, int64_t x1, const uint8_t* row,
               const int32_t* first, const int32_t* last, int64_t mapFirst, bool orMode,
               SourceConverter& convert) {
  for (int64_t x = x0; x < x1; ++x) {
    const size_t i = static_cast<size_t>(x - mapFirst);
    if constexpr (Raw && !Combine && S::kBits == D::kBits && S::kBits >= 8) {
      // Pixels of whole bytes in one format are copied as they are.
      constexpr size_t kBytes = S::kBits / 8;
      const uint8_t* from = row + static_cast<size_t>(first[i]) * kBytes;
      uint8_t* to = out + static_cast<size_t>(x - outFirst) * kBytes;
      for (size_t k = 0; k < kBytes; ++k) to[k] = from[k];
    } else {
      uint32_t v = S::Get(row, first[i]);
      if constexpr (Combine) {
        for (int32_t c = first[i] + 1; c <= last[i]; ++c) {
          const uint32_t w = S::Get(row, c);
          v = orMode ? (v | w) : (v & w);
        }
      }
      D::Put(out, x - outFirst, Raw ? v : convert(v));
    }
  }
}

// GatherRow for the source's and the destination's formats, from the destination byte `base`
// on.
void GatherFormats(uint8_t* out, size_t base, int64_t x0, int64_t x1, const uint8_t* row,
                   const int32_t* first, const int32_t* last, int64_t mapFirst, uint16_t srcBits,
                   uint16_t dstBits, bool combine, bool raw, bool orMode,
                   SourceConverter& convert) {
  ByFormat(srcBits, [&](auto sf) {
    ByFormat(dstBits, [&](auto df) {
      using S = decltype(sf);
      using D = decltype(df);
      const int64_t outFirst = static_cast<int64_t>(base) * 8 / D::kBits;
      if (combine) {
        (raw ? GatherRow<S, D, true, true>
             : GatherRow<S, D, true, false>)(out, outFirst, x0, x1, row, first, last, mapFirst,
                                             orMode, convert);
      } else {
        (raw ? GatherRow<S, D, false, true>
             : GatherRow<S, D, false, false>)(out, outFirst, x0, x1, row, first, last, mapFirst,
                                              orMode, convert);
      }
    });
  });
}

// The source row that the rows after the r-th of count read first (first: the source row of
// each), where another than the r-th's: the next but one where a stretch that grows reads the
// same twice.
const uint8_t* NextSourceRow(const Surface& source, const int32_t* first, int64_t r,
                             int64_t count, bool upward) {
  for (int64_t step = 1; step <= 2; ++step) {
    const int64_t next = upward ? r - step : r + step;
    if (next < 0 || next >= count) return nullptr;
    const int32_t row = first[next];
    if (row != first[r]) return row >= 0 && row < source.height ? RowOf(source, row) : nullptr;
  }
  return nullptr;
}

// The source positions k * srcLen / dstLen of destination positions k = k0, k0 + 1, ... in
// turn, by whole and remainder steps.
class SourceSteps {
 public:
  SourceSteps(int32_t k0, int32_t dstLen, int32_t srcLen)
      : dstLen_(dstLen),
        whole_(srcLen / dstLen),
        part_(srcLen % dstLen),
        start_(static_cast<int32_t>(int64_t{k0} * srcLen / dstLen)),
        rest_(int64_t{k0} * srcLen % dstLen) {}
  int32_t Start() const { return start_; }
  // Steps to the next position and answers its start.
  int32_t Next() {
    start_ += static_cast<int32_t>(whole_);
    rest_ += part_;
    if (rest_ >= dstLen_) {
      rest_ -= dstLen_;
      ++start_;
    }
    return start_;
  }

 private:
  int64_t dstLen_, whole_, part_;
  int32_t start_;
  int64_t rest_;
};

// The source positions of destination positions [at, at + count) along an axis of dstLen
// drawn from srcLen source positions from srcStart: first[i] where position at + i starts,
// last[i] the last it reaches where a shrink combines (first[i] when one is taken, and within
// the source's size). Stepped, not divided. Answers whether any reaches further than its
// first.
bool MapAxis(int32_t at, int32_t count, int32_t dstLen, int32_t srcLen, bool mirror,
             int32_t srcStart, int32_t size, bool one, int32_t* first, int32_t* last) {
  SourceSteps steps(mirror ? dstLen - at - count : at, dstLen, srcLen);
  bool combines = false;
  for (int32_t j = 0; j < count; ++j) {
    const int32_t start = steps.Start();
    const int32_t next = steps.Next();
    const auto i = static_cast<size_t>(mirror ? count - 1 - j : j);
    first[i] = srcStart + start;
    last[i] = one ? first[i] : std::min(srcStart + std::max(start, next - 1), size - 1);
    combines = combines || last[i] != first[i];
  }
  return combines;
}

ByteSpan From(const ByteSpan& b, size_t base) {
  ByteSpan out = b;
  out.first -= base;
  out.last -= base;
  return out;
}

}  // namespace

bool BlitRows(Dc& dst, Surface& target, const BlitPlan& plan, const BlitSource* src) {
  GdiState* g = Gdi();
  const Surface* source = plan.source;
  const bool same = source != nullptr && source->bits == target.bits;
  const bool stretched = source != nullptr && (plan.srcW != plan.w || plan.srcH != plan.h);
  if (same && (stretched || plan.mirrorX || plan.mirrorY)) return false;

  const Region& clip = dst.Clip();
  const Box bounds = clip.Bounds();
  int64_t x0 = std::max<int64_t>(plan.left, bounds.left);
  int64_t x1 = std::min<int64_t>(int64_t{plan.left} + plan.w, bounds.right);
  int64_t y0 = std::max<int64_t>(plan.top, bounds.top);
  int64_t y1 = std::min<int64_t>(int64_t{plan.top} + plan.h, bounds.bottom);
  if (source != nullptr) {
    const auto [cl, ch] = WithSource(plan.w, plan.srcW, plan.mirrorX, plan.srcLeft, source->width);
    const auto [rl, rh] = WithSource(plan.h, plan.srcH, plan.mirrorY, plan.srcTop, source->height);
    x0 = std::max<int64_t>(x0, plan.left + cl);
    x1 = std::min<int64_t>(x1, plan.left + ch);
    y0 = std::max<int64_t>(y0, plan.top + rl);
    y1 = std::min<int64_t>(y1, plan.top + rh);
  }
  if (x0 >= x1 || y0 >= y1) return true;

  const uint16_t bits = target.bitCount;
  RasterScratch& scratch = g->scratch;
  PatternRows pattern;
  if (plan.info.usesPattern) {
    pattern.Prepare(bits, plan.pattern.pixels, plan.pattern.transparent, dst.a.brushOrg.x,
                    dst.a.brushOrg.y, x0, x1, scratch.pattern, scratch.keep);
  }

  // The source: read where it lies when nothing changes on the way, else gathered through
  // the column map a row at a time.
  std::optional<SourceConverter> convert;
  bool direct = false;
  int64_t shift = 0;  // source byte of destination byte 0, for the direct way
  int32_t* first = nullptr;
  int32_t* last = nullptr;
  int32_t* rowFirst = nullptr;  // the same of the rows [y0, y1)
  int32_t* rowLast = nullptr;
  const INT mode = dst.a.stretchMode;
  const bool orMode = mode == WHITEONBLACK;
  bool combineCols = false;
  if (source != nullptr) {
    convert.emplace(dst, target, *src);
    const int64_t offset = int64_t{plan.srcLeft} - plan.left;
    direct = convert->IsRaw() && !stretched && !plan.mirrorX && !plan.mirrorY &&
             (offset * bits) % 8 == 0;
    shift = offset * bits / 8;
    if (!direct) {
      const auto n = static_cast<size_t>(x1 - x0);
      scratch.columns.resize(std::max(scratch.columns.size(), 2 * n));
      first = scratch.columns.data();
      last = first + n;
      // Destination column k starts at source column k * srcW / w.
      combineCols = MapAxis(static_cast<int32_t>(x0 - plan.left), static_cast<int32_t>(n), plan.w,
                            plan.srcW, plan.mirrorX, plan.srcLeft, source->width,
                            mode == COLORONCOLOR, first, last);
    }
    // And so for the rows.
    const auto rows = static_cast<size_t>(y1 - y0);
    scratch.rows.resize(std::max(scratch.rows.size(), 2 * rows));
    rowFirst = scratch.rows.data();
    rowLast = rowFirst + rows;
    MapAxis(static_cast<int32_t>(y0 - plan.top), static_cast<int32_t>(rows), plan.h, plan.srcH,
            plan.mirrorY, plan.srcTop, source->height, mode == COLORONCOLOR, rowFirst, rowLast);
  }

  // Rows of whole-byte pixels taken as they are go through byte shuffles of a few pixels at a
  // time.
  ColumnShuffle shuffle;
  const bool shuffled = first != nullptr && !combineCols && convert->IsRaw() &&
                        source->bitCount == bits &&
                        shuffle.Plan(bits, first, static_cast<size_t>(x1 - x0),
                                     static_cast<size_t>(std::abs(source->stride)),
                                     scratch.shuffles, scratch.shuffled);
  // A copy that gathers (stretches, converts) lands on the destination as it is gathered.
  const bool straight = first != nullptr && !same && plan.code == 0xCC && bits >= 8;

  // Whole rows of packed surfaces, clipped to a rectangle, copy or fill as one block.
  if (clip.IsRectangle() && x0 == 0 && x1 == target.width && Packed(target)) {
    if (source == nullptr && (!plan.info.usesPattern || pattern.Single()) &&
        FillWholeRows(target, static_cast<int32_t>(y0), static_cast<int32_t>(y1), plan.code,
                      plan.info.usesPattern ? pattern.Row(y0) : nullptr, pattern.Period(),
                      scratch.block)) {
      return true;
    }
    if (direct && plan.code == 0xCC && shift == 0 && Packed(*source) &&
        source->stride == target.stride) {
      const auto rows = static_cast<size_t>(y1 - y0);
      std::memmove(RowOf(target, static_cast<int32_t>(y0)),
                   RowOf(*source, static_cast<int32_t>(y0 - plan.top + plan.srcTop)),
                   rows * static_cast<size_t>(target.stride));
      return true;
    }
  }
  // Within one surface the rows go in the order that reads each source row before it is
  // written.
  const bool upward = same && plan.srcTop < plan.top;
  bool gathered = false;
  Span1D lastRows{0, 0};
  int64_t lastX0 = 0;
  int64_t lastX1 = 0;
  uint8_t* lastOut = nullptr;
  for (int64_t n = 0; n < y1 - y0; ++n) {
    const auto y = static_cast<int32_t>(upward ? y1 - 1 - n : y0 + n);
    const std::vector<Span>& spans = clip.SpansAt(y);
    auto begin = std::upper_bound(spans.begin(), spans.end(), x0,
                                  [](int64_t v, const Span& s) { return v < s.right; });
    if (begin == spans.end() || begin->left >= x1) continue;
    auto end = std::lower_bound(begin, spans.end(), x1,
                                [](const Span& s, int64_t v) { return s.left < v; });
    const int64_t rx0 = std::max<int64_t>(begin->left, x0);
    const int64_t rx1 = std::min<int64_t>((end - 1)->right, x1);
    const ByteSpan rowBytes = BytesOf(bits, rx0, rx1);
    const size_t base = rowBytes.first;
    uint8_t* d = RowOf(target, y) + base;

    const uint8_t* s = nullptr;
    if (source != nullptr) {
      const auto at = static_cast<size_t>(y - y0);
      const Span1D rows{rowFirst[at], rowLast[at]};
      const uint8_t* from = RowOf(*source, rows.first);
      if (direct) {
        s = from + static_cast<int64_t>(base) + shift;
        if (same) {
          s = static_cast<const uint8_t*>(
              std::memcpy(Room(scratch.source, rowBytes.Size()), s, rowBytes.Size()));
        }
      } else {
        // Rows that read the same source rows over the same columns (a stretch that grows)
        // take the row gathered last. A copy of one span is gathered onto the row itself.
        const bool again = gathered && rows.first == lastRows.first && rows.last == lastRows.last &&
                           rx0 == lastX0 && rx1 == lastX1;
        const bool ontoRow = straight && end - begin == 1;
        uint8_t* out = ontoRow ? d : Room(scratch.source, rowBytes.Size());
        if (again) {
          if (ontoRow) {
            std::memcpy(out, lastOut, rowBytes.Size());
            continue;
          }
          out = lastOut;
        } else {
          if (rows.last > rows.first) {
            // Rows that fall together are combined bytewise first: AND and OR work on the bits
            // of pixel values as they are packed.
            const auto rowSize = static_cast<size_t>(std::abs(source->stride));
            uint8_t* combined = Room(scratch.combined, rowSize);
            std::memcpy(combined, from, rowSize);
            for (int32_t r = rows.first + 1; r <= rows.last; ++r) {
              const uint8_t* more = RowOf(*source, r);
              for (size_t i = 0; i < rowSize; ++i) {
                combined[i] = orMode ? (combined[i] | more[i]) : (combined[i] & more[i]);
              }
            }
            from = combined;
          }
          if (shuffled) {
            shuffle.Gather(out, static_cast<size_t>(rx0 - x0), static_cast<size_t>(rx1 - x0), from,
                           NextSourceRow(*source, rowFirst, y - y0, y1 - y0, upward));
          } else {
            GatherFormats(out, base, rx0, rx1, from, first, last, x0, source->bitCount, bits,
                          combineCols, convert->IsRaw(), orMode, *convert);
          }
          gathered = !same;
          lastRows = rows;
          lastX0 = rx0;
          lastX1 = rx1;
          lastOut = out;
          if (ontoRow) continue;
        }
        s = out;
      }
    }
    const uint8_t* p = nullptr;
    const uint8_t* keep = nullptr;
    if (plan.info.usesPattern) {
      p = pattern.Row(y) + (base - pattern.Base());
      if (const uint8_t* k = pattern.Keep(y)) keep = k + (base - pattern.Base());
    }
    for (auto it = begin; it != end; ++it) {
      const ByteSpan span = From(
          BytesOf(bits, std::max<int64_t>(it->left, x0), std::min<int64_t>(it->right, x1)), base);
      if (plan.code == 0xF0 && keep == nullptr && bits >= 8) {
        // A paint copied in whole bytes, as fills go.
        CopyPatternRow(d + span.first, p + span.first, pattern.Period(), span.Size());
      } else if (keep != nullptr) {
        RopSpanMasked(plan.code, d, s, p, keep, span);
      } else {
        RopSpan(plan.code, d, s, p, span);
      }
    }
  }
  return true;
}

}  // namespace win16::gdi
