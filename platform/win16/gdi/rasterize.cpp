#include "gdi/rasterize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <span>

#include "win16/draw.h"

namespace win16::gdi {

namespace {

using Wide = __int128;

thread_local uint64_t work = 0;

// Dash patterns of the display driver, on and off runs in pixels, starting with "on".
std::span<const uint8_t> DashPattern(int style) {
  static constexpr std::array<uint8_t, 2> kDash{18, 6};
  static constexpr std::array<uint8_t, 2> kDot{3, 3};
  static constexpr std::array<uint8_t, 4> kDashDot{9, 6, 3, 6};
  static constexpr std::array<uint8_t, 6> kDashDotDot{9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH: return kDash;
    case PS_DOT: return kDot;
    case PS_DASHDOT: return kDashDot;
    case PS_DASHDOTDOT: return kDashDotDot;
    default: return {};
  }
}

bool PatternOn(int style, uint32_t step) {
  auto pattern = DashPattern(style);
  uint32_t period = 0;
  for (uint8_t run : pattern) period += run;
  if (period == 0) return true;
  uint32_t pos = step % period;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pos < pattern[i]) return i % 2 == 0;
    pos -= pattern[i];
  }
  return true;
}

}  // namespace

uint64_t RasterWork() { return work; }
void CountRasterWork(uint64_t n) { work += n; }

namespace {

// The rows of an ellipse filling a box. In doubled coordinates about the centre the semi-axes
// are the width and the height, and a pixel is inside when its centre is: symmetric in both
// axes by construction.
class EllipseRows {
 public:
  explicit EllipseRows(const Box& box)
      : w_(int64_t{box.right} - box.left),
        h_(int64_t{box.bottom} - box.top),
        sumX_(int64_t{box.left} + box.right),
        sumY_(int64_t{box.top} + box.bottom) {}

  // The pixels [left, right) of row y; false where the row holds none.
  bool Row(int64_t y, int64_t& left, int64_t& right) const {
    if (w_ <= 0 || h_ <= 0) return false;
    const int64_t dy = 2 * y + 1 - sumY_;
    const double limit = static_cast<double>(w_) * static_cast<double>(w_) *
                         (1.0 - static_cast<double>(dy * dy) / static_cast<double>(h_ * h_));
    if (limit < 0) return false;
    // Widest odd-or-even offset |ex| with ex = 2x + 1 - sumX and ex * ex <= limit.
    auto half = static_cast<int64_t>(std::floor(std::sqrt(limit)));
    const int64_t parity = (w_ & 1) ? 0 : 1;  // ex has the parity of w + 1
    if ((half & 1) != parity) --half;
    if (half < 0) return false;
    left = (sumX_ - half - 1) / 2;  // exact: the parity was matched above
    right = left + half + 1;
    return true;
  }

 private:
  int64_t w_, h_, sumX_, sumY_;
};

Box Grow(const Box& b, int32_t lo, int32_t hi) {
  auto at = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  };
  return {at(int64_t{b.left} - lo), at(int64_t{b.top} - lo), at(int64_t{b.right} + hi),
          at(int64_t{b.bottom} + hi)};
}

Box Shrink(const Box& b, int32_t by) { return Grow(b, -by, -by); }

// The centre and the semi-axes of the ellipse through the pixel centres of a box.
struct Ellipse {
  double cx, cy, rx, ry;
  explicit Ellipse(const Box& b)
      : cx((b.left + b.right - 1) / 2.0),
        cy((b.top + b.bottom - 1) / 2.0),
        rx((b.right - b.left - 1) / 2.0),
        ry((b.bottom - b.top - 1) / 2.0) {}
  // Angle of a point counter-clockwise on the screen from the positive x axis, in [0, 2pi).
  double Angle(double x, double y) const {
    double a = std::atan2(cy - y, x - cx);
    return a < 0 ? a + 2 * std::numbers::pi : a;
  }
  // Where the ray from the centre towards p leaves the ellipse.
  Pt OnEllipse(Pt p) const {
    double dx = p.x - cx;
    double dy = p.y - cy;
    if (dx == 0 && dy == 0) dx = 1;
    double ex = rx > 0 ? dx / rx : (dx == 0 ? 0 : 1e9);
    double ey = ry > 0 ? dy / ry : (dy == 0 ? 0 : 1e9);
    double t = 1 / std::sqrt(ex * ex + ey * ey);
    return {static_cast<int32_t>(std::lround(cx + t * dx)),
            static_cast<int32_t>(std::lround(cy + t * dy))};
  }
};

