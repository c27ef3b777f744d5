/*
 * Holds a set of pixels as bands, each a run of rows that share one list of spans, with right and
 * bottom edges exclusive. Bands are kept top down and without overlap, their spans sorted,
 * disjoint and not empty, and neighbouring bands with equal spans joined. Append, Merged and
 * CombineSpans keep this form; the searches and Bounds depend on it. Combine cuts two regions into
 * strips in which neither changes, and joins the results again. RegionBuilder gathers loose row
 * spans and puts them into the same form when built.
 */
#include "gdi/region.h"

#include <algorithm>
#include <limits>

#include "win16/draw.h"

namespace win16::gdi {

namespace {

// Lets sums be formed in 64 bits and pinned to the 32-bit range, where they would otherwise
// overflow.
constexpr int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

bool Keep(RegionOp op, bool inA, bool inB) {
  switch (op) {
    case RegionOp::And: return inA && inB;
    case RegionOp::Or: return inA || inB;
    case RegionOp::Xor: return inA != inB;
    case RegionOp::Diff: return inA && !inB;
  }
  return false;
}

// Both lists are sorted and disjoint; the result is too, with touching spans merged.
std::vector<Span> CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b,
                               RegionOp op) {
  // Between two neighbouring edges neither list changes, so testing the left end settles the whole
  // piece. For {0,10} less {4,6} the edges are 0, 4, 6 and 10, and the pieces 0 to 4 and 6 to 10
  // are kept.
  std::vector<int32_t> edges;
  edges.reserve(2 * (a.size() + b.size()));
  for (const Span& s : a) edges.insert(edges.end(), {s.left, s.right});
  for (const Span& s : b) edges.insert(edges.end(), {s.left, s.right});
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  std::vector<Span> out;
  size_t ia = 0;
  size_t ib = 0;
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    int32_t x0 = edges[i];
    int32_t x1 = edges[i + 1];
    while (ia < a.size() && a[ia].right <= x0) ++ia;
    while (ib < b.size() && b[ib].right <= x0) ++ib;
    // The cursors have passed every span ending at or before x0, so the current one covers x0
    // exactly when it starts no later.
    bool inA = ia < a.size() && a[ia].left <= x0;
    bool inB = ib < b.size() && b[ib].left <= x0;
    if (!Keep(op, inA, inB)) continue;
    // Joins pieces split by an edge that made no difference: {0,5} or {5,9} gives {0,9}.
    if (!out.empty() && out.back().right == x0) {
      out.back().right = x1;
    } else {
      out.push_back({x0, x1});
    }
  }
  return out;
}

// Bands must be appended top down, since only the last one is compared. Dropping empty span lists
// here is what lets other methods call front() and back() on a band's spans.
void Append(std::vector<Band>& bands, int32_t top, int32_t bottom, std::vector<Span> spans) {
  if (spans.empty() || top >= bottom) return;
  if (!bands.empty() && bands.back().bottom == top && bands.back().spans == spans) {
    bands.back().bottom = bottom;
    return;
  }
  bands.push_back({top, bottom, std::move(spans)});
}

// Spans in any order, overlapping or touching, as sorted disjoint spans; empty ones drop out.
std::vector<Span> Merged(std::vector<Span> spans) {
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.left < b.left; });
  std::vector<Span> merged;
  for (const Span& s : spans) {
    if (s.left >= s.right) continue;
    if (!merged.empty() && s.left <= merged.back().right) {
      // The maximum matters for a nested span: after {0,10}, {2,5} must not pull the end back to
      // 5.
      merged.back().right = std::max(merged.back().right, s.right);
    } else {
      merged.push_back(s);
    }
  }
  return merged;
}

const std::vector<Span>& NoSpans() {
  // Static, so that the callers can hand out a reference to it.
  static const std::vector<Span> kNone;
  return kNone;
}

