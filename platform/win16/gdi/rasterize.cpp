/*
 * Turns shapes and pen strokes into regions. Ellipses and rounded rectangles are read row by row
 * from a ShapeRows, polygons go through ScanPolygon, and straight lines through a LineStroker,
 * whose segments must all be given before Finish is read. A curved outline is the shape's boundary
 * or an outer shape less an inner one; it is then filtered pixel by pixel when only an arc is
 * wanted, and dashed by angle for a styled pen. The limit box keeps the work to the part that
 * matters, and the loops here report their rows or pixels to CountRasterWork.
 */
#include "gdi/rasterize.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "gdi/geometry.h"
#include "win16/draw.h"

namespace win16::gdi {

namespace {

// The pixels of r within limit that keep accepts.
template <class Pred>
Region Filter(const Region& r, const Box& limit, Pred keep) {
  RegionBuilder out;
  // Cutting to the limit first matters for cost, since keep is called once for each pixel that
  // remains.
  Region inside = Region::Combine(r, Region::FromBox(limit), RegionOp::And);
  for (const Band& band : inside.Bands()) {
    for (int32_t y = band.top; y < band.bottom; ++y) {
      for (const Span& s : band.spans) {
        for (int32_t x = s.left; x < s.right; ++x) {
          CountRasterWork(1);
          // Pixels go in as spans one wide; Build joins the touching ones.
          if (keep(x, y)) out.Add(y, x, x + 1);
        }
      }
    }
  }
  return out.Build();
}

std::vector<Pt> Pixels(const Region& r) {
  std::vector<Pt> out;
  for (const Band& band : r.Bands()) {
    for (int32_t y = band.top; y < band.bottom; ++y) {
      for (const Span& s : band.spans) {
        for (int32_t x = s.left; x < s.right; ++x) {
          CountRasterWork(1);
          out.push_back({x, y});
        }
      }
    }
  }
  return out;
}

// A thin styled curve: its pixels taken in order of their angle, the dash pattern laid on them.
Stroke StyleByAngle(const Region& ring, const Ellipse& e, const Sector& sector, int style) {
  // The dash pattern needs the pixels in order along the curve, while a region yields them row by
  // row, so they are sorted by their angle's offset in the sector.
  std::vector<Pt> pixels = Pixels(ring);
  std::vector<std::pair<double, Pt>> order;
  order.reserve(pixels.size());
  for (Pt p : pixels) order.push_back({sector.Offset(e.Angle(p.x, p.y)), p});
  // Being stable, the sort leaves pixels of equal offset in row order, so the same ring gets the
  // same dashes each time.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  RegionBuilder on;
  RegionBuilder gaps;
  // The pattern advances by one for each pixel, not by angle, so dash lengths are counted in
  // pixels.
  uint32_t step = 0;
  for (const auto& [angle, p] : order) {
    (PatternOn(style, step++) ? on : gaps).Add(p.y, p.x, p.x + 1);
  }
  return {on.Build(), gaps.Build()};
}

// The rows of a shape within limit, as a region.
Region RowsRegion(const ShapeRows& rows, const Box& limit) {
  RegionBuilder out;
  const Box& box = rows.Bounds();
  const int64_t top = std::max<int64_t>(box.top, limit.top);
  const int64_t bottom = std::min<int64_t>(box.bottom, limit.bottom);
  for (int64_t y = top; y < bottom; ++y) {
    CountRasterWork(1);
    int64_t left = 0, right = 0;
    if (!rows.Row(y, left, right)) continue;
    // Clipping comes before the narrowing to 32 bits. A row wholly beside the limit comes out
    // reversed, as 10 to 20 against a limit of 30 to 40 gives 30 to 20, and Add drops it.
    left = std::max<int64_t>(left, limit.left);
    right = std::min<int64_t>(right, limit.right);
    out.Add(static_cast<int32_t>(y), static_cast<int32_t>(left), static_cast<int32_t>(right));
  }
  return out.Build();
}

// The pixels of a shape's outline for a pen that is not null, and what lies inside it, worked
// out within `near`: a pixel at its edge may come out wrong, so callers pass their limit
// grown by one.
Region Outline(const ShapeParams& s, PenShape pen, Region& inside, const Box& near) {
  const OutlinePlan plan = PlanOutline(s, pen);
  if (plan.thin) {
    // Cutting the shape makes false boundary pixels. With a limit starting at column 10, `near`
    // starts at 9, and a pixel of column 9 deep in the shape counts as boundary because its left
    // neighbour was cut away; it lies outside the limit, where it does no harm.
    Region shape = RowsRegion(plan.outer, near);
    Region ring = shape.Boundary();
    inside = Region::Combine(shape, ring, RegionOp::Diff);
    return ring;
  }
  // The ring is what the outer shape has beyond the inner one, so ring and inside share no pixel.
  inside = RowsRegion(plan.inner, near);
  return Region::Combine(RowsRegion(plan.outer, near), inside, RegionOp::Diff);
}

}  // namespace

Region EllipseRegion(const Box& box, const Box& limit) {
  return RowsRegion(ShapeRows(ShapeKind::Ellipse, box, 0, 0), limit);
}

Region RoundRectRegion(const Box& box, int32_t cornerWidth, int32_t cornerHeight,
                       const Box& limit) {
  return RowsRegion(ShapeRows(ShapeKind::RoundRect, box, cornerWidth, cornerHeight), limit);
}

Region PolygonRegion(const std::vector<Pt>& points, const std::vector<int32_t>& counts, int mode,
                     const Box& limit) {
  RegionBuilder rows;
  std::vector<PolygonEdge> edges;
  std::vector<const PolygonEdge*> active;
  std::vector<std::pair<int64_t, int>> cross;
  ScanPolygon(points, counts, mode, limit, rows, edges, active, cross);
  return rows.Build();
}

// The walker writes into on_ and gaps_, so both must stay declared ahead of it in the class to be
// constructed first.
LineStroker::LineStroker(PenShape pen, const Box& limit) : walker_(pen, limit, on_, gaps_) {}

void LineStroker::Segment(Pt a, Pt b) { walker_.Segment(a, b); }

void LineStroker::Pixel(Pt p) { walker_.Pixel(p); }

// Leaves the builders as they are, so it can be called again after more segments.
Stroke LineStroker::Finish() const {
  Region on = on_.Build();
  // Where a styled line crosses itself, the dash wins over the gap.
  Region gaps = Region::Combine(gaps_.Build(), on, RegionOp::Diff);
  return {std::move(on), std::move(gaps)};
}

ShapeStroke StrokeShape(const ShapeParams& s, PenShape pen) {
  ShapeStroke out;
  if (s.box.right <= s.box.left || s.box.bottom <= s.box.top) return out;
  const PartGeometry g(s);
  auto inPart = [&](int32_t x, int32_t y) { return g.InPart(x, y); };
  // Only a partial shape pays for the test of each pixel; a whole one is passed through as it is.
  auto part = [&](const Region& r) { return g.partial ? Filter(r, s.limit, inPart) : r; };

  if (pen.style == PS_NULL) {
    // A box from 0 to 10 fills columns 0 to 8: its right edge becomes 9, which is exclusive.
    Box box = s.box;
    --box.right;
    --box.bottom;
    out.fill = part(RowsRegion(RowsOf(s, box, 0), s.limit));
    return out;
  }
  // Dashes are counted from the first pixel of the ring, so cutting the ring could shift them.
  // Where that matters the outline is worked out everywhere, otherwise only in the limit grown by
  // one.
  const bool whole = DashesAlongWholeCurve(s, pen, g.partial);
  // Outline also sets out.fill, through its `inside` parameter.
  Region ring = Outline(s, pen, out.fill, whole ? kEverywhere : Grow(s.limit, 1, 1));
  if (!g.partial) {
    if (IsStyled(pen) && s.kind == ShapeKind::Rectangle) {
      LineStroker lines(pen, s.limit);
      const RectangleSegments f(s.box);
      // One stroker takes all four sides, so the pattern runs on round the corners; the modulo
      // leads the last side back to the first corner.
      for (size_t i = 0; i < 4; ++i) lines.Segment(f.corners[i], f.corners[(i + 1) % 4]);
      if (f.closing) lines.Pixel(f.corners[2]);
      out.pen = lines.Finish();
    } else if (IsStyled(pen)) {
      out.pen = StyleByAngle(ring, g.ellipse, g.sector, pen.style);
    } else {
      out.pen.on = ring;
    }
    return out;
  }
  out.fill = part(out.fill);
  Region arc = Filter(ring, s.limit, [&](int32_t x, int32_t y) { return g.OnArc(x, y); });
  LineStroker lines(pen, s.limit);
  // A pie has two radii, drawn from the centre out and then back to it; the other shape has one
  // chord from the arc's end to its start.
  if (g.pie) {
    lines.Segment(g.Centre(), g.from);
    lines.Segment(g.to, g.Centre());
  } else {
    lines.Segment(g.to, g.from);
  }
  // A cosmetic line omits its last pixel. The centre is covered as the start of the first radius,
  // but `from` is only ever a line's end, so it is painted here.
  lines.Pixel(g.from);
  Stroke straight = lines.Finish();
  Stroke curve =
      IsStyled(pen) ? StyleByAngle(arc, g.ellipse, g.sector, pen.style) : Stroke{arc, {}};
  out.pen.on = Region::Combine(curve.on, straight.on, RegionOp::Or);
  // Where curve and straight lines meet, a dash of one wins over a gap of the other.
  out.pen.gaps = Region::Combine(Region::Combine(curve.gaps, straight.gaps, RegionOp::Or),
                                 out.pen.on, RegionOp::Diff);
  // Taking both pen parts out of the fill leaves fill, dashes and gaps without a common pixel.
  out.fill = Region::Combine(out.fill, out.pen.on, RegionOp::Diff);
  out.fill = Region::Combine(out.fill, out.pen.gaps, RegionOp::Diff);
  return out;
}

Stroke StrokeArc(const Box& box, Pt start, Pt end, PenShape pen, const Box& limit) {
  if (pen.style == PS_NULL || box.right <= box.left || box.bottom <= box.top) return {};
  const ShapeParams s{ShapeKind::Ellipse, box, 0, 0, start, end};
  const Ellipse geometry(box);
  const Sector sector = MakeSector(geometry, start, end);
  // Outline requires somewhere to put the interior; an arc has no fill, so it is dropped.
  Region inside;
  Region arc = Filter(Outline(s, pen, inside, Grow(limit, 1, 1)), limit,
                      [&](int32_t x, int32_t y) { return sector.Holds(geometry.Angle(x, y)); });
  if (IsStyled(pen)) return StyleByAngle(arc, geometry, sector, pen.style);
  return {arc, {}};
}

}  // namespace win16::gdi