// Counter-clockwise sweep from start to end; equal directions sweep the full turn.
struct Sector {
  double from = 0;
  double sweep = 2 * std::numbers::pi;
  bool Holds(double angle) const {
    double d = angle - from;
    if (d < 0) d += 2 * std::numbers::pi;
    return d <= sweep + 1e-9;
  }
  double Offset(double angle) const {
    double d = angle - from;
    return d < 0 ? d + 2 * std::numbers::pi : d;
  }
};

Sector MakeSector(const Ellipse& e, Pt start, Pt end) {
  Sector s;
  s.from = e.Angle(start.x, start.y);
  double to = e.Angle(end.x, end.y);
  double sweep = to - s.from;
  if (sweep < 0) sweep += 2 * std::numbers::pi;
  s.sweep = sweep < 1e-12 ? 2 * std::numbers::pi : sweep;
  return s;
}

// The pixels of r within limit that keep accepts.
template <class Pred>
Region Filter(const Region& r, const Box& limit, Pred keep) {
  RegionBuilder out;
  Region inside = Region::Combine(r, Region::FromBox(limit), RegionOp::And);
  for (const Band& band : inside.Bands()) {
    for (int32_t y = band.top; y < band.bottom; ++y) {
      for (const Span& s : band.spans) {
        for (int32_t x = s.left; x < s.right; ++x) {
          ++work;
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
          ++work;
          out.push_back({x, y});
        }
      }
    }
  }
  return out;
}

// A thin styled curve: its pixels taken in order of their angle, the dash pattern laid on them.
Stroke StyleByAngle(const Region& ring, const Ellipse& e, const Sector& sector, int style) {
  std::vector<Pt> pixels = Pixels(ring);
  std::vector<std::pair<double, Pt>> order;
  order.reserve(pixels.size());
  for (Pt p : pixels) order.push_back({sector.Offset(e.Angle(p.x, p.y)), p});
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  RegionBuilder on;
  RegionBuilder gaps;
  uint32_t step = 0;
  for (const auto& [angle, p] : order) {
    (PatternOn(style, step++) ? on : gaps).Add(p.y, p.x, p.x + 1);
  }
  return {on.Build(), gaps.Build()};
}

// The shape within limit.
Region ShapeRegion(const ShapeParams& s, const Box& box, int64_t cornerGrow, const Box& limit) {
  auto corner = [cornerGrow](int32_t size) {
    return static_cast<int32_t>(std::clamp<int64_t>(size + cornerGrow, 0, INT32_MAX));
  };
  switch (s.kind) {
    case ShapeKind::Rectangle:
      return Region::FromBox(std::max(box.left, limit.left), std::max(box.top, limit.top),
                             std::min(box.right, limit.right), std::min(box.bottom, limit.bottom));
    case ShapeKind::RoundRect:
      return RoundRectRegion(box, corner(s.cornerWidth), corner(s.cornerHeight), limit);
    default: return EllipseRegion(box, limit);
  }
}

// The pixels of a shape's outline for a pen that is not null, and what lies inside it, worked
// out within `near`: a pixel at its edge may come out wrong, so callers pass their limit
// grown by one.
Region Outline(const ShapeParams& s, PenShape pen, Region& inside, const Box& near) {
  int32_t w = std::max<int32_t>(1, pen.width);
  if (w == 1) {
    Region shape = ShapeRegion(s, s.box, 0, near);
    Region ring = shape.Boundary();
    inside = Region::Combine(shape, ring, RegionOp::Diff);
    return ring;
  }
  // A wide pen is centred on the outline, unless it is to stay inside the frame.
  bool inFrame = pen.style == PS_INSIDEFRAME;
  Box box = inFrame ? s.box : Grow(s.box, w / 2, w - 1 - w / 2);
  Region outer = ShapeRegion(s, box, inFrame ? 0 : w - 1, near);
  inside = ShapeRegion(s, Shrink(box, w), inFrame ? -2 * int64_t{w} : -int64_t{w} - 1, near);
  return Region::Combine(outer, inside, RegionOp::Diff);
}

}  // namespace

