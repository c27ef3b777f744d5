/*
 * Checks Region, which keeps the kind of shape it was made from: rectangle, polygon or
 * polypolygon. Intersecting a rectangle region changes the rectangle itself, while a polygon
 * region keeps its points and gathers a clip rectangle beside them. Copies stay independent under
 * both Intersect and Move.
 */
#include "foundation/region.h"

#include "valuefixture.h"

using RegionTest = ValueTest;

TEST_F(RegionTest, KindsByWhatTheyAreMadeFrom) {
  EXPECT_TRUE(Region().IsEmpty());
  EXPECT_TRUE(Region(Rectangle()).IsEmpty());
  EXPECT_TRUE(Region(Polygon()).IsEmpty());
  EXPECT_TRUE(Region(PolyPolygon()).IsEmpty());
  EXPECT_EQ(Region(Rectangle(0, 0, 1, 1)).GetType(), REGION_RECTANGLE);
  EXPECT_EQ(Region(Polygon(Rectangle(0, 0, 1, 1))).GetType(), REGION_POLYGON);
  EXPECT_EQ(Region(PolyPolygon(Polygon(Rectangle(0, 0, 1, 1)))).GetType(), REGION_POLYPOLYGON);
  // Corners given the wrong way round are put in order.
  EXPECT_EQ(Region(Rectangle(10, 10, 0, 0)).GetBoundRect(), Rectangle(0, 0, 10, 10));
  EXPECT_EQ(Region().GetBoundRect(), Rectangle());
}

TEST_F(RegionTest, IntersectingARectangle) {
  Region a(Rectangle(0, 0, 10, 10));
  Region aCopy(a);
  a.Intersect(Rectangle(5, 5, 20, 20));
  EXPECT_EQ(a.GetBoundRect(), Rectangle(5, 5, 10, 10));
  // The rectangle has absorbed the intersection, so no separate clip is needed.
  EXPECT_FALSE(a.HasClipRect());
  EXPECT_EQ(aCopy.GetBoundRect(), Rectangle(0, 0, 10, 10));
  a.Intersect(Rectangle(20, 20, 30, 30));
  EXPECT_TRUE(a.IsEmpty());
}

TEST_F(RegionTest, IntersectingAPolygonSetsTheClipRectangle) {
  Polygon aPoly(Rectangle(0, 0, 300, 300));
  Region a(aPoly);
  a.Intersect(Rectangle(0, 0, 100, 100));
  a.Intersect(Rectangle(50, 50, 200, 200));
  EXPECT_EQ(*a.GetPolygon(), aPoly);
  EXPECT_TRUE(a.HasClipRect());
  // Successive clips narrow each other: 0 to 100 and 50 to 200 leave 50 to 100.
  EXPECT_EQ(a.GetClipRect(), Rectangle(50, 50, 100, 100));
  // The bounds ignore the clip, so code that wants the visible area must apply GetClipRect too.
  EXPECT_EQ(a.GetBoundRect(), Rectangle(0, 0, 300, 300));
}

TEST_F(RegionTest, MovingMovesTheWholeArea) {
  Region a(Polygon(Rectangle(0, 0, 10, 10)));
  a.Intersect(Rectangle(2, 2, 5, 5));
  Region aCopy(a);
  a.Move(100, 10);
  EXPECT_EQ(a.GetBoundRect(), Rectangle(100, 10, 110, 20));
  // The clip has to move along with the polygon, or a different part of it would show.
  EXPECT_EQ(a.GetClipRect(), Rectangle(102, 12, 105, 15));
  EXPECT_EQ(aCopy.GetBoundRect(), Rectangle(0, 0, 10, 10));
  EXPECT_EQ(aCopy.GetClipRect(), Rectangle(2, 2, 5, 5));
  Region b(Rectangle(0, 0, 1, 1));
  b.Move(-1, 2);
  EXPECT_EQ(b.GetBoundRect(), Rectangle(-1, 2, 0, 3));
}

TEST_F(RegionTest, Equality) {
  EXPECT_EQ(Region(), Region());
  EXPECT_EQ(Region(Rectangle(1, 2, 3, 4)), Region(Rectangle(1, 2, 3, 4)));
  EXPECT_NE(Region(Rectangle(1, 2, 3, 4)), Region());
  Polygon aPoly(Rectangle(1, 2, 3, 4));
  // Regions of different kinds are unequal even when they cover the same area.
  EXPECT_NE(Region(aPoly), Region(Rectangle(1, 2, 3, 4)));
  // Polygon regions are equal only over one shared point list.
  EXPECT_EQ(Region(aPoly), Region(aPoly));
  EXPECT_NE(Region(aPoly), Region(Polygon(Rectangle(1, 2, 3, 4))));
  Region a(aPoly);
  Region b(a);
  b.Intersect(Rectangle(0, 0, 2, 2));
  EXPECT_EQ(a, b);  // the clip rectangle is not compared
}
