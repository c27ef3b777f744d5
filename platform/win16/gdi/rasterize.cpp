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

// The pixel spans of a round pen tip of the given width, relative to the pixel it covers.
const Region& PenTip(int32_t width) {
  static thread_local int32_t cachedWidth = 0;
  static thread_local Region cached;
  if (cachedWidth != width) {
    int32_t lo = width / 2;
    cached = EllipseRegion({-lo, -lo, width - lo, width - lo});
    cachedWidth = width;
  }
  return cached;
}

Box Grow(const Box& b, int32_t lo, int32_t hi) {
  return {b.left - lo, b.top - lo, b.right + hi, b.bottom + hi};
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
        for (int32_t x = s.left; x < s.right; ++x) out.push_back({x, y});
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

Region ShapeRegion(const ShapeParams& s, const Box& box, int32_t cornerGrow) {
  switch (s.kind) {
    case ShapeKind::Rectangle: return Region::FromBox(box);
    case ShapeKind::RoundRect:
      return RoundRectRegion(box, std::max(0, s.cornerWidth + cornerGrow),
                             std::max(0, s.cornerHeight + cornerGrow));
    default: return EllipseRegion(box);
  }
}

// The pixels of a shape's outline for a pen that is not null, and what lies inside it.
Region Outline(const ShapeParams& s, PenShape pen, Region& inside) {
  int32_t w = std::max<int32_t>(1, pen.width);
  if (w == 1) {
    Region shape = ShapeRegion(s, s.box, 0);
    Region ring = shape.Boundary();
    inside = Region::Combine(shape, ring, RegionOp::Diff);
    return ring;
  }
  // A wide pen is centred on the outline, unless it is to stay inside the frame.
  bool inFrame = pen.style == PS_INSIDEFRAME;
  Box box = inFrame ? s.box : Grow(s.box, w / 2, w - 1 - w / 2);
  Region outer = ShapeRegion(s, box, inFrame ? 0 : w - 1);
  inside = ShapeRegion(s, Shrink(box, w), inFrame ? -2 * w : -w - 1);
  return Region::Combine(outer, inside, RegionOp::Diff);
}

}  // namespace

std::vector<Pt> LinePixels(Pt a, Pt b) {
  std::vector<Pt> out;
  int64_t dx = std::llabs(int64_t{b.x} - a.x);
  int64_t dy = std::llabs(int64_t{b.y} - a.y);
  int32_t sx = b.x >= a.x ? 1 : -1;
  int32_t sy = b.y >= a.y ? 1 : -1;
  int64_t steps = std::max(dx, dy);
  out.reserve(static_cast<size_t>(steps));
  // Bresenham along the major axis; the minor one steps when the error passes half a pixel.
  bool xMajor = dx >= dy;
  int64_t major = xMajor ? dx : dy;
  int64_t minor = xMajor ? dy : dx;
  int64_t pos[2] = {a.x, a.y};
  int64_t stepMajor = xMajor ? sx : sy;
  int64_t stepMinor = xMajor ? sy : sx;
  int64_t& along = pos[xMajor ? 0 : 1];
  int64_t& across = pos[xMajor ? 1 : 0];
  int64_t err = 2 * minor - major;
  for (int64_t i = 0; i < steps; ++i) {
    out.push_back({static_cast<int32_t>(pos[0]), static_cast<int32_t>(pos[1])});
    if (err > 0) {
      across += stepMinor;
      err -= 2 * major;
    }
    err += 2 * minor;
    along += stepMajor;
  }
  return out;
}

