// The geometry the rasterisers share: shapes row by row, the angles of arcs and pies, the dash
// patterns, the pen's walk along segments and the scan of polygons. The per-pixel reference
// (rasterize.cpp) collects what these give into regions, the fast path (spanraster.cpp) into
// span sets; both get the same pixels from the same code.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

#include "gdi/region.h"
#include "win16/draw.h"

namespace win16::gdi {

struct Pt {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Pt&) const = default;
};

// Where results can matter: what falls outside is not worked out at all. Callers pass the
// bounds of their clip, so that huge shapes and wide pens cost what is visible.
constexpr Box kEverywhere{INT32_MIN / 4, INT32_MIN / 4, INT32_MAX / 4, INT32_MAX / 4};

// Rows and pixels the rasterisers have worked through so far: what tests bound to show that a
// drawing call costs what it shows, not what its coordinates span.
uint64_t RasterWork();
void CountRasterWork(uint64_t n);

// The pixels of a one-pixel line from a up to, but not including, b: Bresenham along the
// major axis, the minor one stepping when the error passes half a pixel. Any step's pixel is
// found directly, so a line is walked only where it can be seen.
class LineWalk {
 public:
  LineWalk(Pt a, Pt b);
  int64_t Steps() const { return major_; }
  // Whether every step lies on one row or one column.
  bool AxisAligned() const { return minor_ == 0; }
  // The steps [first, last) whose pixels lie in the box grown by reach; empty when none.
  std::pair<int64_t, int64_t> Within(const Box& box, int64_t reach) const;
  // Calls visit(Pt) for the steps [first, last) in order.
  template <class Visit>
  void Walk(int64_t first, int64_t last, Visit visit) const;

 private:
  int64_t MinorSteps(int64_t i) const;
  // The first step after which k minor steps have been taken; Steps() when never.
  int64_t FirstWithMinorSteps(int64_t k) const;
  std::pair<int64_t, int64_t> Within(int64_t alongLo, int64_t alongHi, int64_t acrossLo,
                                     int64_t acrossHi) const;
  bool xMajor_ = true;
  int64_t major_ = 0;
  int64_t minor_ = 0;
  int64_t along_ = 0;
  int64_t across_ = 0;
  int64_t stepAlong_ = 1;
  int64_t stepAcross_ = 1;
};

// A pen as the rasterisers see it: width in device pixels (at least 1).
struct PenShape {
  int style = 0;  // PS_...
  int32_t width = 1;
};

// Whether a pen style draws gaps: styled pens wider than one pixel are drawn solid.
bool IsStyled(PenShape pen);

enum class ShapeKind { Rectangle, RoundRect, Ellipse, Chord, Pie };

struct ShapeParams {
  ShapeKind kind = ShapeKind::Rectangle;
  Box box;                  // normalised, right and bottom exclusive
  int32_t cornerWidth = 0;  // round rectangles
  int32_t cornerHeight = 0;
  Pt start;  // chords and pies: the radial points, counter-clockwise from start to end
  Pt end;
  Box limit = kEverywhere;
};

template <class Visit>
void LineWalk::Walk(int64_t first, int64_t last, Visit visit) const {
  if (first >= last) return;
  int64_t k = MinorSteps(first);
  int64_t along = along_ + stepAlong_ * first;
  int64_t across = across_ + stepAcross_ * k;
  // The error of step i: 2 minor (i + 1) - major - 2 major k, small whatever i is.
  using Wide = __int128;
  auto err = static_cast<int64_t>(Wide{2} * minor_ * (first + 1) - major_ - Wide{2} * major_ * k);
  CountRasterWork(static_cast<uint64_t>(last - first));
  for (int64_t i = first; i < last; ++i) {
    visit(xMajor_ ? Pt{static_cast<int32_t>(along), static_cast<int32_t>(across)}
                  : Pt{static_cast<int32_t>(across), static_cast<int32_t>(along)});
    if (err > 0) {
      across += stepAcross_;
      err -= 2 * major_;
    }
    err += 2 * minor_;
    along += stepAlong_;
  }
}