LineWalk::LineWalk(Pt a, Pt b) {
  const int64_t dx = std::llabs(int64_t{b.x} - a.x);
  const int64_t dy = std::llabs(int64_t{b.y} - a.y);
  xMajor_ = dx >= dy;
  major_ = xMajor_ ? dx : dy;
  minor_ = xMajor_ ? dy : dx;
  along_ = xMajor_ ? a.x : a.y;
  across_ = xMajor_ ? a.y : a.x;
  stepAlong_ = (xMajor_ ? b.x >= a.x : b.y >= a.y) ? 1 : -1;
  stepAcross_ = (xMajor_ ? b.y >= a.y : b.x >= a.x) ? 1 : -1;
}

int64_t LineWalk::MinorSteps(int64_t i) const {
  // The error starts at 2 minor - major and the minor axis steps while it is positive.
  return static_cast<int64_t>((Wide{2} * minor_ * i + major_ - 1) / (Wide{2} * major_));
}

int64_t LineWalk::FirstWithMinorSteps(int64_t k) const {
  if (k <= 0) return 0;
  if (minor_ == 0 || k > minor_) return major_;
  // The least i with 2 minor i + major - 1 >= 2 major k.
  const Wide need = Wide{2} * major_ * k - major_ + 1;
  const Wide i = (need + 2 * Wide{minor_} - 1) / (2 * Wide{minor_});
  return static_cast<int64_t>(std::min<Wide>(i, major_));
}

std::pair<int64_t, int64_t> LineWalk::Within(int64_t alongLo, int64_t alongHi, int64_t acrossLo,
                                             int64_t acrossHi) const {
  // Steps i with along + stepAlong * i in [alongLo, alongHi), and k(i) minor steps in range.
  int64_t first = 0;
  int64_t last = major_;
  if (stepAlong_ > 0) {
    first = std::max(first, alongLo - along_);
    last = std::min(last, alongHi - along_);
  } else {
    first = std::max(first, along_ - alongHi + 1);
    last = std::min(last, along_ - alongLo + 1);
  }
  const int64_t kLo = stepAcross_ > 0 ? acrossLo - across_ : across_ - acrossHi + 1;
  const int64_t kHi = stepAcross_ > 0 ? acrossHi - across_ : across_ - acrossLo + 1;
  first = std::max(first, FirstWithMinorSteps(kLo));
  last = std::min(last, FirstWithMinorSteps(kHi));
  if (first >= last) return {0, 0};
  return {first, last};
}

std::pair<int64_t, int64_t> LineWalk::Within(const Box& box, int64_t reach) const {
  const int64_t left = int64_t{box.left} - reach, right = int64_t{box.right} + reach;
  const int64_t top = int64_t{box.top} - reach, bottom = int64_t{box.bottom} + reach;
  return xMajor_ ? Within(left, right, top, bottom) : Within(top, bottom, left, right);
}

Region EllipseRegion(const Box& box, const Box& limit) {
  RegionBuilder rows;
  const EllipseRows e(box);
  const int64_t top = std::max<int64_t>(box.top, limit.top);
  const int64_t bottom = std::min<int64_t>(box.bottom, limit.bottom);
  for (int64_t y = top; y < bottom; ++y) {
    ++work;
    int64_t left = 0, right = 0;
    if (!e.Row(y, left, right)) continue;
    left = std::max<int64_t>(left, limit.left);
    right = std::min<int64_t>(right, limit.right);
    rows.Add(static_cast<int32_t>(y), static_cast<int32_t>(left), static_cast<int32_t>(right));
  }
  return rows.Build();
}