Region EllipseRegion(const Box& box) {
  // In doubled coordinates about the centre the semi-axes are the width and the height, and a
  // pixel is inside when its centre is: symmetric in both axes by construction.
  int64_t w = int64_t{box.right} - box.left;
  int64_t h = int64_t{box.bottom} - box.top;
  if (w <= 0 || h <= 0) return {};
  RegionBuilder rows;
  int64_t sumX = int64_t{box.left} + box.right;
  int64_t sumY = int64_t{box.top} + box.bottom;
  for (int64_t y = box.top; y < box.bottom; ++y) {
    int64_t dy = 2 * y + 1 - sumY;
    double limit = static_cast<double>(w) * static_cast<double>(w) *
                   (1.0 - static_cast<double>(dy * dy) / static_cast<double>(h * h));
    if (limit < 0) continue;
    // Widest odd-or-even offset |ex| with ex = 2x + 1 - sumX and ex * ex <= limit.
    int64_t half = static_cast<int64_t>(std::floor(std::sqrt(limit)));
    int64_t parity = (w & 1) ? 0 : 1;  // ex has the parity of w + 1
    if ((half & 1) != parity) --half;
    if (half < 0) continue;
    int64_t left = (sumX - half - 1) / 2;  // exact: the parity was matched above
    int64_t right = left + half + 1;
    rows.Add(static_cast<int32_t>(y), static_cast<int32_t>(left), static_cast<int32_t>(right));
  }
  return rows.Build();
}

Region RoundRectRegion(const Box& box, int32_t cornerWidth, int32_t cornerHeight) {
  int32_t w = box.right - box.left;
  int32_t h = box.bottom - box.top;
  if (w <= 0 || h <= 0) return {};
  int32_t cw = std::clamp(cornerWidth, 0, w);
  int32_t ch = std::clamp(cornerHeight, 0, h);
  if (cw < 2 || ch < 2) return Region::FromBox(box);
  Region corner = EllipseRegion({0, 0, cw, ch});
  RegionBuilder rows;
  int32_t half = ch / 2;
  for (int32_t y = box.top; y < box.bottom; ++y) {
    int32_t ey = -1;
    if (y - box.top < half)
      ey = y - box.top;
    else if (box.bottom - y <= half)
      ey = ch - (box.bottom - y);
    if (ey < 0) {
      rows.Add(y, box.left, box.right);
      continue;
    }
    for (const Band& band : corner.Bands()) {
      if (ey < band.top || ey >= band.bottom) continue;
      const Span& s = band.spans.front();
      rows.Add(y, box.left + s.left, box.right - (cw - s.right));
    }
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
    // Only the rows of the tip that reach into the limit, found by search: a tip can be tall.
    const auto& bands = PenTip(pen_.width).Bands();
    int64_t from = int64_t{limit_.top} - p.y;
    int64_t to = int64_t{limit_.bottom} - p.y;
    auto it = std::upper_bound(bands.begin(), bands.end(), from,
                               [](int64_t y, const Band& b) { return y < b.bottom; });
    for (; it != bands.end() && it->top < to; ++it) {
      int64_t y0 = std::max<int64_t>(it->top, from);
      int64_t y1 = std::min<int64_t>(it->bottom, to);
      for (int64_t y = y0; y < y1; ++y) {
        for (const Span& s : it->spans) {
          on_.Add(static_cast<int32_t>(p.y + y), std::max(p.x + s.left, limit_.left),
                  std::min(p.x + s.right, limit_.right));
        }
      }
    }
    return;
  }
  bool on = !IsStyled(pen_) || PatternOn(pen_.style, step_);
  ++step_;
  (on ? on_ : gaps_).Add(p.y, p.x, p.x + 1);
}

void LineStroker::Segment(Pt a, Pt b) {
  for (Pt p : LinePixels(a, b)) Put(p);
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
    out.fill = part(ShapeRegion(s, box, 0));
    return out;
  }
  Region ring = Outline(s, pen, out.fill);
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
  Region arc = Filter(Outline(s, pen, inside), limit,
                      [&](int32_t x, int32_t y) { return sector.Holds(geometry.Angle(x, y)); });
  if (IsStyled(pen)) return StyleByAngle(arc, geometry, sector, pen.style);
  return {arc, {}};
}

}  // namespace win16::gdi
