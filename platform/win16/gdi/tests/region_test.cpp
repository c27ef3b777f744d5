/*
 * Checks pixel regions against text pictures, against point queries and against regions built
 * another way. Box edges are half-open: the left and top edges belong to the region, the right and
 * bottom ones do not. Several tests rely on equal areas comparing equal however they were built,
 * so touching spans and equal rows must come out joined in one form. Combining yields a new
 * region, while Offset moves its object in place. Polygons and ellipses become ordinary regions
 * too, so the same pictures and queries serve for them.
 */
#include <gtest/gtest.h>

#include "canvas.h"
#include "gdi/rasterize.h"
#include "gdi/region.h"
#include "win16/draw.h"

namespace {

using drawtest::Draw;
using win16::gdi::Box;
using win16::gdi::Pt;
using win16::gdi::Region;
using win16::gdi::RegionOp;

struct CombineCase {
  RegionOp op;
  int kind;
  std::string mask;
};

TEST(Region, CombinesInEveryModeWithItsKind) {
  // a covers columns 0-3 of rows 0-2 and b columns 2-5 of rows 1-3, so they share columns 2-3 of
  // rows 1-2. That overlap is a single box and reports SIMPLEREGION; the other modes leave shapes
  // that no one box can describe.
  Region a = Region::FromBox(0, 0, 4, 3);
  Region b = Region::FromBox(2, 1, 6, 4);
  const CombineCase cases[] = {
      {RegionOp::And, win16::SIMPLEREGION, Rows({"......", "..XX..", "..XX..", "......"})},
      {RegionOp::Or, win16::COMPLEXREGION, Rows({"XXXX..", "XXXXXX", "XXXXXX", "..XXXX"})},
      {RegionOp::Xor, win16::COMPLEXREGION, Rows({"XXXX..", "XX..XX", "XX..XX", "..XXXX"})},
      {RegionOp::Diff, win16::COMPLEXREGION, Rows({"XXXX..", "XX....", "XX....", "......"})},
  };
  for (const auto& c : cases) {
    Region r = Region::Combine(a, b, c.op);
    EXPECT_EQ(Draw(r, 6, 4), c.mask) << static_cast<int>(c.op);
    EXPECT_EQ(r.Kind(), c.kind) << static_cast<int>(c.op);
  }
  EXPECT_EQ(Region::Combine(a, Region::FromBox(10, 10, 12, 12), RegionOp::And).Kind(),
            win16::NULLREGION);
  // Two halves that meet make one rectangle again.
  Region whole =
      Region::Combine(Region::FromBox(0, 0, 3, 4), Region::FromBox(3, 0, 6, 4), RegionOp::Or);
  // The halves share the edge x = 3 without overlapping. Spans 0-3 and 3-6 must fuse into 0-6, or
  // the equality and the simple kind would both fail.
  EXPECT_EQ(whole, Region::FromBox(0, 0, 6, 4));
  EXPECT_EQ(whole.Kind(), win16::SIMPLEREGION);
}

// Regions of many bands, overlapping in part, above or below each other: every mode gives
// what its pixels give, also where one region's rows reach beyond the other's.
TEST(Region, CombinesBandsPixelForPixel) {
  // The seed is fixed so that a failing round can be run again.
  uint32_t seed = 99;
  auto next = [&seed](int32_t range) {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short cycles, so the lowest eight are dropped
    // before the remainder is taken.
    return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(range));
  };
  auto some = [&](int32_t top) {
    Region r;
    for (int i = 0; i < 4; ++i) {
      const int32_t x = next(20), y = top + next(16);
      // Adding 1 keeps each box from being empty: widths and heights run from 1 to 10.
      r = Region::Combine(r, Region::FromBox(x, y, x + 1 + next(10), y + 1 + next(10)),
                          RegionOp::Or);
    }
    return r;
  };
  const RegionOp ops[] = {RegionOp::And, RegionOp::Or, RegionOp::Xor, RegionOp::Diff};
  for (int round = 0; round < 200; ++round) {
    // Rounds 0, 5, 10 and so on take an empty b, which random boxes would never give.
    const Region a = some(next(20)), b = round % 5 == 0 ? Region() : some(next(20));
    for (RegionOp op : ops) {
      const Region c = Region::Combine(a, b, op);
      // Boxes reach at most row 19 + 15 + 10 = 44 and column 19 + 10 = 29, so the scan also
      // crosses a margin on all four sides, where stray pixels would show.
      for (int32_t y = -1; y < 50; ++y) {
        for (int32_t x = -1; x < 32; ++x) {
          const bool inA = a.Contains(x, y), inB = b.Contains(x, y);
          // The operands' own point queries give the expected answer, so Combine is held to plain
          // logic. The last case is Diff: in a but not in b.
          const bool want = op == RegionOp::And   ? inA && inB
                            : op == RegionOp::Or  ? inA || inB
                            : op == RegionOp::Xor ? inA != inB
                                                  : inA && !inB;
          ASSERT_EQ(c.Contains(x, y), want)
              << "round " << round << " op " << static_cast<int>(op) << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(Region, EmptyRectanglesAndQueries) {
  // A box without width and one whose bottom lies above its top are both empty; reversed edges are
  // not swapped.
  EXPECT_TRUE(Region::FromBox(5, 0, 5, 10).IsEmpty());
  EXPECT_TRUE(Region::FromBox(0, 5, 10, 2).IsEmpty());
  EXPECT_EQ(Region().Bounds(), (Box{0, 0, 0, 0}));

  // Columns 4 and 5 stay free between the boxes, so the bounds hold pixels that are not in the
  // region. Point (5, 3) and box {4, 0, 6, 2} fall into that gap, and a query that looked at the
  // bounds alone would get them wrong.
  Region r =
      Region::Combine(Region::FromBox(0, 0, 4, 4), Region::FromBox(6, 2, 8, 6), RegionOp::Or);
  EXPECT_EQ(r.Bounds(), (Box{0, 0, 8, 6}));
  EXPECT_TRUE(r.Contains(0, 0));
  EXPECT_TRUE(r.Contains(7, 5));
  EXPECT_FALSE(r.Contains(4, 0));  // right edge is outside
  EXPECT_FALSE(r.Contains(0, 4));  // bottom edge is outside
  EXPECT_FALSE(r.Contains(5, 3));
  EXPECT_TRUE(r.Intersects({3, 3, 10, 10}));
  EXPECT_FALSE(r.Intersects({4, 0, 6, 2}));
  EXPECT_FALSE(r.Intersects({0, 0, 0, 4}));

  r.Offset(-2, 3);
  EXPECT_EQ(r.Bounds(), (Box{-2, 3, 6, 9}));
  EXPECT_TRUE(r.Contains(-2, 3));
  // The bounds agree, but the gap moved along with the boxes, so the regions differ.
  EXPECT_NE(r, Region::FromBox(-2, 3, 6, 9));
}

TEST(Region, OffsetSaturatesInsteadOfWrapping) {
  Region r = Region::FromBox(0, 0, 10, 10);
  // The left edge becomes INT32_MAX and the right edge is held at the same value, which leaves no
  // width.
  r.Offset(INT32_MAX, 0);
  EXPECT_TRUE(r.IsEmpty());
  Region s = Region::FromBox(-5, 0, 5, 1);
  // The left edge would land 3 below INT32_MIN and is held there, while the right edge still fits:
  // the box shrinks from 10 columns to 7.
  s.Offset(INT32_MIN + 2, 0);
  EXPECT_EQ(s.Bounds().left, INT32_MIN);
  EXPECT_EQ(s.Bounds().right, INT32_MIN + 7);
}

TEST(Region, BuilderTakesSpansInAnyOrder) {
  // Rows out of order, overlapping and touching spans, an empty one: the same region as the
  // spans given row by row, with equal rows joined into one band.
  win16::gdi::RegionBuilder shuffled;
  // The arguments are row, left and right. Row 0 gets 4-6, 0-2 and 1-4, which join into 0-6; row 1
  // reaches the same span from 0-2, 4-6 and 2-4.
  shuffled.Add(2, 1, 3);
  shuffled.Add(0, 4, 6);
  shuffled.Add(0, 0, 2);
  shuffled.Add(1, 0, 2);
  shuffled.Add(0, 1, 4);
  shuffled.Add(1, 4, 6);
  shuffled.Add(1, 2, 4);
  shuffled.Add(2, 5, 5);
  const Region built = shuffled.Build();
  EXPECT_EQ(Draw(built, 6, 3), Rows({"XXXXXX", "XXXXXX", ".XX..."}));
  EXPECT_EQ(built.Bands().size(), 2u);
  win16::gdi::RegionBuilder ordered;
  ordered.Add(0, 0, 6);
  ordered.Add(1, 0, 6);
  ordered.Add(2, 1, 3);
  EXPECT_EQ(ordered.Build(), built);
}

TEST(Region, PolygonAlongCornersCoversTheRectangle) {
  std::vector<Pt> square{{1, 1}, {5, 1}, {5, 4}, {1, 4}};
  EXPECT_EQ(win16::gdi::PolygonRegion(square, {4}, win16::ALTERNATE), Region::FromBox(1, 1, 5, 4));
  // Points on the right-hand edges stay outside.
  std::vector<Pt> triangle{{0, 0}, {6, 0}, {0, 6}};
  // Row y holds 6 - y pixels, from six in row 0 down to one in row 5.
  EXPECT_EQ(Draw(win16::gdi::PolygonRegion(triangle, {3}, win16::ALTERNATE), 6, 6),
            Rows({"XXXXXX", "XXXXX.", "XXXX..", "XXX...", "XX....", "X....."}));
  EXPECT_TRUE(win16::gdi::PolygonRegion({{0, 0}, {5, 0}}, {2}, win16::WINDING).IsEmpty());
}

TEST(Region, PolyPolygonFillModes) {
  std::vector<Pt> same{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}, {6, 2}, {6, 6}, {2, 6}};
  // Same two squares, but the second one runs the other way round.
  std::vector<Pt> opposite{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}, {2, 6}, {6, 6}, {6, 2}};
  const std::string hole = Rows({"XXXX..", "XXXX..", "XX..XX", "XX..XX", "..XXXX", "..XXXX"});
  const std::string full = Rows({"XXXX..", "XXXX..", "XXXXXX", "XXXXXX", "..XXXX", "..XXXX"});
  // In the shared 2 by 2 pixels ALTERNATE counts two edges crossed, an even number, and leaves a
  // hole. WINDING adds directions instead: 1 + 1 = 2 fills, 1 - 1 = 0 does not.
  EXPECT_EQ(Draw(win16::gdi::PolygonRegion(same, {4, 4}, win16::ALTERNATE), 6, 6), hole);
  EXPECT_EQ(Draw(win16::gdi::PolygonRegion(same, {4, 4}, win16::WINDING), 6, 6), full);
  EXPECT_EQ(Draw(win16::gdi::PolygonRegion(opposite, {4, 4}, win16::WINDING), 6, 6), hole);
  // A count that runs past the points is not read beyond them.
  EXPECT_TRUE(win16::gdi::PolygonRegion(same, {9}, win16::ALTERNATE).IsEmpty());
}

TEST(Region, EllipsesAndRoundRectanglesStayInsideTheirBox) {
  EXPECT_EQ(Draw(win16::gdi::EllipseRegion({0, 0, 4, 4}), 4, 4),
            Rows({".XX.", "XXXX", "XXXX", ".XX."}));
  EXPECT_EQ(Draw(win16::gdi::EllipseRegion({0, 0, 8, 4}), 8, 4),
            Rows({".XXXXXX.", "XXXXXXXX", "XXXXXXXX", ".XXXXXX."}));
  EXPECT_EQ(Draw(win16::gdi::EllipseRegion({1, 1, 2, 2}), 3, 3), Rows({"...", ".X.", "..."}));
  EXPECT_TRUE(win16::gdi::EllipseRegion({0, 0, 0, 5}).IsEmpty());
  // The corner ellipse is 4 by 4, so each corner loses the one pixel that the 4 by 4 ellipse above
  // loses.
  EXPECT_EQ(Draw(win16::gdi::RoundRectRegion({0, 0, 8, 6}, 4, 4), 8, 6),
            Rows({".XXXXXX.", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", ".XXXXXX."}));
  // Without corners it is the rectangle.
  EXPECT_EQ(win16::gdi::RoundRectRegion({0, 0, 8, 6}, 0, 0), Region::FromBox(0, 0, 8, 6));
}

TEST(Region, EllipseIsSymmetricInBothAxes) {
  for (int32_t w = 1; w < 24; w += 3) {
    for (int32_t h = 1; h < 24; h += 4) {
      Region e = win16::gdi::EllipseRegion({0, 0, w, h});
      // The ellipse must touch all four sides of its box, even when that is one pixel wide or
      // high.
      EXPECT_EQ(e.Bounds(), (Box{0, 0, w, h})) << w << "x" << h;
      for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
          ASSERT_EQ(e.Contains(x, y), e.Contains(w - 1 - x, y)) << w << "x" << h;
          ASSERT_EQ(e.Contains(x, y), e.Contains(x, h - 1 - y)) << w << "x" << h;
        }
      }
    }
  }
}

}  // namespace
