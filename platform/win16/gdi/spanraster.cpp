#include "gdi/spanraster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "win16/draw.h"

namespace win16::gdi {

namespace {

bool Before(const RowSpan& a, const RowSpan& b) { return a.y != b.y ? a.y < b.y : a.left < b.left; }

// The rows of a shape within limit.
void RowsInto(const ShapeRows& rows, const Box& limit, SpanSet& out) {
  const Box& box = rows.Bounds();
  const int64_t top = std::max<int64_t>(box.top, limit.top);
  const int64_t bottom = std::min<int64_t>(box.bottom, limit.bottom);
  CountRasterWork(static_cast<uint64_t>(std::max<int64_t>(0, bottom - top)));
  for (int64_t y = top; y < bottom; ++y) {
    int64_t left = 0, right = 0;
    if (!rows.Row(y, left, right)) continue;
    out.Add(static_cast<int32_t>(y), static_cast<int32_t>(std::max<int64_t>(left, limit.left)),
            static_cast<int32_t>(std::min<int64_t>(right, limit.right)));
  }
}

// The pixels of a sorted set that keep accepts, as runs.
template <class Keep>
void FilterInto(const SpanSet& in, Keep keep, SpanSet& out) {
  for (const RowSpan& s : in.Spans()) {
    CountRasterWork(static_cast<uint64_t>(s.right - s.left));
    int32_t run = s.left;
    for (int32_t x = s.left; x < s.right; ++x) {
      if (!keep(x, s.y)) {
        out.Add(s.y, run, x);
        run = x + 1;
      }
    }
    out.Add(s.y, run, s.right);
  }
}

// The outline of a shape and what lies inside it, within limit: for a thin pen the pixels of
// each row with a 4-neighbour outside the shape, found from the rows above and below; for a
// wide pen what lies between the outer and the inner shape. What is inside goes nowhere where
// only the outline is wanted.
void OutlineInto(const OutlinePlan& plan, const Box& limit, SpanSet& ring, SpanSet* inside) {
  const ShapeRows& outer = plan.outer;
  const Box& box = outer.Bounds();
  const int64_t top = std::max<int64_t>(box.top, limit.top);
  const int64_t bottom = std::min<int64_t>(box.bottom, limit.bottom);
  CountRasterWork(static_cast<uint64_t>(std::max<int64_t>(0, bottom - top)));
  struct Row {
    bool has = false;
    int64_t left = 0, right = 0;
  };
  auto rowOf = [](const ShapeRows& rows, int64_t y) {
    Row r;
    r.has = rows.Row(y, r.left, r.right) && r.left < r.right;
    return r;
  };
  auto put = [&](SpanSet& out, int64_t y, int64_t left, int64_t right) {
    left = std::max<int64_t>(left, limit.left);
    right = std::min<int64_t>(right, limit.right);
    if (left < right) {
      out.Add(static_cast<int32_t>(y), static_cast<int32_t>(left), static_cast<int32_t>(right));
    }
  };
  Row above = top > box.top ? rowOf(outer, top - 1) : Row{};
  Row here = top < bottom ? rowOf(outer, top) : Row{};
  for (int64_t y = top; y < bottom; ++y) {
    const Row below = rowOf(outer, y + 1);
    // What is inside: for a thin pen the pixels whose four neighbours are in the shape.
    Row inner;
    if (!plan.thin) {
      inner = rowOf(plan.inner, y);
    } else if (here.has && above.has && below.has) {
      inner.left = std::max({here.left + 1, above.left, below.left});
      inner.right = std::min({here.right - 1, above.right, below.right});
      inner.has = inner.left < inner.right;
    }
    if (inner.has && inside != nullptr) put(*inside, y, inner.left, inner.right);
    if (here.has && inner.has && inner.left < here.right && here.left < inner.right) {
      put(ring, y, here.left, inner.left);
      put(ring, y, inner.right, here.right);
    } else if (here.has) {
      put(ring, y, here.left, here.right);
    }
    above = here;
    here = below;
  }
}

// The order of a styled curve's pixels: by angle, row by row where angles are equal.
bool AngleBefore(const SpanScratch::AnglePixel& a, const SpanScratch::AnglePixel& b) {
  return a.offset != b.offset ? a.offset < b.offset : a.index < b.index;
}

// Counts, for each pixel of a styled curve that shows, the curve's pixels that come before it
// in angle order. The pixels that show are sorted; the others are taken in blocks (runs of
// rows on one side of the centre, then parts of a run) whose angles lie, by their corners,
// wholly between two of those that show, so that only the blocks next to what shows are split
// down to their pixels: the cost follows the part that shows, not the length of the curve.
class AngleRanks {
 public:
  AngleRanks(const Ellipse& e, const Sector& sector, SpanScratch& k)
      : e_(e), sector_(sector), order_(k.order), before_(k.before) {}

