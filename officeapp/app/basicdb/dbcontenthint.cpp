/*
 * Gives the hints for created and removed database objects their run-time types. A type is the
 * address of a static byte, and IsA compares it, then asks the base class, so both also answer to
 * DbContentHint.
 */
#include "dbcontenthint.h"

namespace {
// Only the distinct addresses count, not the values.
const char cContentType = 0;
const char cCreatedType = 0;
const char cRemovedType = 0;
}  // namespace

DbContentHint::~DbContentHint() = default;
TypeId DbContentHint::StaticType() { return &cContentType; }
bool DbContentHint::IsA(TypeId aType) const { return aType == StaticType() || Hint::IsA(aType); }

DbObjectCreatedHint::~DbObjectCreatedHint() = default;
TypeId DbObjectCreatedHint::StaticType() { return &cCreatedType; }
bool DbObjectCreatedHint::IsA(TypeId aType) const {
  return aType == StaticType() || DbContentHint::IsA(aType);
}

DbObjectRemovedHint::~DbObjectRemovedHint() = default;
TypeId DbObjectRemovedHint::StaticType() { return &cRemovedType; }
bool DbObjectRemovedHint::IsA(TypeId aType) const {
  return aType == StaticType() || DbContentHint::IsA(aType);
}
