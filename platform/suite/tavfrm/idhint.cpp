/*
 * Identifies the hint's type by the address of a static.
 */
#include "tavfrm/idhint.h"

IdHint::~IdHint() = default;

TypeId IdHint::StaticType() {
  static const char cType = 0;
  return &cType;
}

bool IdHint::IsA(TypeId aType) const { return aType == StaticType() || Hint::IsA(aType); }
