/*
 * Pins down how Polygon shares, computes and streams its points. Copies hold one implementation
 * until one of them is changed, and equality asks for that shared implementation, not for equal
 * coordinates. Tests of coordinates therefore go through PointsOf, while comparing two polygons
 * directly shows whether they still share. The stream tests compare the written bytes with literal
 * ones and read the literal ones back, so both directions are held to the format and not just to
 * each other.
 */
#include "foundation/polygon.h"

#include <vector>

#include "kutils/memorystream.h"
#include "valuefixture.h"
#include "win16.h"

using PolygonTest = ValueTest;

namespace {

// Copies the points into a vector, whose comparison goes by value. A polygon of size 0 gives an
// empty vector.
std::vector<Point> PointsOf(const Polygon& r) {
  return std::vector<Point>(r.GetConstPointArray(), r.GetConstPointArray() + r.GetSize());
}

}  // namespace

TEST_F(PolygonTest, EmptyPolygonsShareTheStaticImplementation) {
  EXPECT_EQ(Polygon(), Polygon(uint16_t{0}));
  EXPECT_EQ(Polygon(), Polygon(Rectangle()));
  // A radius of zero or less gives the empty polygon, whatever the centre and the other radius
  // are.
  EXPECT_EQ(Polygon(), Polygon(Point(5, 5), 0, 10));
  EXPECT_EQ(Polygon(), Polygon(Point(5, 5), -3, 10));
  EXPECT_TRUE(Polygon().IsStaticEmpty());
  EXPECT_EQ(Polygon().GetBoundRect(), Rectangle());
}

TEST_F(PolygonTest, CopiesShareUntilChanged) {
  Polygon a(Rectangle(1, 2, 3, 4));
  Polygon b(a);
  EXPECT_EQ(a, b);
  // The setter has to give b an implementation of its own before writing, or the point of a would
  // change too.
  b.SetPoint(Point(9, 9), 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.GetPoint(0), Point(1, 2));
  EXPECT_EQ(b.GetPoint(0), Point(9, 9));
  // Equal points in separate implementations are not equal.
  EXPECT_NE(Polygon(Rectangle(1, 2, 3, 4)), a);
  Polygon c(a);
  // Indexing for writing must separate the copies as well, since the caller assigns through the
  // reference it gets.
  c[1] = Point(7, 7);
  EXPECT_EQ(a.GetPoint(1), Point(3, 2));
}

TEST_F(PolygonTest, RectangleOutlineAndBounds) {
  Polygon a(Rectangle(10, 20, 30, 40));
  // The outline repeats its first corner, so a rectangle has five points. Right and bottom are
  // used as they are, with nothing added or taken off.
  EXPECT_EQ(PointsOf(a), (std::vector<Point>{{10, 20}, {30, 20}, {30, 40}, {10, 40}, {10, 20}}));
  EXPECT_EQ(a.GetBoundRect(), Rectangle(10, 20, 30, 40));
  a.Move(-5, 5);
  EXPECT_EQ(a.GetBoundRect(), Rectangle(5, 25, 25, 45));
}

TEST_F(PolygonTest, EllipsePointCounts) {
  // A request of 0 leaves the count to the radii. Every expected count is a multiple of 4, because
  // the outline is made of four mirrored quarters.
  struct Case {
    int32_t nRX, nRY;
    uint16_t nRequested, nExpected;
  } aCases[] = {
      {2, 3, 0, 12},     // both radii below 4: max(rx, ry) * 4
      {1, 1, 0, 4},      //
      {10, 10, 0, 48},   // ln 20 * 16 = 47.9 -> 47 -> rounded up to 48
      {100, 50, 0, 80},  // ln 150 * 16 = 80.2 -> 80
      {3, 4, 0, 32},     // ln 7 * 16 = 31.1 -> 31 -> 32
      {10, 10, 5, 8},    // a requested count is rounded up to a multiple of 4
  };
  for (const Case& c : aCases)
    EXPECT_EQ(Polygon(Point(0, 0), c.nRX, c.nRY, c.nRequested).GetSize(), c.nExpected)
        << c.nRX << "," << c.nRY;
}