  void Count(const std::vector<SpanScratch::CurvePiece>& pieces) {
    if (!pieces.empty()) Block(pieces, 0, pieces.size());
  }

 private:
  static constexpr double kTurn = 2 * std::numbers::pi;
  // Far above the rounding of an angle, far below the angle between two pixels' directions.
  static constexpr double kSlack = 1e-9;

  double OffsetOf(int64_t x, int64_t y) const {
    return sector_.Offset(e_.Angle(static_cast<double>(x), static_cast<double>(y)));
  }

  // The count of pixels in a box goes to every pixel that shows after the box; false when the
  // box holds the centre, reaches across the sector's start or meets a pixel that shows: it is
  // split then.
  bool Settle(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t count) {
    const auto d = [](int64_t v) { return static_cast<double>(v); };
    if (d(x0 - 1) <= e_.cx && e_.cx <= d(x1 + 1) && d(y0 - 1) <= e_.cy && e_.cy <= d(y1 + 1))
      return false;
    const double corners[4] = {OffsetOf(x0, y0), OffsetOf(x1, y0), OffsetOf(x0, y1),
                               OffsetOf(x1, y1)};
    const double lo = *std::min_element(corners, corners + 4) - kSlack;
    const double hi = *std::max_element(corners, corners + 4) + kSlack;
    // A box that does not hold the centre spans less than half a turn; more means it reaches
    // across the start.
    if (hi - lo > std::numbers::pi || lo <= 0 || hi >= kTurn) return false;
    const auto first = std::lower_bound(order_.begin(), order_.end(), lo,
                                        [](const auto& p, double v) { return p.offset < v; });
    if (first != order_.end() && first->offset <= hi) return false;
    before_[static_cast<size_t>(first - order_.begin())] += count;
    return true;
  }

  void Block(const std::vector<SpanScratch::CurvePiece>& pieces, size_t from, size_t to) {
    if (to - from == 1) {
      const SpanScratch::CurvePiece& p = pieces[from];
      Run(p.y, p.left, p.right, p.index);
      return;
    }
    int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
    uint32_t count = 0;
    for (size_t i = from; i < to; ++i) {
      x0 = std::min<int64_t>(x0, pieces[i].left);
      x1 = std::max<int64_t>(x1, int64_t{pieces[i].right} - 1);
      y0 = std::min<int64_t>(y0, pieces[i].y);
      y1 = std::max<int64_t>(y1, pieces[i].y);
      count += static_cast<uint32_t>(pieces[i].right - pieces[i].left);
    }
    CountRasterWork(to - from);
    if (Settle(x0, y0, x1, y1, count)) return;
    const size_t mid = from + (to - from) / 2;
    Block(pieces, from, mid);
    Block(pieces, mid, to);
  }

  // Part of one row, [left, right), its first pixel the curve's index-th.
  void Run(int32_t y, int32_t left, int32_t right, uint32_t index) {
    constexpr int32_t kFew = 8;
    if (right - left > kFew) {
      if (Settle(left, y, int64_t{right} - 1, y, static_cast<uint32_t>(right - left))) return;
      const int32_t mid = left + (right - left) / 2;
      Run(y, left, mid, index);
      Run(y, mid, right, index + static_cast<uint32_t>(mid - left));
      return;
    }
    CountRasterWork(static_cast<uint64_t>(right - left));
    for (int32_t x = left; x < right; ++x) {
      const SpanScratch::AnglePixel q{OffsetOf(x, y), index++, {x, y}};
      const auto after = std::upper_bound(order_.begin(), order_.end(), q, AngleBefore);
      ++before_[static_cast<size_t>(after - order_.begin())];
    }
  }

