/*
 * Checks which pixels a pen marks along straight lines, first against pictures written as text,
 * then against slower reference computations. A LineStroker takes segments in order, carries its
 * dash pattern from one to the next, and hands back through Finish a Stroke of two regions: the
 * pixels that are on and the gaps between dashes. In the pictures X is on, - is a gap and . is
 * untouched. Later tests give the stroker a limit box, compare results inside it, and measure
 * effort as differences of a running counter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "canvas.h"
#include "gdi/rasterize.h"
#include "win16/draw.h"

namespace {

using drawtest::Draw;
using win16::gdi::LineStroker;
using win16::gdi::PenShape;
using win16::gdi::Pt;

// A fresh stroker for each call starts the dash pattern at its beginning, so results don't depend
// on earlier lines.
std::string Line(Pt a, Pt b, PenShape pen, int32_t w, int32_t h) {
  LineStroker s(pen);
  s.Segment(a, b);
  return Draw(s.Finish(), w, h);
}

struct LineCase {
  Pt from;
  Pt to;
  std::string mask;
};

// The start pixel is painted and the end pixel is not, so reversing a line moves the missing pixel
// to the other end. From (0,0) to (6,2) the row is x/3 rounded: x = 2 gives 0.67 and lands on row
// 1, x = 5 gives 1.67 and lands on row 2.
TEST(DrawLine, EveryDirectionLeavesOutTheLastPixel) {
  const LineCase cases[] = {
      {{0, 0}, {5, 0}, Rows({"XXXXX.", "......"})},
      {{5, 1}, {0, 1}, Rows({"......", ".XXXXX"})},
      {{0, 0}, {0, 1}, Rows({"X.....", "......"})},
      {{2, 1}, {2, 0}, Rows({"......", "..X..."})},
      {{0, 0}, {3, 3}, Rows({"X.....", ".X....", "..X...", "......"})},
      {{3, 3}, {0, 0}, Rows({"......", ".X....", "..X...", "...X.."})},
      {{0, 3}, {3, 0}, Rows({"......", "..X...", ".X....", "X....."})},
      {{3, 0}, {0, 3}, Rows({"...X..", "..X...", ".X....", "......"})},
      {{0, 0}, {6, 2}, Rows({"XX.....", "..XXX..", ".....X."})},
      {{6, 2}, {0, 0}, Rows({".X.....", "..XXX..", ".....XX"})},
      {{0, 0}, {2, 6}, Rows({"X..", "X..", ".X.", ".X.", ".X.", "..X", "..."})},
      {{4, 4}, {4, 4}, Rows({"......"})},
  };
  for (const auto& c : cases) {
    // Each row of a mask ends in a newline, so a row takes width + 1 characters: 14 characters
    // with width 6 make 2 rows.
    size_t width = c.mask.find('\n');
    auto height = static_cast<int32_t>(c.mask.size() / (width + 1));
    EXPECT_EQ(Line(c.from, c.to, {win16::PS_SOLID, 1}, static_cast<int32_t>(width), height), c.mask)
        << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
  }
}

TEST(DrawLine, StylesLayTheirDashesAndGaps) {
  struct StyleCase {
    int style;
    const char* row;
  };
  // The dashed patterns repeat after 24 pixels, the dotted one after 6, so 30 pixels show a full
  // period and the start of the next. Dash-dot, for example, is 9 on, 6 off, 3 on, 6 off. The null
  // pen leaves neither marks nor gaps.
  const StyleCase cases[] = {
      {win16::PS_SOLID, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
      {win16::PS_DASH, "XXXXXXXXXXXXXXXXXX------XXXXXX"},
      {win16::PS_DOT, "XXX---XXX---XXX---XXX---XXX---"},
      {win16::PS_DASHDOT, "XXXXXXXXX------XXX------XXXXXX"},
      {win16::PS_DASHDOTDOT, "XXXXXXXXX---XXX---XXX---XXXXXX"},
      {win16::PS_INSIDEFRAME, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
      {win16::PS_NULL, ".............................."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Line({0, 0}, {30, 0}, {c.style, 1}, 30, 1), Rows({c.row})) << c.style;
  }
}

TEST(DrawLine, PatternRunsOnAcrossTheSegmentsOfOneCall) {
  LineStroker s({win16::PS_DOT, 1});
  // Uses pattern steps 0 to 3: three on, then the first gap pixel at (3,0).
  s.Segment({0, 0}, {4, 0});
  // Goes on with step 4, so the corner (4,0) and (4,1) finish the gap and (4,2) starts the next
  // dash. A pattern restarted here would paint the corner.
  s.Segment({4, 0}, {4, 4});
  EXPECT_EQ(Draw(s.Finish(), 5, 5), Rows({"XXX--", "....-", "....X", "....X", "....."}));
}

TEST(DrawLine, WidePensAreRoundEndedAndNeverStyled) {
  // The tip reaches one pixel to each side, so centres 1 to 5 cover columns 0 to 6. That includes
  // the end point, which a thin line would leave out.
  const std::string wide = Rows({".......", "XXXXXXX", "XXXXXXX", "XXXXXXX", "......."});
  EXPECT_EQ(Line({1, 2}, {5, 2}, {win16::PS_SOLID, 3}, 7, 5), wide);
  EXPECT_EQ(Line({1, 2}, {5, 2}, {win16::PS_DASH, 3}, 7, 5), wide);
  // A segment of no length still leaves one whole tip, here 5 pixels across and centred on (3,3).
  EXPECT_EQ(Line({3, 3}, {3, 3}, {win16::PS_SOLID, 5}, 7, 7),
            Rows({".......", "..XXX..", ".XXXXX.", ".XXXXX.", ".XXXXX.", "..XXX..", "......."}));
}

}  // namespace

namespace {

using win16::gdi::Box;
using win16::gdi::Region;
using win16::gdi::RegionOp;
using win16::gdi::Stroke;

// Clips both regions, so a gap pixel that differs is noticed as well as a painted one, while
// pixels outside the box don't count.
Stroke Within(const Stroke& s, const Box& box) {
  const Region r = Region::FromBox(box);
  return {Region::Combine(s.on, r, RegionOp::And), Region::Combine(s.gaps, r, RegionOp::And)};
}

// A stroker given a limit walks only the part of each segment it can see, yet lays the same
// pixels and dashes there as one that walks the whole line.
TEST(DrawLine, ALimitedStrokeShowsWhatTheWholeStrokeShowsWithinTheLimit) {
  // The fixed seed makes each run draw the same cases, so a reported round can be repeated.
  uint32_t seed = 12345;
  auto next = [&seed](int32_t range) {
    seed = seed * 1103515245u + 12345u;
    // Drops the low bits, which repeat quickly in this kind of generator, and maps the rest to
    // -range to range: next(8) takes a remainder of 17 and subtracts 8.
    return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(2 * range + 1)) - range;
  };
  const PenShape pens[] = {{win16::PS_SOLID, 1}, {win16::PS_DASHDOT, 1}, {win16::PS_SOLID, 4}};
  for (int round = 0; round < 400; ++round) {
    const Box box{next(8), next(8), 0, 0};
    // Masking with 7 turns negative draws into 0 to 7 too (-3 becomes 5), so each side is 1 to 8
    // pixels and the limit is not empty.
    const Box limit{box.left, box.top, box.left + 1 + (next(8) & 7), box.top + 1 + (next(8) & 7)};
    const PenShape pen = pens[round % 3];
    LineStroker whole(pen);
    LineStroker seen(pen, limit);
    Pt from{next(30), next(30)};
    // Three joined segments show whether the limited stroker still advances its dash pattern over
    // the parts it skips.
    for (int i = 0; i < 3; ++i) {
      const Pt to{next(30), next(30)};
      whole.Segment(from, to);
      seen.Segment(from, to);
      from = to;
    }
    const Stroke a = Within(whole.Finish(), limit);
    const Stroke b = Within(seen.Finish(), limit);
    ASSERT_EQ(a.on, b.on) << "round " << round;
    ASSERT_EQ(a.gaps, b.gaps) << "round " << round;
  }
}

// A wide pen paints, within the limit, what its round tip put on every pixel of the line and
// on its end paints: wider than the limit or not, along every direction.
TEST(DrawLine, AWidePenPaintsWhatItsTipPutOnEveryStepPaints) {
  uint32_t seed = 777;
  auto next = [&seed](int32_t range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(2 * range + 1)) - range;
  };
  for (int round = 0; round < 300; ++round) {
    // Gives widths of 16 to 79 in one round of three and 17 to 528 in the others, against a box of
    // at most 32 by 128 pixels.
    const int32_t width = round % 3 == 0 ? 16 + (next(60) & 63) : 17 + (next(400) & 511);
    // Supplies only the corner; the box built from it is what limits the stroker.
    const Box limit{next(20), next(20), 0, 0};
    const Box box{limit.left, limit.top, limit.left + 1 + (next(30) & 31),
                  limit.top + 1 + (next(90) & 127)};
    const Pt a{next(400), next(400)};
    Pt b{next(400), next(400)};
    // Along a row or a column as well (their tips are put together).
    if (round % 4 == 1) b.y = a.y;
    if (round % 4 == 2) b.x = a.x;
    LineStroker stroker({win16::PS_SOLID, width}, box);
    stroker.Segment(a, b);
    const Region drawn = stroker.Finish().on;

    const int32_t w = box.right - box.left, h = box.bottom - box.top;
    // The reference picture holds one flag per pixel of the box, row after row. Tips overlap
    // heavily, and setting a flag twice changes nothing.
    std::vector<bool> tips(static_cast<size_t>(w * h));
    // The tip covers -lo up to but not including width - lo, so an even width has its extra pixel
    // on the left and top: width 16 spans -8 to 7, width 17 spans -8 to 8.
    const int32_t lo = width / 2;
    const win16::gdi::EllipseRows tip({-lo, -lo, width - lo, width - lo});
    auto put = [&](Pt p) {
      for (int32_t y = -lo; y < width - lo; ++y) {
        int64_t left = 0, right = 0;
        if (!tip.Row(y, left, right) || p.y + y < box.top || p.y + y >= box.bottom) continue;
        // Clamping to the box keeps the index below within the flags, however far the tip reaches
        // outside.
        for (int64_t x = std::max<int64_t>(p.x + left, box.left);
             x < std::min<int64_t>(p.x + right, box.right); ++x) {
          tips[static_cast<size_t>((p.y + y - box.top) * w + (x - box.left))] = true;
        }
      }
    };
    const win16::gdi::LineWalk line(a, b);
    line.Walk(0, line.Steps(), put);
    // Stamps the end point explicitly, since a wide stroke covers it.
    put(b);
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        ASSERT_EQ(drawn.Contains(box.left + x, box.top + y), tips[static_cast<size_t>(y * w + x)])
            << "round " << round << " pixel " << x << "," << y;
      }
    }
  }
}

// Lines far longer than what shows are walked only where they show; the null pen walks none.
TEST(DrawLine, TheWorkOfALongLineIsWhatItShows) {
  const Box small{0, 0, 16, 16};
  // The counter keeps running across strokers, so only differences from a reading mean anything.
  const uint64_t before = win16::gdi::RasterWork();
  LineStroker dotted({win16::PS_DOT, 1}, small);
  dotted.Segment({-1000000, -1000000}, {1000000, 1000000});
  dotted.Segment({1000000, 8}, {-1000000, 8});
  const Stroke s = Within(dotted.Finish(), small);
  // Each segment is about two million steps long but crosses only 16 pixels of the box. The bound
  // leaves room for some overhead on those 32, not for a walk along the line.
  EXPECT_LE(win16::gdi::RasterWork() - before, 64u);
  // Joining marks and gaps tests that each visible pixel was reached, wherever the dash pattern
  // happens to stand there.
  const Region drawn = Region::Combine(s.on, s.gaps, RegionOp::Or);
  for (int32_t i = 0; i < 16; ++i) {
    EXPECT_TRUE(drawn.Contains(i, i)) << i;
    EXPECT_TRUE(drawn.Contains(i, 8)) << i;
  }
  // Nothing shows in an empty limit, however wide the pen.
  LineStroker hidden({win16::PS_SOLID, 1 << 30}, Box{4, 4, 4, 4});
  const uint64_t from = win16::gdi::RasterWork();
  hidden.Segment({-1000000, 4}, {1000000, 4});
  hidden.Segment({4, -1000000}, {4, 1000000});
  EXPECT_LE(win16::gdi::RasterWork() - from, 64u);
  EXPECT_TRUE(hidden.Finish().on.IsEmpty());
  LineStroker none({win16::PS_NULL, 1}, small);
  const uint64_t start = win16::gdi::RasterWork();
  none.Segment({-1000000, 3}, {1000000, 3});
  // Exact equality, not a bound: a null pen must add nothing to the counter.
  EXPECT_EQ(win16::gdi::RasterWork(), start);
  EXPECT_TRUE(none.Finish().on.IsEmpty());
}

}  // namespace