// Dash patterns of the display driver, on and off runs in pixels, starting with "on".
std::span<const uint8_t> DashPattern(int style);
// Whether the pixel at this step of the pattern is a dash.
bool PatternOn(int style, uint32_t step);

Box Grow(const Box& b, int32_t lo, int32_t hi);
inline Box Shrink(const Box& b, int32_t by) { return Grow(b, -by, -by); }
// The box moved by (dx, dy), its sides kept within kEverywhere; and the common part of two.
Box MovedBox(const Box& b, int64_t dx, int64_t dy);
Box Intersection(const Box& a, const Box& b);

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
  bool Row(int64_t y, int64_t& left, int64_t& right) const;

 private:
  int64_t w_, h_, sumX_, sumY_;
};

// The rows of a filled shape: a rectangle, a round rectangle (its corners the quarters of the
// corner ellipse, clamped to the box) or an ellipse; one span a row.
class ShapeRows {
 public:
  ShapeRows(ShapeKind kind, const Box& box, int64_t cornerWidth, int64_t cornerHeight);
  const Box& Bounds() const { return box_; }
  bool Row(int64_t y, int64_t& left, int64_t& right) const;

 private:
  Box box_;
  bool round_ = false;  // a round rectangle with corners
  bool ellipse_ = false;
  int64_t cw_ = 0;
  int64_t ch_ = 0;
  EllipseRows corner_;
};

// The shape of a ShapeParams with its corners grown (a wide pen's outline) or shrunk.
ShapeRows RowsOf(const ShapeParams& s, const Box& box, int64_t cornerGrow);

// The outline of a shape for a pen that is not null: for a thin pen, the shape's own boundary
// (pixels with a 4-neighbour outside); for a wide one, the rows between an outer and an inner
// shape, centred on the outline or kept inside the frame.
struct OutlinePlan {
  bool thin = true;
  ShapeRows outer;
  ShapeRows inner;
};
OutlinePlan PlanOutline(const ShapeParams& s, PenShape pen);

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
  Pt OnEllipse(Pt p) const;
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
Sector MakeSector(const Ellipse& e, Pt start, Pt end);

// What chords and pies need of their ellipse: the sector, the ends of the arc on the ellipse
// and which pixels belong to the part.
struct PartGeometry {
  explicit PartGeometry(const ShapeParams& s);
  bool partial = false;
  bool pie = false;
  Ellipse ellipse;
  Sector sector;
  Pt from;
  Pt to;
  Pt Centre() const {
    return {static_cast<int32_t>(std::lround(ellipse.cx)),
            static_cast<int32_t>(std::lround(ellipse.cy))};
  }
  // Pies keep their sector and centre; chords what lies on the arc's side of the line
  // between the arc's ends.
  bool InPart(int32_t x, int32_t y) const;
  bool OnArc(int32_t x, int32_t y) const { return sector.Holds(ellipse.Angle(x, y)); }
};

// A thin styled outline of a whole curve lays its dashes from its start, along all of it, as
// long as it fits the 16-bit coordinates; a larger one (only a mapping that scales up makes
// it) from where it enters the limit, as arcs do.
bool DashesAlongWholeCurve(const ShapeParams& s, PenShape pen, bool partial);

// The corners of a styled rectangle's outline, drawn as four segments (and a last pixel for a
// rectangle one pixel wide or high).
struct RectangleSegments {
  explicit RectangleSegments(const Box& f)
      : corners{{{f.left, f.top},
                 {f.right - 1, f.top},
                 {f.right - 1, f.bottom - 1},
                 {f.left, f.bottom - 1}}},
        closing(f.right - f.left == 1 || f.bottom - f.top == 1) {}
  std::array<Pt, 4> corners;
  bool closing;
};

