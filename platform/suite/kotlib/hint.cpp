/*
 * Gives hints their own type identity on top of the base's.
 */
#include "kotlib/hint.h"

namespace {
const char cHintType = 0;
}  // namespace

Hint::~Hint() = default;

TypeId Hint::StaticType() { return &cHintType; }

bool Hint::IsA(TypeId aType) const { return aType == StaticType() || TypedObject::IsA(aType); }
