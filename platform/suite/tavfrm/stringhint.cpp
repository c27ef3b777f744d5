/*
 * Tells string hints apart by the address of a function-local static, then asks IdHint.
 */
#include "tavfrm/stringhint.h"

StringHint::~StringHint() = default;

TypeId StringHint::StaticType() {
  static const char cType = 0;
  return &cType;
}

bool StringHint::IsA(TypeId aType) const { return aType == StaticType() || IdHint::IsA(aType); }
