/*
 * Finds by formula which pixels lines, ellipses and round shapes cover, so that callers can start
 * at the visible part instead of walking up to it. LineWalk turns a clip box into a range of steps
 * by inverting its own step formula. ShapeRows gives one span a row and leaves curved rows to
 * EllipseRows; PlanOutline pairs two such shapes for a wide pen, and PartGeometry cuts chords and
 * pies out of the full ellipse. Spans and ranges exclude their right or last end, and y grows
 * downwards. The work counter is the only changing state, shared by the process without a lock.
 */
#include "gdi/geometry.h"

#include <cstdlib>

namespace win16::gdi {

namespace {

using Wide = __int128;

// Counted for the process, as the current machine is the process's.
uint64_t work = 0;

}  // namespace

uint64_t RasterWork() { return work; }
void CountRasterWork(uint64_t n) { work += n; }

// Differences are taken in 64 bits because two 32-bit coordinates can lie further apart than 32
// bits hold. From (0,0) to (5,2) x is the major axis with 5 steps and 2 minor ones; a diagonal
// also counts as x-major.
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

// Needs major_ above zero. With major 5 and minor 2, steps 0 to 4 have taken 0, 0, 1, 1 and 2
// minor steps. An exact half does not step yet: major 2 and minor 1 still give 0 at step 1.
int64_t LineWalk::MinorSteps(int64_t i) const {
  // The error starts at 2 minor - major and the minor axis steps while it is positive.
  return static_cast<int64_t>((Wide{2} * minor_ * i + major_ - 1) / (Wide{2} * major_));
}

int64_t LineWalk::FirstWithMinorSteps(int64_t k) const {
  if (k <= 0) return 0;
  // More than minor_ steps are never taken, so the answer is the end of the line; testing for zero
  // here also guards the division below.
  if (minor_ == 0 || k > minor_) return major_;
  // The least i with 2 minor i + major - 1 >= 2 major k.
  const Wide need = Wide{2} * major_ * k - major_ + 1;
  // Adding the divisor less one rounds up. With major 5, minor 2 and k = 1, need is 6 and (6 + 3)
  // / 4 gives step 2.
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
    // Walking backwards swaps the ends, and the + 1 moves the excluded end across: from 10 into
    // [3, 8) the steps are 3 to 7, giving pixels 7 down to 3.
    first = std::max(first, along_ - alongHi + 1);
    last = std::min(last, along_ - alongLo + 1);
  }
  const int64_t kLo = stepAcross_ > 0 ? acrossLo - across_ : across_ - acrossHi + 1;
  const int64_t kHi = stepAcross_ > 0 ? acrossHi - across_ : across_ - acrossLo + 1;
  // The minor count never falls along the line, so the steps in range are one run: from the first
  // that reaches kLo up to the first that reaches kHi.
  first = std::max(first, FirstWithMinorSteps(kLo));
  last = std::min(last, FirstWithMinorSteps(kHi));
  // An empty range must be {0, 0}: PenWalker adds the steps before first and after last to its
  // dash position, which then counts the whole line.
  if (first >= last) return {0, 0};
  return {first, last};
}

std::pair<int64_t, int64_t> LineWalk::Within(const Box& box, int64_t reach) const {
  const int64_t left = int64_t{box.left} - reach, right = int64_t{box.right} + reach;
  const int64_t top = int64_t{box.top} - reach, bottom = int64_t{box.bottom} + reach;
  return xMajor_ ? Within(left, right, top, bottom) : Within(top, bottom, left, right);
}

// The arrays are static, so the returned span stays valid. Styles without gaps get an empty span,
// which PatternOn and IsStyled take as solid.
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
  // Runs are taken off until the position falls inside one, and even runs are dashes. For
  // PS_DASHDOT, step 40 is position 16 of 24; less 9 and 6 that leaves 1, inside the second dash.
  uint32_t pos = step % period;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pos < pattern[i]) return i % 2 == 0;
    pos -= pattern[i];
  }
  return true;
}

bool IsStyled(PenShape pen) { return pen.width <= 1 && !DashPattern(pen.style).empty(); }

// Sides saturate instead of wrapping. Negative amounts can turn a small box inside out, which
// ShapeRows treats as empty.
Box Grow(const Box& b, int32_t lo, int32_t hi) {
  auto at = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  };
  return {at(int64_t{b.left} - lo), at(int64_t{b.top} - lo), at(int64_t{b.right} + hi),
          at(int64_t{b.bottom} + hi)};
}

