/*
 * Checks that IsA climbs from an object's class to the root and never down to a derived class.
 * Shape and Circle each supply their own identifier and pass unmatched ones to their base, so a
 * Circle seen through a TypedObject reference still answers for all three classes.
 */
#include <gtest/gtest.h>

#include "foundation/typedobject.h"

namespace {

class Shape : public TypedObject {
 public:
  static TypeId StaticType() {
    // Only the address matters: each class needs a static of its own, or two classes would share
    // one identity.
    static const char c = 0;
    return &c;
  }
  bool IsA(TypeId aType) const override { return aType == StaticType() || TypedObject::IsA(aType); }
};

class Circle : public Shape {
 public:
  static TypeId StaticType() {
    static const char c = 0;
    return &c;
  }
  bool IsA(TypeId aType) const override { return aType == StaticType() || Shape::IsA(aType); }
};

TEST(TypedObject, IsAFollowsTheChainToTheRoot) {
  TypedObject aRoot;
  Shape aShape;
  Circle aCircle;
  const TypedObject& rCircle = aCircle;
  EXPECT_TRUE(aRoot.IsA(TypedObject::StaticType()));
  EXPECT_FALSE(aRoot.IsA(Shape::StaticType()));
  EXPECT_TRUE(aShape.IsA(TypedObject::StaticType()));
  EXPECT_FALSE(aShape.IsA(Circle::StaticType()));
  EXPECT_TRUE(rCircle.IsA(Circle::StaticType()));
  EXPECT_TRUE(rCircle.IsA(Shape::StaticType()));
  EXPECT_TRUE(rCircle.IsA(TypedObject::StaticType()));
  // Each identifier is the address of a real object, so null matches no class.
  EXPECT_FALSE(rCircle.IsA(nullptr));
  EXPECT_NE(Shape::StaticType(), Circle::StaticType());
}

}  // namespace