  const Ellipse& e_;
  const Sector& sector_;
  const std::vector<SpanScratch::AnglePixel>& order_;
  std::vector<uint32_t>& before_;
};

// A thin styled curve: its pixels taken in order of their angle (row by row where angles are
// equal), the dash pattern laid on them; what falls within limit goes out.
void StyleByAngleInto(const SpanSet& ring, const Ellipse& e, const Sector& sector, int style,
                      const Box& limit, SpanScratch& k, SpanSet& on, SpanSet& gaps) {
  auto& order = k.order;
  order.clear();
  k.sides[0].clear();
  k.sides[1].clear();
  // The centre column and what lies right of it are one side, what lies left the other.
  const int64_t middle = static_cast<int64_t>(std::ceil(e.cx));
  uint32_t index = 0;
  CountRasterWork(ring.Spans().size());
  for (const RowSpan& s : ring.Spans()) {
    if (s.y >= limit.top && s.y < limit.bottom) {
      const int32_t left = std::max(s.left, limit.left), right = std::min(s.right, limit.right);
      CountRasterWork(static_cast<uint64_t>(std::max(0, right - left)));
      for (int32_t x = left; x < right; ++x) {
        order.push_back(
            {sector.Offset(e.Angle(x, s.y)), index + static_cast<uint32_t>(x - s.left), {x, s.y}});
      }
    }
    const auto cut = static_cast<int32_t>(std::clamp<int64_t>(middle, s.left, s.right));
    if (s.left < cut) k.sides[0].push_back({s.y, s.left, cut, index});
    if (cut < s.right)
      k.sides[1].push_back({s.y, cut, s.right, index + static_cast<uint32_t>(cut - s.left)});
    index += static_cast<uint32_t>(s.right - s.left);
  }
  if (order.empty()) return;
  std::sort(order.begin(), order.end(), AngleBefore);
  k.before.assign(order.size() + 1, 0);
  AngleRanks ranks(e, sector, k);
  ranks.Count(k.sides[0]);
  ranks.Count(k.sides[1]);
  uint32_t step = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    step += k.before[i];
    const SpanScratch::AnglePixel& p = order[i];
    (PatternOn(style, step) ? on : gaps).Add(p.at.y, p.at.x, p.at.x + 1);
  }
  on.Normalize();
  gaps.Normalize();
}

void StrokeInto(const SpanSet& ring, PenShape pen, const Ellipse& e, const Sector& sector,
                const Box& limit, SpanScratch& k, SpanSet& on, SpanSet& gaps) {
  if (IsStyled(pen)) {
    StyleByAngleInto(ring, e, sector, pen.style, limit, k, on, gaps);
  } else {
    for (const RowSpan& r : ring.Spans()) {
      if (r.y >= limit.top && r.y < limit.bottom) {
        on.Add(r.y, std::max(r.left, limit.left), std::min(r.right, limit.right));
      }
    }
  }
}

}  // namespace

void SpanSet::Normalize() {
  if (!std::is_sorted(spans_.begin(), spans_.end(), Before)) {
    std::sort(spans_.begin(), spans_.end(), Before);
  }
  size_t out = 0;
  for (size_t i = 0; i < spans_.size(); ++i) {
    if (out > 0 && spans_[out - 1].y == spans_[i].y && spans_[i].left <= spans_[out - 1].right) {
      spans_[out - 1].right = std::max(spans_[out - 1].right, spans_[i].right);
    } else {
      spans_[out++] = spans_[i];
    }
  }
  spans_.resize(out);
}

void SpanSet::Subtract(const SpanSet& other, std::vector<RowSpan>& room) {
  if (other.Empty() || Empty()) return;
  room.clear();
  const std::vector<RowSpan>& b = other.spans_;
  size_t j = 0;
  for (const RowSpan& s : spans_) {
    while (j < b.size() && Before(b[j], s) && (b[j].y < s.y || b[j].right <= s.left)) ++j;
    int32_t left = s.left;
    for (size_t k = j; k < b.size() && b[k].y == s.y && b[k].left < s.right; ++k) {
      if (b[k].right <= left) continue;
      if (b[k].left > left) room.push_back({s.y, left, b[k].left});
      left = std::max(left, b[k].right);
    }
    if (left < s.right) room.push_back({s.y, left, s.right});
  }
  // Copied back rather than swapped, so that each set keeps the storage it has grown.
  spans_.assign(room.begin(), room.end());
}

void SpanSet::Unite(const SpanSet& other) {
  spans_.insert(spans_.end(), other.spans_.begin(), other.spans_.end());
  Normalize();
}

