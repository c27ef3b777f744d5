/*
 * Pins down integer rectangles whose right and bottom edges belong to the area and whose emptiness
 * is a marker value in either of those edges. The tests go from building and measuring to ordering
 * the edges, then to intersection and union, which order reversed edges themselves, and end with
 * moving, where the marker must stay in place.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "kutils/rectangle.h"

// Lets a failed expectation print the edges; it stands outside the unnamed namespace so that
// lookup by argument type can find it.
std::ostream& operator<<(std::ostream& o, const Rectangle& r) {
  return o << "(" << r.Left() << "," << r.Top() << "," << r.Right() << "," << r.Bottom() << ")";
}

namespace {

TEST(Rectangle, EmptyIsMarkedByRightOrBottom) {
  EXPECT_TRUE(Rectangle().IsEmpty());
  EXPECT_TRUE(Rectangle(0, 0, RECT_EMPTY, 10).IsEmpty());
  EXPECT_TRUE(Rectangle(0, 0, 10, RECT_EMPTY).IsEmpty());
  EXPECT_FALSE(Rectangle(0, 0, 0, 0).IsEmpty());  // one pixel
  EXPECT_FALSE(Rectangle(RECT_EMPTY, RECT_EMPTY, 0, 0).IsEmpty());
  EXPECT_TRUE(Rectangle(Point(5, 5), Size(0, 3)).IsEmpty());
  EXPECT_EQ(Rectangle().GetSize(), Size(0, 0));
}

TEST(Rectangle, EdgesAreInclusive) {
  Rectangle r(Point(10, 20), Size(5, 3));
  // The last column is 10 + 5 - 1 = 14 and the last row 20 + 3 - 1 = 22.
  EXPECT_EQ(r, Rectangle(10, 20, 14, 22));
  EXPECT_EQ(r.GetSize(), Size(5, 3));
  // A negative extent runs the other way from the position.
  EXPECT_EQ(Rectangle(Point(10, 20), Size(-5, -3)), Rectangle(10, 20, 6, 18));
  // Reversed edges measure negative: 6 - 10 - 1 = -5 and 18 - 20 - 1 = -3.
  EXPECT_EQ(Rectangle(10, 20, 6, 18).GetSize(), Size(-5, -3));
  EXPECT_TRUE(r.IsInside(Point(14, 22)));
  EXPECT_FALSE(r.IsInside(Point(15, 22)));
  EXPECT_TRUE(Rectangle(14, 22, 10, 20).IsInside(Point(10, 20)));
  EXPECT_FALSE(Rectangle().IsInside(Point(0, 0)));
}

TEST(Rectangle, JustifyOrdersEdgesAndLeavesEmptyAlone) {
  EXPECT_EQ(Rectangle(9, 8, 1, 2).Justify(), Rectangle(1, 2, 9, 8));
  EXPECT_EQ(Rectangle(1, 8, 9, 2).Justify(), Rectangle(1, 2, 9, 8));
  Rectangle aEmpty(40, 50, RECT_EMPTY, RECT_EMPTY);
  EXPECT_EQ(Rectangle(aEmpty).Justify(), aEmpty);
}

TEST(Rectangle, Intersection) {
  struct Case {
    Rectangle a, b;
    bool bEmpty;
    Rectangle expected;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, false, {5, 5, 10, 10}},
      // Touching edges share a line: the edges belong to both.
      {{0, 0, 10, 10}, {10, 10, 20, 20}, false, {10, 10, 10, 10}},
      {{0, 0, 10, 10}, {11, 0, 20, 10}, true, {}},
      // Reversed edges are ordered first.
      {{10, 10, 0, 0}, {20, 20, 5, 5}, false, {5, 5, 10, 10}},
      {{0, 0, 10, 10}, {3, 3, RECT_EMPTY, RECT_EMPTY}, true, {}},
      {{0, 0, RECT_EMPTY, RECT_EMPTY}, {0, 0, 10, 10}, true, {}},
  };
  for (const Case& c : cases) {
    Rectangle r = c.a.GetIntersection(c.b);
    EXPECT_EQ(r.IsEmpty(), c.bEmpty) << c.a << " & " << c.b;
    // For an empty result only the emptiness is tested, not the edges it carries.
    if (!c.bEmpty) {
      EXPECT_EQ(r, c.expected) << c.a << " & " << c.b;
    }
    EXPECT_EQ(c.a.IsOver(c.b), !c.bEmpty);
  }
}

TEST(Rectangle, UnionSkipsEmpty) {
  // The second one is ordered to (3,4,5,6) before the outer edges are taken.
  EXPECT_EQ(Rectangle(0, 0, 1, 1).GetUnion(Rectangle(5, 6, 3, 4)), Rectangle(0, 0, 5, 6));
  EXPECT_EQ(Rectangle().GetUnion(Rectangle(9, 9, 2, 2)), Rectangle(2, 2, 9, 9));
  EXPECT_EQ(Rectangle(2, 2, 9, 9).GetUnion(Rectangle()), Rectangle(2, 2, 9, 9));
}

TEST(Rectangle, MoveKeepsEmptyMarker) {
  Rectangle r(0, 0, RECT_EMPTY, 5);
  r.Move(3, 4);
  // Bottom is a real edge and goes from 5 to 9; shifting the marker in right as well would turn
  // the rectangle into a non-empty one.
  EXPECT_EQ(r, Rectangle(3, 4, RECT_EMPTY, 9));
  Rectangle q(0, 0, 9, 9);
  q.SetPos(Point(-5, -5));
  EXPECT_EQ(q, Rectangle(-5, -5, 4, 4));
  // Arithmetic wraps like the stored 32-bit values instead of overflowing.
  Rectangle w(INT32_MAX, 0, INT32_MAX, 0);
  w.Move(1, 0);
  EXPECT_EQ(w.Left(), INT32_MIN);
}

}  // namespace