// The spans of row y, moving a cursor through bands that are visited top down.
const std::vector<Span>& SpansFrom(const std::vector<Band>& bands, size_t& i, int32_t y) {
  while (i < bands.size() && bands[i].bottom <= y) ++i;
  // A row in the gap between two bands has no spans; the cursor stays on the lower band for later
  // rows.
  if (i < bands.size() && bands[i].top <= y) return bands[i].spans;
  return NoSpans();
}

}  // namespace

Region Region::FromBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Region r;
  if (left < right && top < bottom) r.bands_.push_back({top, bottom, {{left, right}}});
  return r;
}

Region Region::Combine(const Region& a, const Region& b, RegionOp op) {
  // Only the rows that can hold a result are looked at: where both are for an intersection,
  // where the first is for a difference, so that a small region cut from or out of a large
  // one costs the small one's rows.
  int32_t from = INT32_MIN, to = INT32_MAX;
  if (op == RegionOp::And || op == RegionOp::Diff) {
    if (a.IsEmpty() || (op == RegionOp::And && b.IsEmpty())) return Region();
    // Rows outside this window cannot give a result. For an intersection of rows 0 to 100 with
    // rows 40 to 50, it is 40 to 50.
    from = a.bands_.front().top;
    to = a.bands_.back().bottom;
    if (op == RegionOp::And) {
      from = std::max(from, b.bands_.front().top);
      to = std::min(to, b.bands_.back().bottom);
    }
    if (from >= to) return Region();
  }
  // The first band of each that reaches below from.
  auto first = [from](const std::vector<Band>& bands) {
    // The bottoms rise from band to band, so a binary search finds the start without walking the
    // bands above it.
    return static_cast<size_t>(
        std::upper_bound(bands.begin(), bands.end(), from,
                         [](int32_t v, const Band& band) { return v < band.bottom; }) -
        bands.begin());
  };
  std::vector<int32_t> ys;
  auto edges = [&](const std::vector<Band>& bands, size_t i) {
    // Edges are clamped to the window, so a band reaching past it adds no strip outside.
    for (; i < bands.size() && bands[i].top < to; ++i)
      ys.insert(ys.end(), {std::max(bands[i].top, from), std::min(bands[i].bottom, to)});
  };
  size_t ia = first(a.bands_);
  size_t ib = first(b.bands_);
  edges(a.bands_, ia);
  edges(b.bands_, ib);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  Region out;
  // Both regions are constant between neighbouring edges, so the strip's top row stands for all of
  // it. The cursors only move down, which the sorted edges allow.
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const auto& sa = SpansFrom(a.bands_, ia, ys[i]);
    const auto& sb = SpansFrom(b.bands_, ib, ys[i]);
    if (sa.empty() && sb.empty()) continue;
    // An operation that leaves nothing yields an empty list, which Append discards.
    Append(out.bands_, ys[i], ys[i + 1], CombineSpans(sa, sb, op));
  }
  return out;
}

Region Region::FromBands(std::vector<Band> bands) {
  // The given bands may come in any order but must not share rows: they are sorted by top, and
  // overlapping ones are not resolved. Their spans may overlap, as Merged sorts that out.
  std::sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.top < b.top; });
  Region out;
  for (Band& band : bands) {
    Append(out.bands_, band.top, band.bottom, Merged(std::move(band.spans)));
  }
  return out;
}

const std::vector<Span>& Region::SpansAt(int32_t y) const {
  auto it = std::upper_bound(bands_.begin(), bands_.end(), y,
                             [](int32_t v, const Band& b) { return v < b.bottom; });
  return it != bands_.end() && it->top <= y ? it->spans : NoSpans();
}

INT Region::Kind() const {
  if (IsEmpty()) return NULLREGION;
  return IsRectangle() ? SIMPLEREGION : COMPLEXREGION;
}