// Walks the segments of one drawing call with a pen, putting what it paints into two sinks
// (each with Add(y, left, right)): the dashes and, for a styled pen, the gaps. The dash
// pattern runs on across segments and counts every pixel, seen or not; only the pixels the
// pen can carry into the limit are walked.
template <class Sink>
class PenWalker {
 public:
  PenWalker(PenShape pen, const Box& limit, Sink& on, Sink& gaps)
      : pen_(pen), limit_(limit), on_(on), gaps_(gaps), styled_(IsStyled(pen)) {}
  void Segment(Pt a, Pt b) {
    if (pen_.style == PS_NULL) return;
    const LineWalk line(a, b);
    // Nothing shows in an empty limit (a pen wider than the device would otherwise reach it
    // from every step): the steps are only counted.
    const auto [first, last] =
        LimitEmpty() ? std::pair<int64_t, int64_t>{0, 0} : line.Within(limit_, pen_.width);
    step_ += static_cast<uint32_t>(first);
    const auto put = [this](Pt p) { Put(p); };
    BeginRun(a, b);
    // The steps [from, to); a wide tip moving along a row or a column paints each row once.
    const auto walk = [&](int64_t from, int64_t to) {
      if (!run_.on || !line.AxisAligned() || to - from < 2) {
        line.Walk(from, to, put);
        return;
      }
      Pt p, q;
      line.Walk(from, from + 1, [&p](Pt at) { p = at; });
      line.Walk(to - 1, to, [&q](Pt at) { q = at; });
      RunAlong(p, q);
    };
    if (!FarWider(last - first)) {
      walk(first, last);
    } else {
      // A pen far wider than the limit: the steps whose tip cannot reach the limit are left
      // out, and those whose tip holds all of it paint it whole once.
      const auto [from, to] = Steps(a, b, line.Steps(), first, last, Reach::Touches);
      const auto [coverFrom, coverTo] = Steps(a, b, line.Steps(), from, to, Reach::Holds);
      walk(from, coverFrom);
      if (coverFrom < coverTo) {
        CountRasterWork(static_cast<uint64_t>(int64_t{limit_.bottom} - limit_.top));
        for (int32_t y = limit_.top; y < limit_.bottom; ++y) on_.Add(y, limit_.left, limit_.right);
      }
      walk(std::max(coverFrom, coverTo), to);
    }
    EndRun();
    step_ += static_cast<uint32_t>(line.Steps() - last);
    // A wide pen has round ends at both points.
    if (pen_.width > 1) Put(b);
  }
  // Paints one more pixel, as the end of a polyline closed by hand.
  void Pixel(Pt p) { Put(p); }

 private:
  bool LimitEmpty() const { return limit_.right <= limit_.left || limit_.bottom <= limit_.top; }

  void Put(Pt p) {
    if (pen_.style == PS_NULL) return;
    const int64_t reach = pen_.width;
    const bool seen = !LimitEmpty() && p.x + reach >= limit_.left && p.x - reach < limit_.right &&
                      p.y + reach >= limit_.top && p.y - reach < limit_.bottom;
    if (!seen) {
      ++step_;
      return;
    }
    if (run_.on) {
      RunTip(p);
      return;
    }
    if (pen_.width > 1) {
      // A round tip about the pixel, only its rows that reach into the limit.
      const int32_t lo = pen_.width / 2;
      const EllipseRows tip({-lo, -lo, pen_.width - lo, pen_.width - lo});
      const int64_t from = std::max<int64_t>(-lo, int64_t{limit_.top} - p.y);
      const int64_t to = std::min<int64_t>(pen_.width - lo, int64_t{limit_.bottom} - p.y);
      CountRasterWork(static_cast<uint64_t>(std::max<int64_t>(0, to - from)));
      for (int64_t y = from; y < to; ++y) {
        int64_t left = 0, right = 0;
        if (!tip.Row(y, left, right)) continue;
        on_.Add(static_cast<int32_t>(p.y + y),
                static_cast<int32_t>(std::max<int64_t>(p.x + left, limit_.left)),
                static_cast<int32_t>(std::min<int64_t>(p.x + right, limit_.right)));
      }
      return;
    }
    const bool on = !styled_ || PatternOn(pen_.style, step_);
    ++step_;
    (on ? on_ : gaps_).Add(p.y, p.x, p.x + 1);
  }