Box MovedBox(const Box& b, int64_t dx, int64_t dy) {
  auto at = [](int64_t v, int32_t lo, int32_t hi) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi));
  };
  const Box& e = kEverywhere;
  return {at(b.left + dx, e.left, e.right), at(b.top + dy, e.top, e.bottom),
          at(b.right + dx, e.left, e.right), at(b.bottom + dy, e.top, e.bottom)};
}

// Boxes that do not meet give a right side left of the left one, or a bottom above the top, so the
// result must be tested for emptiness before use.
Box Intersection(const Box& a, const Box& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// Solves the ellipse equation for the row's middle. In a 4 x 4 box at the origin, row 0 has dy =
// -3 and limit 16 - 9 = 7, so half is 2, lowered to 1 for parity, and the span is [1, 3).
bool EllipseRows::Row(int64_t y, int64_t& left, int64_t& right) const {
  if (w_ <= 0 || h_ <= 0) return false;
  const int64_t dy = 2 * y + 1 - sumY_;
  const double limit = static_cast<double>(w_) * static_cast<double>(w_) *
                       (1.0 - static_cast<double>(dy * dy) / static_cast<double>(h_ * h_));
  if (limit < 0) return false;
  // Widest odd-or-even offset |ex| with ex = 2x + 1 - sumX and ex * ex <= limit.
  auto half = static_cast<int64_t>(std::floor(std::sqrt(limit)));
  const int64_t parity = (w_ & 1) ? 0 : 1;  // ex has the parity of w + 1
  if ((half & 1) != parity) --half;
  // The ellipse crosses this row between two pixel centres, so it holds no pixel.
  if (half < 0) return false;
  left = (sumX_ - half - 1) / 2;  // exact: the parity was matched above
  right = left + half + 1;
  return true;
}

ShapeRows::ShapeRows(ShapeKind kind, const Box& box, int64_t cornerWidth, int64_t cornerHeight)
    : box_(box), corner_(Box{}) {
  const int64_t w = int64_t{box.right} - box.left;
  const int64_t h = int64_t{box.bottom} - box.top;
  if (w <= 0 || h <= 0) {
    box_ = Box{};
    return;
  }
  if (kind == ShapeKind::RoundRect) {
    cw_ = std::clamp<int64_t>(cornerWidth, 0, w);
    ch_ = std::clamp<int64_t>(cornerHeight, 0, h);
    // A corner under two pixels has no half to cut, so the shape stays a plain rectangle.
    round_ = cw_ >= 2 && ch_ >= 2;
    if (round_) corner_ = EllipseRows({0, 0, static_cast<int32_t>(cw_), static_cast<int32_t>(ch_)});
  } else if (kind != ShapeKind::Rectangle) {
    // Chords and pies also get the whole ellipse here; PartGeometry::InPart decides which of its
    // pixels they keep.
    ellipse_ = true;
    corner_ = EllipseRows(box);
  }
}

bool ShapeRows::Row(int64_t y, int64_t& left, int64_t& right) const {
  if (y < box_.top || y >= box_.bottom) return false;
  if (ellipse_) return corner_.Row(y, left, right);
  left = box_.left;
  right = box_.right;
  if (!round_) return true;
  // The corners are the quarters of the corner ellipse, its rows found directly.
  const int64_t half = ch_ / 2;
  // Stays -1 for rows between the corners, which keep the full width. With ch_ = 5 the top rows
  // use ellipse rows 0 and 1, the bottom ones 3 and 4, and the middle row is not used.
  int64_t ey = -1;
  if (y - box_.top < half) {
    ey = y - box_.top;
  } else if (box_.bottom - y <= half) {
    ey = ch_ - (box_.bottom - y);
  }
  if (ey < 0) return true;
  int64_t cl = 0, cr = 0;
  if (!corner_.Row(ey, cl, cr)) return false;
  left = box_.left + cl;
  right = box_.right - (cw_ - cr);
  return true;
}

ShapeRows RowsOf(const ShapeParams& s, const Box& box, int64_t cornerGrow) {
  auto corner = [cornerGrow](int32_t size) {
    return std::clamp<int64_t>(size + cornerGrow, 0, INT32_MAX);
  };
  return ShapeRows(s.kind, box, corner(s.cornerWidth), corner(s.cornerHeight));
}

OutlinePlan PlanOutline(const ShapeParams& s, PenShape pen) {
  const int32_t w = std::max<int32_t>(1, pen.width);
  if (w == 1) return {true, RowsOf(s, s.box, 0), RowsOf(s, Box{}, 0)};
  // A wide pen is centred on the outline, unless it is to stay inside the frame.
  const bool inFrame = pen.style == PS_INSIDEFRAME;
  // An even width puts its extra pixel on the left and top, as the pen's round tip does: width 4
  // grows by 2 and 1, width 5 by 2 and 2.
  const Box box = inFrame ? s.box : Grow(s.box, w / 2, w - 1 - w / 2);
  // The inner box is w smaller on each side, so its corners are 2w less than the outer ones: w - 1
  // - 2w is -w - 1.
  return {false, RowsOf(s, box, inFrame ? 0 : w - 1),
          RowsOf(s, Shrink(box, w), inFrame ? -2 * int64_t{w} : -int64_t{w} - 1)};
}

Pt Ellipse::OnEllipse(Pt p) const {
  double dx = p.x - cx;
  double dy = p.y - cy;
  // The centre itself has no direction; taking the one to the right avoids dividing by zero below.
  if (dx == 0 && dy == 0) dx = 1;
  // In a box one pixel wide rx is 0, and the huge value shrinks the result onto the ellipse's
  // vertical line.
  double ex = rx > 0 ? dx / rx : (dx == 0 ? 0 : 1e9);
  double ey = ry > 0 ? dy / ry : (dy == 0 ? 0 : 1e9);
  double t = 1 / std::sqrt(ex * ex + ey * ey);
  return {static_cast<int32_t>(std::lround(cx + t * dx)),
          static_cast<int32_t>(std::lround(cy + t * dy))};
}

Sector MakeSector(const Ellipse& e, Pt start, Pt end) {
  Sector s;
  s.from = e.Angle(start.x, start.y);
  double to = e.Angle(end.x, end.y);
  double sweep = to - s.from;
  // A sector may cross the x axis: from 350 to 10 degrees the difference is -340, which becomes
  // 20.
  if (sweep < 0) sweep += 2 * std::numbers::pi;
  s.sweep = sweep < 1e-12 ? 2 * std::numbers::pi : sweep;
  return s;
}

PartGeometry::PartGeometry(const ShapeParams& s)
    : partial(s.kind == ShapeKind::Chord || s.kind == ShapeKind::Pie),
      pie(s.kind == ShapeKind::Pie),
      ellipse(s.box) {
  // Whole shapes keep the default full-turn sector, for which InPart and OnArc accept all points.
  if (!partial) return;
  sector = MakeSector(ellipse, s.start, s.end);
  from = ellipse.OnEllipse(s.start);
  to = ellipse.OnEllipse(s.end);
}

bool PartGeometry::InPart(int32_t x, int32_t y) const {
  if (pie) {
    // The centre has no meaningful angle, so it is accepted by position, or the pie could lose its
    // tip.
    return (x == std::lround(ellipse.cx) && y == std::lround(ellipse.cy)) ||
           sector.Holds(ellipse.Angle(x, y));
  }
  // With equal ends the line below has no length and could not separate the sides.
  if (sector.sweep >= 2 * std::numbers::pi) return true;
  double ex = to.x - from.x;
  double ey = -(to.y - from.y);
  double px = x - from.x;
  double py = -(y - from.y);
  // With y turned upwards, the counter-clockwise arc lies right of the line from its start to its
  // end, where the cross product is negative. From (10,0) to (-10,0), the screen point (0,-5)
  // gives -20 * 5 = -100 and is kept; zero keeps the line itself.
  return ex * py - ey * px <= 0;
}

bool DashesAlongWholeCurve(const ShapeParams& s, PenShape pen, bool partial) {
  constexpr int64_t kWholeCurve = 0x10000;
  return !partial && IsStyled(pen) && s.kind != ShapeKind::Rectangle &&
         int64_t{s.box.right} - s.box.left <= kWholeCurve &&
         int64_t{s.box.bottom} - s.box.top <= kWholeCurve;
}

}  // namespace win16::gdi
