/*
 * Gives the hint its own type identity through a static variable's address.
 */
#include "tavfrm/messageitemhint.h"

MessageItemHint::~MessageItemHint() = default;

TypeId MessageItemHint::StaticType() {
  static const char cType = 0;
  return &cType;
}

bool MessageItemHint::IsA(TypeId aType) const { return aType == StaticType() || Hint::IsA(aType); }