TEST_F(PolygonTest, EllipseRunsCounterClockwiseFromTheRight) {
  // Four points: the right, top, left and bottom ends of the axes.
  Polygon a(Point(100, 50), 10, 20, 4);
  // One point a quarter means angle 0 alone, where ox = 10 and oy = 0. Mirroring gives the right
  // end, the left end twice and the right end again; the radius of 20 does not show.
  EXPECT_EQ(PointsOf(a), (std::vector<Point>{{110, 50}, {90, 50}, {90, 50}, {110, 50}}));
  // Two points a quarter: 10 * cos 45 = 7.07 gives 7 and 20 * sin 45 = 14.14 gives 14. The second
  // and fourth quarters take their points in reverse, so that the outline runs on without jumping
  // back.
  Polygon b(Point(0, 0), 10, 20, 8);
  // Quarter points at 0 and 45 degrees: ox = 10, 7; oy = 0, -14.
  EXPECT_EQ(PointsOf(b),
            (std::vector<Point>{
                {10, 0}, {7, -14}, {-7, -14}, {-10, 0}, {-10, 0}, {-7, 14}, {7, 14}, {10, 0}}));
}

TEST_F(PolygonTest, RotationByTenthsOfADegree) {
  // The vector is gone at the end of this statement, so the polygon has to copy the points.
  Polygon a(1, std::vector<Point>{{10, 0}}.data());
  Polygon aShared(a);
  a.Rotate(Point(0, 0), 3600);
  a.Rotate(Point(0, 0), 0);
  // Equality here proves that a full turn and a zero turn do not even separate the copies.
  EXPECT_EQ(a, aShared);
  // 900 tenths are 90 degrees. With y growing downwards, (10, 0) turns counter-clockwise to (0,
  // -10).
  a.Rotate(Point(0, 0), 900);
  EXPECT_EQ(a.GetPoint(0), Point(0, -10));
  EXPECT_EQ(aShared.GetPoint(0), Point(10, 0));
  // A negative angle turns the other way: -900 is 2700.
  Polygon b(1, std::vector<Point>{{10, 0}}.data());
  b.Rotate(Point(0, 0), -900);
  EXPECT_EQ(b.GetPoint(0), Point(0, 10));
  Polygon c(1, std::vector<Point>{{15, 5}}.data());
  // The offset from the centre is (10, 0); half a turn makes it (-10, 0), which gives (-5, 5).
  c.Rotate(Point(5, 5), 1800);
  EXPECT_EQ(c.GetPoint(0), Point(-5, 5));
}

TEST_F(PolygonTest, ClipSquareAgainstRectangle) {
  std::vector<Point> aSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  Polygon a(5, aSquare.data());
  a.Clip(Rectangle(2, 2, 8, 8), true);
  // The order is checked too: the five points become four, starting at (8, 8), and the first is
  // not repeated at the end.
  EXPECT_EQ(PointsOf(a), (std::vector<Point>{{8, 8}, {2, 8}, {2, 2}, {8, 2}}));
}

TEST_F(PolygonTest, ClipCutsSlopedEdgesAndOpenLines) {
  // A triangle reaching out to the right: the edges are cut at x = 10.
  std::vector<Point> aTri{{0, 0}, {20, 10}, {0, 20}};
  Polygon a(3, aTri.data());
  a.Clip(Rectangle(0, 0, 10, 20), true);
  // The edge to (20, 10) has y = 10 * 10 / 20 = 5 at x = 10, and the edge back has 15.
  EXPECT_EQ(PointsOf(a), (std::vector<Point>{{0, 0}, {10, 5}, {10, 15}, {0, 20}}));
  // An open line is not closed back to its start.
  std::vector<Point> aLine{{-10, 5}, {30, 5}};
  Polygon b(2, aLine.data());
  b.Clip(Rectangle(0, 0, 10, 10), false);
  EXPECT_EQ(PointsOf(b), (std::vector<Point>{{0, 5}, {10, 5}}));
  // Entirely outside leaves nothing.
  Polygon c(Rectangle(50, 50, 60, 60));
  c.Clip(Rectangle(0, 0, 10, 10), true);
  EXPECT_EQ(c.GetSize(), 0);
}