void StrokeShapeSpans(const ShapeParams& s, PenShape pen, SpanScratch& k) {
  ShapeSpans& out = k.shape;
  out.Clear();
  if (s.box.right <= s.box.left || s.box.bottom <= s.box.top) return;
  const PartGeometry g(s);
  auto inPart = [&](int32_t x, int32_t y) { return g.InPart(x, y); };
  if (pen.style == PS_NULL) {
    Box box = s.box;
    --box.right;
    --box.bottom;
    SpanSet& rows = g.partial ? k.ring : out.fill;
    rows.Clear();
    RowsInto(RowsOf(s, box, 0), s.limit, rows);
    if (g.partial) FilterInto(rows, inPart, out.fill);
    return;
  }
  const bool whole = DashesAlongWholeCurve(s, pen, g.partial);
  k.ring.Clear();
  k.more.Clear();
  SpanSet& inside = g.partial ? k.more : out.fill;
  const OutlinePlan plan = PlanOutline(s, pen);
  OutlineInto(plan, s.limit, k.ring, &inside);
  // The dashes of a whole curve are counted along all of it, but only when some of it shows.
  if (whole && !k.ring.Empty()) {
    k.ring.Clear();
    OutlineInto(plan, kEverywhere, k.ring, nullptr);
  }
  if (!g.partial) {
    if (IsStyled(pen) && s.kind == ShapeKind::Rectangle) {
      PenWalker<SpanSet> lines(pen, s.limit, out.on, out.gaps);
      const RectangleSegments f(s.box);
      for (size_t i = 0; i < 4; ++i) lines.Segment(f.corners[i], f.corners[(i + 1) % 4]);
      if (f.closing) lines.Pixel(f.corners[2]);
      FinishStroke(k);
    } else {
      StrokeInto(k.ring, pen, g.ellipse, g.sector, s.limit, k, out.on, out.gaps);
    }
    return;
  }
  FilterInto(inside, inPart, out.fill);
  // The straight lines first, then the arc within the limit joins them.
  PenWalker<SpanSet> lines(pen, s.limit, out.on, out.gaps);
  if (g.pie) {
    lines.Segment(g.Centre(), g.from);
    lines.Segment(g.to, g.Centre());
  } else {
    lines.Segment(g.to, g.from);
  }
  lines.Pixel(g.from);
  FinishStroke(k);
  k.more.Clear();
  FilterInto(
      k.ring, [&](int32_t x, int32_t y) { return g.OnArc(x, y); }, k.more);
  k.ring.Clear();
  k.moreGaps.Clear();
  SpanSet& curveOn = k.ring;
  StrokeInto(k.more, pen, g.ellipse, g.sector, s.limit, k, curveOn, k.moreGaps);
  out.on.Unite(curveOn);
  out.gaps.Unite(k.moreGaps);
  out.gaps.Subtract(out.on, k.room);
  out.fill.Subtract(out.on, k.room);
  out.fill.Subtract(out.gaps, k.room);
}

void StrokeArcSpans(const Box& box, Pt start, Pt end, PenShape pen, const Box& limit,
                    SpanScratch& k) {
  k.shape.Clear();
  if (pen.style == PS_NULL || box.right <= box.left || box.bottom <= box.top) return;
  const ShapeParams s{ShapeKind::Ellipse, box, 0, 0, start, end};
  const Ellipse geometry(box);
  const Sector sector = MakeSector(geometry, start, end);
  k.ring.Clear();
  k.more.Clear();
  OutlineInto(PlanOutline(s, pen), limit, k.ring, nullptr);
  FilterInto(
      k.ring, [&](int32_t x, int32_t y) { return sector.Holds(geometry.Angle(x, y)); }, k.more);
  StrokeInto(k.more, pen, geometry, sector, limit, k, k.shape.on, k.shape.gaps);
}

void FinishStroke(SpanScratch& k) {
  k.shape.on.Normalize();
  k.shape.gaps.Normalize();
  k.shape.gaps.Subtract(k.shape.on, k.room);
}

void StrokePolygonSpans(int mode, PenShape pen, const Box& limit, SpanScratch& k) {
  k.shape.Clear();
  PenWalker<SpanSet> lines(pen, limit, k.shape.on, k.shape.gaps);
  WalkPolygons(k.points, k.counts, lines);
  FinishStroke(k);
  ScanPolygon(k.points, k.counts, mode, limit, k.shape.fill, k.edges, k.active, k.cross);
  k.shape.fill.Normalize();
  k.shape.fill.Subtract(k.shape.on, k.room);
  k.shape.fill.Subtract(k.shape.gaps, k.room);
}

}  // namespace win16::gdi