  // A wide pen along one walk: the tips of its steps overlap, so that in each row of the limit
  // what they paint is one run from the leftmost tip's left edge to the rightmost's right
  // edge. The rows a tip fills across the limit are counted as one range and only the rows
  // where its edge crosses the limit are looked at one by one; each row is given out once, at
  // the end of the walk. A tip's rows widen towards its middle row, so the rows that reach the
  // limit, and those that fill it, are one range about the middle, found by search.
  struct Run {
    bool on = false;
    int64_t top = 0;
    std::vector<int32_t> fills;  // rows filled across the limit, as a difference
    std::vector<int32_t> left, right;
  };

  void BeginRun(Pt a, Pt b) {
    constexpr int32_t kWideTip = 16;  // narrower tips are put row by row
    constexpr int64_t kMostRows = int64_t{1} << 22;
    if (pen_.width < kWideTip) return;
    const int64_t top = std::max<int64_t>(limit_.top, int64_t{std::min(a.y, b.y)} - pen_.width);
    const int64_t bottom =
        std::min<int64_t>(limit_.bottom, int64_t{std::max(a.y, b.y)} + pen_.width);
    if (bottom <= top || bottom - top > kMostRows || limit_.right <= limit_.left) return;
    const auto rows = static_cast<size_t>(bottom - top);
    run_.on = true;
    run_.top = top;
    run_.fills.assign(rows + 1, 0);
    run_.left.assign(rows, limit_.right);
    run_.right.assign(rows, limit_.left);
  }

  void EndRun() {
    if (!run_.on) return;
    run_.on = false;
    CountRasterWork(run_.left.size());
    int32_t filled = 0;
    for (size_t i = 0; i < run_.left.size(); ++i) {
      filled += run_.fills[i];
      const auto y = static_cast<int32_t>(run_.top + static_cast<int64_t>(i));
      if (filled > 0)
        on_.Add(y, limit_.left, limit_.right);
      else
        on_.Add(y, run_.left[i], run_.right[i]);
    }
  }