Box Region::Bounds() const {
  if (bands_.empty()) return {};
  // Top and bottom follow from the order of the bands, but any band may reach furthest left or
  // right, so the sides need the loop.
  Box b{bands_.front().spans.front().left, bands_.front().top, bands_.front().spans.back().right,
        bands_.back().bottom};
  for (const Band& band : bands_) {
    b.left = std::min(b.left, band.spans.front().left);
    b.right = std::max(b.right, band.spans.back().right);
  }
  return b;
}

bool Region::Contains(int32_t x, int32_t y) const {
  const std::vector<Span>& spans = SpansAt(y);
  // Finds the first span ending beyond x. For the span {2,5}, x = 4 is inside and x = 5 is not.
  auto it = std::upper_bound(spans.begin(), spans.end(), x,
                             [](int32_t v, const Span& sp) { return v < sp.right; });
  return it != spans.end() && it->left <= x;
}

bool Region::Intersects(const Box& b) const {
  if (b.left >= b.right || b.top >= b.bottom) return false;
  for (const Band& band : bands_) {
    if (band.bottom <= b.top) continue;
    // The bands below start lower still, so the search can stop here.
    if (band.top >= b.bottom) return false;
    for (const Span& s : band.spans) {
      if (s.right > b.left && s.left < b.right) return true;
    }
  }
  return false;
}

void Region::Offset(int32_t dx, int32_t dy) {
  for (Band& band : bands_) {
    band.top = Saturate(int64_t{band.top} + dy);
    band.bottom = Saturate(int64_t{band.bottom} + dy);
    for (Span& s : band.spans) {
      s.left = Saturate(int64_t{s.left} + dx);
      s.right = Saturate(int64_t{s.right} + dx);
    }
  }
  // Saturation at the ends of the range can squash bands or spans to nothing.
  std::vector<Band> kept;
  // A band from INT32_MAX - 1 to INT32_MAX moved down by 5 has both edges at INT32_MAX and is
  // dropped. Going through Append also joins bands left with equal spans.
  for (Band& band : bands_) {
    std::erase_if(band.spans, [](const Span& s) { return s.left >= s.right; });
    Append(kept, band.top, band.bottom, std::move(band.spans));
  }
  bands_ = std::move(kept);
}

Region Region::Boundary() const {
  // Ends up as the pixels whose left, right, upper and lower neighbours are all in the region:
  // each shifted copy holds those with a neighbour on one side. A 4 by 4 box keeps its inner 2 by
  // 2, so the boundary is 12 pixels. Diagonal neighbours do not count.
  Region inner = *this;
  for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    Region moved = *this;
    moved.Offset(dx, dy);
    inner = Combine(inner, moved, RegionOp::And);
  }
  return Combine(*this, inner, RegionOp::Diff);
}

void RegionBuilder::Add(int32_t y, int32_t left, int32_t right) {
  if (left >= right) return;
  // Only a row going back up breaks the order; within a row, spans may come in any order and
  // overlap.
  if (!spans_.empty() && y < spans_.back().y) inOrder_ = false;
  spans_.push_back({y, left, right});
}

Region RegionBuilder::Build() const {
  std::vector<RowSpan> sorted;
  // Sorts a copy, and only when needed, so the builder stays unchanged and can take more spans
  // after a build.
  if (!inOrder_) {
    sorted = spans_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RowSpan& a, const RowSpan& b) { return a.y < b.y; });
  }
  const std::vector<RowSpan>& spans = inOrder_ ? spans_ : sorted;
  Region out;
  std::vector<Span> row;
  for (size_t i = 0; i < spans.size();) {
    const int32_t y = spans[i].y;
    row.clear();
    for (; i < spans.size() && spans[i].y == y; ++i) row.push_back({spans[i].left, spans[i].right});
    // Equal rows one below the other grow into one band. A row at INT32_MAX has no room for an
    // exclusive bottom: the edge saturates to the top and Append drops it.
    Append(out.bands_, y, Saturate(int64_t{y} + 1), Merged(row));
  }
  return out;
}

}  // namespace win16::gdi
