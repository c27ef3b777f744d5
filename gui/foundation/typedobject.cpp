/*
 * Ends the chain of IsA calls: the root compares with its own identifier and asks nobody further.
 */
#include "foundation/typedobject.h"

namespace {
// Its address is the identifier; the value is not read.
const char cTypedObjectType = 0;
}  // namespace

TypedObject::~TypedObject() = default;

TypeId TypedObject::StaticType() { return &cTypedObjectType; }

bool TypedObject::IsA(TypeId aType) const { return aType == StaticType(); }