  void RunTip(Pt p) {
    const int32_t lo = pen_.width / 2;
    const EllipseRows tip({-lo, -lo, pen_.width - lo, pen_.width - lo});
    const TipRows rows(tip, lo, pen_.width, tipRows_);
    // Tip rows y and sum - 1 - y are alike; row 0 is a middle one.
    const int64_t sum = pen_.width - 2 * int64_t{lo};
    const int64_t from = std::max<int64_t>({-lo, run_.top - p.y, int64_t{limit_.top} - p.y});
    const int64_t to =
        std::min<int64_t>({pen_.width - lo, run_.top + static_cast<int64_t>(run_.left.size()) - p.y,
                           int64_t{limit_.bottom} - p.y});
    if (from >= to) return;
    auto edge = [&](int64_t first, int64_t last) {
      CountRasterWork(static_cast<uint64_t>(std::max<int64_t>(0, last - first)));
      for (int64_t y = first; y < last; ++y) {
        int64_t left = 0, right = 0;
        if (!rows.Row(y, left, right)) continue;
        const auto i = static_cast<size_t>(p.y + y - run_.top);
        run_.left[i] = static_cast<int32_t>(
            std::min<int64_t>(run_.left[i], std::max<int64_t>(p.x + left, limit_.left)));
        run_.right[i] = static_cast<int32_t>(
            std::max<int64_t>(run_.right[i], std::min<int64_t>(p.x + right, limit_.right)));
      }
    };
    // Few rows are looked at one by one; many through the search.
    constexpr int64_t kFewRows = 32;
    if (to - from <= kFewRows) {
      edge(from, to);
      return;
    }
    uint64_t looks = 0;
    auto reaches = [&](int64_t y) {
      ++looks;
      int64_t left = 0, right = 0;
      return tip.Row(y, left, right) && p.x + right > limit_.left && p.x + left < limit_.right;
    };
    auto fills = [&](int64_t y) {
      ++looks;
      int64_t left = 0, right = 0;
      return tip.Row(y, left, right) && p.x + left <= limit_.left && p.x + right >= limit_.right;
    };
    // The last row from the middle down for which the test holds; -1 when none does.
    auto lastOf = [&](auto test) {
      if (!test(0)) return int64_t{-1};
      int64_t good = 0, bad = pen_.width - lo;
      while (bad - good > 1) {
        const int64_t m = good + (bad - good) / 2;
        (test(m) ? good : bad) = m;
      }
      return good;
    };
    const int64_t reachEnd = lastOf(reaches);
    const int64_t fillEnd = reachEnd < 0 ? -1 : lastOf(fills);
    CountRasterWork(looks);
    if (reachEnd < 0) return;
    const int64_t reachFrom = std::max(from, sum - 1 - reachEnd);
    const int64_t reachTo = std::min(to, reachEnd + 1);
    int64_t fillFrom = reachTo, fillTo = reachTo;
    if (fillEnd >= 0) {
      fillFrom = std::clamp(sum - 1 - fillEnd, reachFrom, reachTo);
      fillTo = std::clamp(fillEnd + 1, fillFrom, reachTo);
    }
    if (fillFrom < fillTo) {
      ++run_.fills[static_cast<size_t>(p.y + fillFrom - run_.top)];
      --run_.fills[static_cast<size_t>(p.y + fillTo - run_.top)];
    }
    edge(reachFrom, fillFrom);
    edge(fillTo, reachTo);
  }

  // The rows of the pen's tip, alike at every step: those of a tip of at most kCachedRows rows
  // are kept for the walk as they are first worked out.
  class TipRows {
   public:
    TipRows(const EllipseRows& tip, int32_t lo, int32_t width,
            std::vector<std::pair<int32_t, int32_t>>& cache)
        : tip_(tip), lo_(lo), cache_(width <= kCachedRows ? &cache : nullptr) {
      if (cache_ && cache_->empty()) cache_->assign(static_cast<size_t>(width), {kUnknown, 0});
    }
    bool Row(int64_t y, int64_t& left, int64_t& right) const {
      if (!cache_) return tip_.Row(y, left, right);
      std::pair<int32_t, int32_t>& slot = (*cache_)[static_cast<size_t>(y + lo_)];
      if (slot.first == kUnknown) {
        if (tip_.Row(y, left, right))
          slot = {static_cast<int32_t>(left), static_cast<int32_t>(right)};
        else
          slot = {0, 0};
      }
      left = slot.first;
      right = slot.second;
      return slot.first < slot.second;
    }

   private:
    static constexpr int32_t kCachedRows = 1 << 16;
    static constexpr int32_t kUnknown = INT32_MIN;
    const EllipseRows& tip_;
    int32_t lo_;
    std::vector<std::pair<int32_t, int32_t>>* cache_;
  };