TEST_F(PolygonTest, ClipOfHugeCoordinatesIsExact) {
  // (e - x0) * (y1 - y0) does not fit 32 bits: the exact path rounds to the nearest.
  std::vector<Point> aLine{{-2000000000, 0}, {2000000000, 3}};
  Polygon a(2, aLine.data());
  // The x difference, 4e9, is already too large for a signed 32-bit value, before any
  // multiplication.
  a.Clip(Rectangle(0, -100, 100, 100), false);
  // At x = 0: y = 0 + 2e9 * 3 / 4e9 = 1.5 -> 2; at x = 100: (2e9 + 100) * 3 / 4e9 -> 2.
  EXPECT_EQ(PointsOf(a), (std::vector<Point>{{0, 2}, {100, 2}}));
}

TEST_F(PolygonTest, LargeArraysLiveInGlobalBlocks) {
  // One point below the limit and exactly at it, so both kinds of storage are covered. Points not
  // yet set read as (0, 0).
  Polygon aSmall(POLY_GLOBAL_POINTS - 1);
  Polygon aLarge(POLY_GLOBAL_POINTS);
  EXPECT_EQ(aLarge.GetSize(), POLY_GLOBAL_POINTS);
  EXPECT_EQ(aSmall.GetPoint(POLY_GLOBAL_POINTS - 2), Point(0, 0));
  EXPECT_EQ(aLarge.GetPoint(POLY_GLOBAL_POINTS - 1), Point(0, 0));

  aSmall.SetPoint(Point(3, 4), 0);
  aSmall.SetPoint(Point(5, 6), POLY_GLOBAL_POINTS - 2);
  // Growing past the limit moves the points from one kind of storage to the other: the old ones
  // must be copied and the added ones zeroed. Shrinking to 2 goes the way back.
  aSmall.SetSize(POLY_GLOBAL_POINTS + 10);
  EXPECT_EQ(aSmall.GetPoint(0), Point(3, 4));
  EXPECT_EQ(aSmall.GetPoint(POLY_GLOBAL_POINTS - 2), Point(5, 6));
  EXPECT_EQ(aSmall.GetPoint(POLY_GLOBAL_POINTS + 9), Point(0, 0));
  aSmall.SetSize(2);
  EXPECT_EQ(aSmall.GetPoint(0), Point(3, 4));
}

TEST_F(PolygonTest, StorageKindFollowsThePointCount) {
  // The kind of storage shows in the implementation's global handle.
  auto HandleOf = [](uint16_t n) {
    Polygon_Impl* p = Polygon_Impl::Create(n, true);
    // The handle is read before the implementation is deleted and later only compared with 0,
    // never used.
    uint16_t h = p->hMemory;
    delete p;
    return h;
  };
  EXPECT_EQ(HandleOf(POLY_GLOBAL_POINTS - 1), 0);
  EXPECT_NE(HandleOf(POLY_GLOBAL_POINTS), 0);
  // The block is the platform's, and goes with the last holder.
  win16::DWORD nBlocks = win16::GlobalBlockCount();
  {
    Polygon a(POLY_GLOBAL_POINTS);
    Polygon b(a);
    // Two holders, one block: copying a large polygon allocates no second one.
    EXPECT_EQ(win16::GlobalBlockCount(), nBlocks + 1);
  }
  EXPECT_EQ(win16::GlobalBlockCount(), nBlocks);
}

TEST_F(PolygonTest, ClearLeavesOnePointAtTheOrigin) {
  Polygon a(Rectangle(1, 1, 5, 5));
  Polygon b(a);
  // Clearing one holder must leave the other its five points.
  b.Clear();
  EXPECT_EQ(PointsOf(b), (std::vector<Point>{{0, 0}}));
  EXPECT_EQ(a.GetSize(), 5);
}

TEST_F(PolygonTest, CompactStreamGolden) {
  std::vector<Point> aPts{{0, 0}, {70000, 0}, {1, 1}};
  MemoryStream aStream;
  aStream.SetCompressMode(COMPRESSMODE_FULL);
  Polygon::Write(aStream, Polygon(3, aPts.data()));
  // Each run starts with a byte, 1 for 16-bit and 0 for 32-bit coordinates, and a 16-bit length.
  // 70000 is 0x11170, stored low byte first as 70 11 01 00. It does not fit 16 bits, so it splits
  // the three points into three runs.
  const std::vector<uint8_t> aExpected{
      0x03, 0x00,                                // count
      0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,  // 16-bit run of (0, 0)
      0x00, 0x01, 0x00, 0x70, 0x11, 0x01, 0x00,  // 32-bit run of (70000, 0)
      0x00, 0x00, 0x00, 0x00,                    //
      0x01, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00,  // 16-bit run of (1, 1)
  };
  EXPECT_EQ(std::vector<uint8_t>(aStream.GetBuffer(), aStream.GetBuffer() + aStream.GetEnd()),
            aExpected);

  MemoryStream aIn(aExpected.data(), static_cast<uint32_t>(aExpected.size()));
  aIn.SetCompressMode(COMPRESSMODE_FULL);
  Polygon aRead;
  Polygon::Read(aIn, aRead);
  EXPECT_FALSE(aIn.HasError());
  EXPECT_EQ(PointsOf(aRead), aPts);
}

