/*
 * Exercises PolyPolygon, a list of polygons that is itself shared between copies until one is
 * changed. The tests build lists from point runs or by inserting, change one holder and look at
 * the other. They also check the ceiling of POLYPOLY_MAXCOUNT entries, both when inserting and
 * when reading from a stream.
 */
#include "foundation/polypolygon.h"

#include <vector>

#include "kutils/memorystream.h"
#include "valuefixture.h"

using PolyPolygonTest = ValueTest;

TEST_F(PolyPolygonTest, BuiltFromRunsOfPoints) {
  std::vector<Point> aPts{{0, 0}, {1, 0}, {1, 1}, {5, 5}, {6, 6}};
  uint16_t aCounts[] = {3, 2};
  // The counts cut the one point array into pieces: points 0 to 2 go to the first polygon, 3 and 4
  // to the second.
  PolyPolygon a(2, aCounts, aPts.data());
  ASSERT_EQ(a.Count(), 2);
  EXPECT_EQ(a.GetObject(0).GetSize(), 3);
  EXPECT_EQ(a.GetObject(1).GetPoint(1), Point(6, 6));
  EXPECT_EQ(a.GetBoundRect(), Rectangle(0, 0, 6, 6));
  EXPECT_EQ(PolyPolygon().GetBoundRect(), Rectangle());
  // An empty polygon is not taken into the list.
  EXPECT_EQ(PolyPolygon(Polygon()).Count(), 0);
}

TEST_F(PolyPolygonTest, InsertRemoveReplaceCopyOnWrite) {
  Polygon aA(Rectangle(0, 0, 1, 1)), aB(Rectangle(2, 2, 3, 3)), aC(Rectangle(4, 4, 5, 5));
  // Room for one and a step of one, so the inserts below have to grow the list.
  PolyPolygon a(1, 1);
  a.Insert(aA);
  a.Insert(aC, 5);  // beyond the count appends
  // Inserting at 1 pushes aC from there to 2.
  a.Insert(aB, 1);
  PolyPolygon aCopy(a);
  ASSERT_EQ(a.Count(), 3);
  EXPECT_EQ(a.GetObject(0), aA);
  EXPECT_EQ(a.GetObject(1), aB);
  EXPECT_EQ(a.GetObject(2), aC);
  EXPECT_EQ(a, aCopy);

  // The list goes from A, B, C to B, C and then to B, A, while aCopy keeps all three.
  a.Remove(0);
  a.Replace(aA, 1);
  EXPECT_NE(a, aCopy);
  ASSERT_EQ(a.Count(), 2);
  EXPECT_EQ(a.GetObject(0), aB);
  EXPECT_EQ(a.GetObject(1), aA);
  EXPECT_EQ(aCopy.Count(), 3);
  EXPECT_EQ(aCopy.GetObject(0), aA);

  aCopy.Clear();
  EXPECT_EQ(aCopy.Count(), 0);
  EXPECT_EQ(a.Count(), 2);
}

TEST_F(PolyPolygonTest, HoldsAtMost0x3FF0Polygons) {
  PolyPolygon a(POLYPOLY_MAXCOUNT, 16);
  Polygon aPoly(Rectangle(0, 0, 1, 1));
  for (uint32_t i = 0; i < POLYPOLY_MAXCOUNT; ++i) a.Insert(aPoly);
  EXPECT_EQ(a.Count(), POLYPOLY_MAXCOUNT);
  // A full list ignores the insert and reports nothing.
  a.Insert(aPoly);
  EXPECT_EQ(a.Count(), POLYPOLY_MAXCOUNT);
  // Growing past the limit by the step stops at the limit too.
  PolyPolygon b(POLYPOLY_MAXCOUNT - 1, 100);
  // A step of 100 from 0x3FEF would reach 0x4053, so the growth has to be cut to 0x3FF0.
  for (uint32_t i = 0; i < POLYPOLY_MAXCOUNT + 5; ++i) b.Insert(aPoly);
  EXPECT_EQ(b.Count(), POLYPOLY_MAXCOUNT);
}

TEST_F(PolyPolygonTest, ClipDropsWhatIsCutAway) {
  PolyPolygon a;
  a.Insert(Polygon(Rectangle(0, 0, 10, 10)));
  a.Insert(Polygon(Rectangle(50, 50, 60, 60)));
  PolyPolygon aCopy(a);
  a.Clip(Rectangle(2, 2, 8, 8));
  ASSERT_EQ(a.Count(), 1);
  EXPECT_EQ(a.GetObject(0).GetBoundRect(), Rectangle(2, 2, 8, 8));
  EXPECT_EQ(aCopy.Count(), 2);
  a.Move(1, 1);
  EXPECT_EQ(a.GetBoundRect(), Rectangle(3, 3, 9, 9));
  PolyPolygon aTurned(a);
  aTurned.Rotate(Point(), 7200);
  // 7200 tenths are two full turns, which change nothing.
  EXPECT_EQ(aTurned, a);
}

TEST_F(PolyPolygonTest, StreamGoldenAndLimits) {
  std::vector<Point> aPts{{1, 2}, {3, 4}};
  uint16_t aCounts[] = {1, 1};
  MemoryStream aOut;
  PolyPolygon::Write(aOut, PolyPolygon(2, aCounts, aPts.data()));
  const std::vector<uint8_t> aBytes{0x02, 0x00,                          //
                                    0x01, 0x00, 1, 0, 0, 0, 2, 0, 0, 0,  //
                                    0x01, 0x00, 3, 0, 0, 0, 4, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(aOut.GetBuffer(), aOut.GetBuffer() + aOut.GetEnd()), aBytes);

  MemoryStream aIn(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
  PolyPolygon aRead;
  PolyPolygon::Read(aIn, aRead);
  ASSERT_EQ(aRead.Count(), 2);
  EXPECT_EQ(aRead.GetObject(1).GetPoint(0), Point(3, 4));

  // The count is 0x3FF1, one above the limit. The failed read also drops the two polygons aRead
  // held.
  const std::vector<uint8_t> aTooMany{0xF1, 0x3F};
  MemoryStream aBad(aTooMany.data(), 2);
  PolyPolygon::Read(aBad, aRead);
  EXPECT_EQ(aBad.GetError(), ERRCODE_IO_WRONGFORMAT);
  EXPECT_EQ(aRead.Count(), 0);

  // A list cut short keeps the polygons read in full.
  MemoryStream aShort(aBytes.data(), 14);
  // 14 bytes are the list's count, the first polygon's 10 and the second one's count, without its
  // point.
  PolyPolygon::Read(aShort, aRead);
  EXPECT_EQ(aShort.GetError(), ERRCODE_IO_WRONGFORMAT);
  EXPECT_EQ(aRead.Count(), 1);
}