  // The tips of the steps from p to q, which lie on one row or one column, as RunTip puts them
  // one by one: in a row the tips of a row of steps span from the first one's left edge to the
  // last one's right edge, and those of a column of steps nest.
  void RunAlong(Pt p, Pt q) {
    const int32_t lo = pen_.width / 2;
    const EllipseRows tip({-lo, -lo, pen_.width - lo, pen_.width - lo});
    const TipRows rows(tip, lo, pen_.width, tipRows_);
    const int64_t x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x);
    const int64_t y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
    const int64_t from = std::max<int64_t>({y0 - lo, run_.top, limit_.top});
    const int64_t to =
        std::min<int64_t>({y1 + pen_.width - lo, run_.top + static_cast<int64_t>(run_.left.size()),
                           int64_t{limit_.bottom}});
    CountRasterWork(static_cast<uint64_t>(std::max<int64_t>(0, to - from)));
    for (int64_t y = from; y < to; ++y) {
      // The tip rows that fall on row y, over the steps.
      const int64_t dyLo = std::max<int64_t>(y - y1, -lo);
      const int64_t dyHi = std::min<int64_t>(y - y0, pen_.width - lo - 1);
      if (dyLo > dyHi) continue;
      // The widest of them is the one nearest the tip's middle row, 0.
      int64_t left = 0, right = 0;
      if (!rows.Row(std::clamp<int64_t>(0, dyLo, dyHi), left, right)) continue;
      const int64_t a = std::max<int64_t>(x0 + left, limit_.left);
      const int64_t b = std::min<int64_t>(x1 + right, limit_.right);
      if (a >= b) continue;
      const auto i = static_cast<size_t>(y - run_.top);
      run_.left[i] = static_cast<int32_t>(std::min<int64_t>(run_.left[i], a));
      run_.right[i] = static_cast<int32_t>(std::max<int64_t>(run_.right[i], b));
    }
  }

  enum class Reach { Touches, Holds };

  bool FarWider(int64_t steps) const {
    constexpr int64_t kWide = 16;  // narrower pens, and short walks, are walked step by step
    const int64_t rows = int64_t{limit_.bottom} - limit_.top;
    const int64_t columns = int64_t{limit_.right} - limit_.left;
    return pen_.width >= kWide && steps >= kWide && rows > 0 && columns > 0 && rows <= pen_.width &&
           columns <= pen_.width;
  }

  // The steps of [first, last) of the line from a to b (`steps` long) at which the pen's round
  // tip surely holds the whole limit (Holds), or may reach it at all (Touches: the others
  // surely do not). The tip holds the pixels whose centres lie within half its width of its
  // centre, give or take a pixel, and a step's pixel lies within half a pixel of the ideal
  // line: the ideal line's distances, with a margin, decide. Both distances are convex along
  // the line, so each answer is one run of steps, found by search.
  std::pair<int64_t, int64_t> Steps(Pt a, Pt b, int64_t steps, int64_t first, int64_t last,
                                    Reach reach) const {
    if (first >= last) return {first, first};
    constexpr double kMargin = 4.0;
    const double half = pen_.width / 2.0;
    const double bound = reach == Reach::Holds ? half - kMargin : half + kMargin;
    const double shift = (pen_.width - 2.0 * (pen_.width / 2)) / 2.0;
    const double l = limit_.left + 0.5, r = limit_.right - 0.5;
    const double t = limit_.top + 0.5, btm = limit_.bottom - 0.5;
    const double dx = static_cast<double>(int64_t{b.x} - a.x) / static_cast<double>(steps);
    const double dy = static_cast<double>(int64_t{b.y} - a.y) / static_cast<double>(steps);
    // The distance from the tip's centre at step i to the farthest corner of the limit
    // (Holds) or to the limit (Touches).
    auto distance = [&](int64_t i) {
      const double cx = a.x + shift + dx * static_cast<double>(i);
      const double cy = a.y + shift + dy * static_cast<double>(i);
      if (reach == Reach::Holds) {
        const double fx = std::max(std::fabs(cx - l), std::fabs(cx - r));
        const double fy = std::max(std::fabs(cy - t), std::fabs(cy - btm));
        return std::sqrt(fx * fx + fy * fy);
      }
      const double nx = std::max({l - cx, 0.0, cx - r});
      const double ny = std::max({t - cy, 0.0, cy - btm});
      return std::sqrt(nx * nx + ny * ny);
    };
    auto within = [&](int64_t i) { return distance(i) <= bound; };
    int64_t lo = first, hi = last - 1;
    while (hi - lo > 2) {
      const int64_t m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
      if (distance(m1) < distance(m2))
        hi = m2;
      else
        lo = m1;
    }
    int64_t nearest = lo;
    for (int64_t i = lo + 1; i <= hi; ++i) {
      if (distance(i) < distance(nearest)) nearest = i;
    }
    if (!within(nearest)) return {first, first};
    int64_t from = first, to = nearest;
    while (from < to) {
      const int64_t m = from + (to - from) / 2;
      if (within(m))
        to = m;
      else
        from = m + 1;
    }
    const int64_t begin = to;
    from = nearest;
    to = last - 1;
    while (from < to) {
      const int64_t m = from + (to - from + 1) / 2;
      if (within(m))
        from = m;
      else
        to = m - 1;
    }
    return {begin, from + 1};
  }

  PenShape pen_;
  Box limit_;
  Sink& on_;
  Sink& gaps_;
  bool styled_;
  uint32_t step_ = 0;
  Run run_;
  std::vector<std::pair<int32_t, int32_t>> tipRows_;
};

