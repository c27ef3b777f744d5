/*
 * Gives EventHint its type identity, the address of a function-local static.
 */
#include "tavfrm/eventhint.h"

EventHint::~EventHint() = default;

TypeId EventHint::StaticType() {
  static const char cType = 0;
  return &cType;
}

bool EventHint::IsA(TypeId aType) const { return aType == StaticType() || Hint::IsA(aType); }