Region RoundRectRegion(const Box& box, int32_t cornerWidth, int32_t cornerHeight,
                       const Box& limit) {
  const int64_t w = int64_t{box.right} - box.left;
  const int64_t h = int64_t{box.bottom} - box.top;
  if (w <= 0 || h <= 0) return {};
  const int64_t cw = std::clamp<int64_t>(cornerWidth, 0, w);
  const int64_t ch = std::clamp<int64_t>(cornerHeight, 0, h);
  const Box clipped{std::max(box.left, limit.left), std::max(box.top, limit.top),
                    std::min(box.right, limit.right), std::min(box.bottom, limit.bottom)};
  if (cw < 2 || ch < 2) return Region::FromBox(clipped);
  // The corners are the quarters of the corner ellipse, its rows found directly.
  const EllipseRows corner({0, 0, static_cast<int32_t>(cw), static_cast<int32_t>(ch)});
  const int64_t half = ch / 2;
  RegionBuilder rows;
  for (int64_t y = clipped.top; y < clipped.bottom; ++y) {
    ++work;
    int64_t left = box.left;
    int64_t right = box.right;
    int64_t ey = -1;
    if (y - box.top < half) {
      ey = y - box.top;
    } else if (box.bottom - y <= half) {
      ey = ch - (box.bottom - y);
    }
    if (ey >= 0) {
      int64_t cl = 0, cr = 0;
      if (!corner.Row(ey, cl, cr)) continue;
      left = box.left + cl;
      right = box.right - (cw - cr);
    }
    left = std::max<int64_t>(left, clipped.left);
    right = std::min<int64_t>(right, clipped.right);
    rows.Add(static_cast<int32_t>(y), static_cast<int32_t>(left), static_cast<int32_t>(right));
  }
  return rows.Build();
}

