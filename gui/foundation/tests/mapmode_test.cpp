/*
 * Checks that map modes behave as values while sharing their implementation. Modes built from the
 * same unit share one static object, copies and assignments share too, and a setter first gives
 * its object a private one. Equality therefore compares contents, while IsSameImpl shows the
 * sharing.
 */
#include "foundation/mapmode.h"

#include "valuefixture.h"

using MapModeTest = ValueTest;

TEST_F(MapModeTest, UnitsShareTheirStaticImplementation) {
  MapMode a(MAP_TWIP), b(MAP_TWIP);
  EXPECT_TRUE(a.IsSameImpl(b));
  EXPECT_TRUE(a.IsPlain());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, MapMode(MAP_POINT));
  EXPECT_TRUE(MapMode().IsSameImpl(MapMode(MAP_PIXEL)));
}

TEST_F(MapModeTest, ChangingMakesAPrivateImplementationThatIsNotPlain) {
  MapMode aStatic(MAP_MM);
  MapMode a(aStatic);
  // Setting the unit it already has still detaches the object and ends its plain state, though it
  // stays equal by value.
  a.SetMapUnit(MAP_MM);
  EXPECT_FALSE(a.IsSameImpl(aStatic));
  EXPECT_FALSE(a.IsPlain());
  EXPECT_EQ(a, aStatic);
  EXPECT_TRUE(aStatic.IsPlain());
  EXPECT_EQ(MapMode(MAP_MM).GetMapUnit(), MAP_MM);

  MapMode b(a);
  b.SetOrigin(Point(5, -7));
  EXPECT_EQ(a.GetOrigin(), Point(0, 0));
  EXPECT_EQ(b.GetOrigin(), Point(5, -7));
  EXPECT_NE(a, b);
}

TEST_F(MapModeTest, DefaultIsThePixelUnitWithoutOffsetOrScale) {
  EXPECT_TRUE(MapMode().IsDefault());
  EXPECT_TRUE(MapMode(MAP_PIXEL, Point(), Fraction(1, 1), Fraction(1, 1)).IsDefault());
  EXPECT_FALSE(MapMode(MAP_PIXEL, Point(), Fraction(2, 1), Fraction(1, 1)).IsDefault());
  EXPECT_FALSE(MapMode(MAP_PIXEL, Point(1, 0), Fraction(1, 1), Fraction(1, 1)).IsDefault());
  MapMode a(MAP_CM);
  a.SetScaleY(Fraction(3, 4));
  EXPECT_EQ(a.GetScaleY(), Fraction(3, 4));
  EXPECT_NE(a, MapMode(MAP_CM));
}

TEST_F(MapModeTest, AssignmentSharesAndSurvivesSelfAssignment) {
  MapMode a(MAP_INCH, Point(1, 2), Fraction(1, 2), Fraction(1, 3));
  MapMode b;
  b = a;
  EXPECT_TRUE(b.IsSameImpl(a));
  b = b;
  EXPECT_EQ(b.GetOrigin(), Point(1, 2));
  // Changing the source after the assignment must not reach b.
  a.SetOrigin(Point());
  EXPECT_EQ(b.GetOrigin(), Point(1, 2));
}