// Walks the outlines of polygons (closed implicitly), counts[i] points each, with a pen.
template <class Walker>
void WalkPolygons(std::span<const Pt> points, std::span<const int32_t> counts, Walker& lines) {
  size_t at = 0;
  for (int32_t n : counts) {
    for (int32_t i = 0; i < n; ++i) {
      lines.Segment(points[at + static_cast<size_t>(i)],
                    points[at + static_cast<size_t>((i + 1) % n)]);
    }
    at += static_cast<size_t>(n);
  }
}

// Scans polygons (closed implicitly, in ALTERNATE or WINDING mode) row by row within limit
// into a sink. A pixel is inside when its top-left corner is. The vectors are working room.
struct PolygonEdge {
  int64_t x0, y0, x1, y1;
  int dir;
};
template <class Sink>
void ScanPolygon(std::span<const Pt> points, std::span<const int32_t> counts, int mode,
                 const Box& limit, Sink& sink, std::vector<PolygonEdge>& edges,
                 std::vector<const PolygonEdge*>& active,
                 std::vector<std::pair<int64_t, int>>& cross) {
  edges.clear();
  active.clear();
  size_t at = 0;
  for (int32_t count : counts) {
    if (count < 0 || at + static_cast<size_t>(count) > points.size()) break;
    for (int32_t i = 0; i < count; ++i) {
      Pt a = points[at + static_cast<size_t>(i)];
      Pt b = points[at + static_cast<size_t>((i + 1) % count)];
      if (a.y == b.y) continue;
      if (a.y < b.y) {
        edges.push_back({a.x, a.y, b.x, b.y, 1});
      } else {
        edges.push_back({b.x, b.y, a.x, a.y, -1});
      }
    }
    at += static_cast<size_t>(count);
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(),
            [](const PolygonEdge& a, const PolygonEdge& b) { return a.y0 < b.y0; });
  int64_t bottom = edges[0].y1;
  for (const PolygonEdge& e : edges) bottom = std::max(bottom, e.y1);
  const int64_t top = std::max<int64_t>(edges[0].y0, limit.top);
  bottom = std::min<int64_t>(bottom, limit.bottom);
  size_t next = 0;
  for (int64_t y = top; y < bottom; ++y) {
    CountRasterWork(1);
    while (next < edges.size() && edges[next].y0 <= y) active.push_back(&edges[next++]);
    std::erase_if(active, [y](const PolygonEdge* e) { return e->y1 <= y; });
    cross.clear();
    for (const PolygonEdge* e : active) {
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
        sink.Add(static_cast<int32_t>(y), static_cast<int32_t>(left), static_cast<int32_t>(right));
      }
    }
  }
}

}  // namespace win16::gdi