TEST_F(PolygonTest, PlainStreamsInBothByteOrders) {
  std::vector<Point> aPts{{-1, 2}};
  MemoryStream aLE;
  Polygon::Write(aLE, Polygon(1, aPts.data()));
  const std::vector<uint8_t> aLEBytes{0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00};
  EXPECT_EQ(std::vector<uint8_t>(aLE.GetBuffer(), aLE.GetBuffer() + aLE.GetEnd()), aLEBytes);

  MemoryStream aBE;
  aBE.SetNumberFormat(NUMBERFORMAT_INT_BIGENDIAN);
  Polygon::Write(aBE, Polygon(1, aPts.data()));
  const std::vector<uint8_t> aBEBytes{0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x02};
  EXPECT_EQ(std::vector<uint8_t>(aBE.GetBuffer(), aBE.GetBuffer() + aBE.GetEnd()), aBEBytes);

  MemoryStream aIn(aBEBytes.data(), static_cast<uint32_t>(aBEBytes.size()));
  // The bytes do not tell their own order. Read low byte first, the count 00 01 would be 256
  // instead of 1.
  aIn.SetNumberFormat(NUMBERFORMAT_INT_BIGENDIAN);
  Polygon aRead;
  Polygon::Read(aIn, aRead);
  EXPECT_EQ(PointsOf(aRead), aPts);
}

TEST_F(PolygonTest, ReadingRejectsCountsAndRunsBeyondTheData) {
  // Each row breaks one rule: 0xFFFF points with 8 bytes to follow, 4 bytes where a point takes 8,
  // a run of 2 in a polygon of 1, a run of 0 that brings the count no further, and one byte where
  // the count takes two.
  struct Case {
    const char* pName;
    uint16_t nCompress;
    std::vector<uint8_t> aBytes;
  } aCases[] = {
      {"count beyond the bytes", COMPRESSMODE_NONE, {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"short point", COMPRESSMODE_NONE, {0x01, 0x00, 0, 0, 0, 0}},
      {"run beyond the count",
       COMPRESSMODE_FULL,
       {0x01, 0x00, 0x01, 0x02, 0x00, 1, 0, 1, 0, 2, 0, 2, 0}},
      {"empty run", COMPRESSMODE_FULL, {0x01, 0x00, 0x01, 0x00, 0x00, 1, 0, 1, 0}},
      {"no count", COMPRESSMODE_NONE, {0x01}},
  };
  for (const Case& c : aCases) {
    MemoryStream aIn(c.aBytes.data(), static_cast<uint32_t>(c.aBytes.size()));
    aIn.SetCompressMode(c.nCompress);
    // It starts with five points, so the size of 0 below shows that a failed read empties the
    // target.
    Polygon aRead(Rectangle(1, 1, 2, 2));
    Polygon::Read(aIn, aRead);
    EXPECT_EQ(aIn.GetError(), ERRCODE_IO_WRONGFORMAT) << c.pName;
    EXPECT_EQ(aRead.GetSize(), 0) << c.pName;
  }
}

TEST_F(PolygonTest, ReadingIntoASharedPolygonLeavesTheOtherHolder) {
  std::vector<uint8_t> aBytes{0x01, 0x00, 5, 0, 0, 0, 6, 0, 0, 0};
  MemoryStream aIn(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
  Polygon a(Rectangle(1, 1, 2, 2));
  Polygon b(a);
  // The bytes hold one point, (5, 6). Reading must give b a new implementation and not write into
  // the shared one.
  Polygon::Read(aIn, b);
  EXPECT_EQ(a.GetSize(), 5);
  EXPECT_EQ(PointsOf(b), (std::vector<Point>{{5, 6}}));
}
