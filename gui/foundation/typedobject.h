// The root of the library's own run-time type identification. Each class that takes part has
// an identifier that exists once per class and is compared by identity; IsA answers true for
// the object's class and each class it derives from.
//
// A derived class D of base B takes part with
//   static TypeId StaticType();                  // the address of a static of its own
//   bool IsA(TypeId aType) const override { return aType == StaticType() || B::IsA(aType); }
#pragma once

using TypeId = const void*;

class TypedObject {
 public:
  virtual ~TypedObject();
  static TypeId StaticType();
  virtual bool IsA(TypeId aType) const;
};