Region PolygonRegion(const std::vector<Pt>& points, const std::vector<int32_t>& counts, int mode,
                     const Box& limit) {
  struct Edge {
    int64_t x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  size_t at = 0;
  for (int32_t count : counts) {
    if (count < 0 || at + static_cast<size_t>(count) > points.size()) break;
    for (int32_t i = 0; i < count; ++i) {
      Pt a = points[at + static_cast<size_t>(i)];
      Pt b = points[at + static_cast<size_t>((i + 1) % count)];
      if (a.y == b.y) continue;
      if (a.y < b.y)
        edges.push_back({a.x, a.y, b.x, b.y, 1});
      else
        edges.push_back({b.x, b.y, a.x, a.y, -1});
    }
    at += static_cast<size_t>(count);
  }
  if (edges.empty()) return {};
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  int64_t bottom = edges[0].y1;
  for (const Edge& e : edges) bottom = std::max(bottom, e.y1);
  int64_t top = std::max<int64_t>(edges[0].y0, limit.top);
  bottom = std::min<int64_t>(bottom, limit.bottom);
  RegionBuilder rows;
  std::vector<const Edge*> active;
  std::vector<std::pair<int64_t, int>> cross;
  size_t next = 0;
  for (int64_t y = top; y < bottom; ++y) {
    ++work;
    while (next < edges.size() && edges[next].y0 <= y) active.push_back(&edges[next++]);
    std::erase_if(active, [y](const Edge* e) { return e->y1 <= y; });
    cross.clear();
    for (const Edge* e : active) {
      // The first pixel at or right of the crossing: ceil of the exact rational x.
      int64_t num = e->x0 * (e->y1 - e->y0) + (y - e->y0) * (e->x1 - e->x0);
      int64_t den = e->y1 - e->y0;
      int64_t q = num / den;
      if (num % den != 0 && num > 0) ++q;
      cross.push_back({q, e->dir});
    }
    std::sort(cross.begin(), cross.end());
    int winding = 0;
    for (size_t i = 0; i + 1 < cross.size(); ++i) {
      winding += mode == WINDING ? cross[i].second : 1;
      bool inside = mode == WINDING ? winding != 0 : (winding & 1) != 0;
      int64_t left = std::max<int64_t>(cross[i].first, limit.left);
      int64_t right = std::min<int64_t>(cross[i + 1].first, limit.right);
      if (inside && left < right) {
        rows.Add(static_cast<int32_t>(y), static_cast<int32_t>(left), static_cast<int32_t>(right));
      }
    }
  }
  return rows.Build();
}

bool IsStyled(PenShape pen) { return pen.width <= 1 && !DashPattern(pen.style).empty(); }

LineStroker::LineStroker(PenShape pen, const Box& limit) : pen_(pen), limit_(limit) {}

void LineStroker::Put(Pt p) {
  if (pen_.style == PS_NULL) return;
  // The dash pattern counts every pixel, seen or not.
  int64_t reach = pen_.width;
  bool seen = p.x + reach >= limit_.left && p.x - reach < limit_.right &&
              p.y + reach >= limit_.top && p.y - reach < limit_.bottom;
  if (!seen) {
    ++step_;
    return;
  }
  if (pen_.width > 1) {
    // A round tip about the pixel, only its rows that reach into the limit: a tip can be tall.
    const int32_t lo = pen_.width / 2;
    const EllipseRows tip({-lo, -lo, pen_.width - lo, pen_.width - lo});
    const int64_t from = std::max<int64_t>(-lo, int64_t{limit_.top} - p.y);
    const int64_t to = std::min<int64_t>(pen_.width - lo, int64_t{limit_.bottom} - p.y);
    for (int64_t y = from; y < to; ++y) {
      ++work;
      int64_t left = 0, right = 0;
      if (!tip.Row(y, left, right)) continue;
      on_.Add(static_cast<int32_t>(p.y + y),
              static_cast<int32_t>(std::max<int64_t>(p.x + left, limit_.left)),
              static_cast<int32_t>(std::min<int64_t>(p.x + right, limit_.right)));
    }
    return;
  }
  bool on = !IsStyled(pen_) || PatternOn(pen_.style, step_);
  ++step_;
  (on ? on_ : gaps_).Add(p.y, p.x, p.x + 1);
}

void LineStroker::Segment(Pt a, Pt b) {
  if (pen_.style == PS_NULL) return;
  // Only the steps whose pixels the pen can carry into the limit are walked; the others count
  // for the dash pattern all the same.
  const LineWalk line(a, b);
  const auto [first, last] = line.Within(limit_, pen_.width);
  step_ += static_cast<uint32_t>(first);
  line.Walk(first, last, [this](Pt p) { Put(p); });
  step_ += static_cast<uint32_t>(line.Steps() - last);
  // A wide pen has round ends at both points.
  if (pen_.width > 1) Put(b);
}

void LineStroker::Pixel(Pt p) { Put(p); }

Stroke LineStroker::Finish() const {
  Region on = on_.Build();
  // Where a styled line crosses itself, the dash wins over the gap.
  Region gaps = Region::Combine(gaps_.Build(), on, RegionOp::Diff);
  return {std::move(on), std::move(gaps)};
}

ShapeStroke StrokeShape(const ShapeParams& s, PenShape pen) {
  ShapeStroke out;
  if (s.box.right <= s.box.left || s.box.bottom <= s.box.top) return out;
  Ellipse geometry(s.box);
  Sector sector;
  Pt from{};
  Pt to{};
  bool partial = s.kind == ShapeKind::Chord || s.kind == ShapeKind::Pie;
  if (partial) {
    sector = MakeSector(geometry, s.start, s.end);
    from = geometry.OnEllipse(s.start);
    to = geometry.OnEllipse(s.end);
  }
  // Chords keep what lies on the arc's side of the line between the arc's ends.
  auto inPart = [&](int32_t x, int32_t y) {
    if (s.kind == ShapeKind::Pie) {
      return (x == std::lround(geometry.cx) && y == std::lround(geometry.cy)) ||
             sector.Holds(geometry.Angle(x, y));
    }
    if (sector.sweep >= 2 * std::numbers::pi) return true;
    double ex = to.x - from.x;
    double ey = -(to.y - from.y);
    double px = x - from.x;
    double py = -(y - from.y);
    return ex * py - ey * px <= 0;
  };
  auto part = [&](const Region& r) { return partial ? Filter(r, s.limit, inPart) : r; };

  if (pen.style == PS_NULL) {
    Box box = s.box;
    --box.right;
    --box.bottom;
    out.fill = part(ShapeRegion(s, box, 0, s.limit));
    return out;
  }
  // A thin styled outline of a whole curve lays its dashes from its start: it is worked out
  // whole, as long as it fits the 16-bit coordinates. Larger ones (only a mapping that scales
  // up makes them) lay their dashes from where they enter the limit, as arcs do. Everything
  // else is needed only within the limit.
  constexpr int64_t kWholeCurve = 0x10000;
  const bool whole = !partial && IsStyled(pen) && s.kind != ShapeKind::Rectangle &&
                     int64_t{s.box.right} - s.box.left <= kWholeCurve &&
                     int64_t{s.box.bottom} - s.box.top <= kWholeCurve;
  Region ring = Outline(s, pen, out.fill, whole ? kEverywhere : Grow(s.limit, 1, 1));
  if (!partial) {
    if (IsStyled(pen) && s.kind == ShapeKind::Rectangle) {
      LineStroker lines(pen, s.limit);
      Box f = s.box;
      Pt corners[] = {{f.left, f.top},
                      {f.right - 1, f.top},
                      {f.right - 1, f.bottom - 1},
                      {f.left, f.bottom - 1}};
      for (int i = 0; i < 4; ++i) lines.Segment(corners[i], corners[(i + 1) % 4]);
      if (f.right - f.left == 1 || f.bottom - f.top == 1) lines.Pixel(corners[2]);
      out.pen = lines.Finish();
    } else if (IsStyled(pen)) {
      out.pen = StyleByAngle(ring, geometry, sector, pen.style);
    } else {
      out.pen.on = ring;
    }
    return out;
  }
  out.fill = part(out.fill);
  Region arc = Filter(ring, s.limit,
                      [&](int32_t x, int32_t y) { return sector.Holds(geometry.Angle(x, y)); });
  LineStroker lines(pen, s.limit);
  if (s.kind == ShapeKind::Pie) {
    Pt centre{static_cast<int32_t>(std::lround(geometry.cx)),
              static_cast<int32_t>(std::lround(geometry.cy))};
    lines.Segment(centre, from);
    lines.Segment(to, centre);
  } else {
    lines.Segment(to, from);
  }
  lines.Pixel(from);
  Stroke straight = lines.Finish();
  Stroke curve = IsStyled(pen) ? StyleByAngle(arc, geometry, sector, pen.style) : Stroke{arc, {}};
  out.pen.on = Region::Combine(curve.on, straight.on, RegionOp::Or);
  out.pen.gaps = Region::Combine(Region::Combine(curve.gaps, straight.gaps, RegionOp::Or),
                                 out.pen.on, RegionOp::Diff);
  out.fill = Region::Combine(out.fill, out.pen.on, RegionOp::Diff);
  out.fill = Region::Combine(out.fill, out.pen.gaps, RegionOp::Diff);
  return out;
}

Stroke StrokeArc(const Box& box, Pt start, Pt end, PenShape pen, const Box& limit) {
  if (pen.style == PS_NULL || box.right <= box.left || box.bottom <= box.top) return {};
  ShapeParams s{ShapeKind::Ellipse, box, 0, 0, start, end};
  Ellipse geometry(box);
  Sector sector = MakeSector(geometry, start, end);
  Region inside;
  Region arc = Filter(Outline(s, pen, inside, Grow(limit, 1, 1)), limit,
                      [&](int32_t x, int32_t y) { return sector.Holds(geometry.Angle(x, y)); });
  if (IsStyled(pen)) return StyleByAngle(arc, geometry, sector, pen.style);
  return {arc, {}};
}

}  // namespace win16::gdi
