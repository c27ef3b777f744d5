// SlotArgument: a formal argument of a slot. A macro's arguments go into the request's item set
// under nArgumentId, as items of the argument's value type, and the handler reads them there.
#pragma once

#include <cstdint>

struct SlotValueType;

struct SlotArgument {
  const SlotValueType* pType;
  const char* pName;  // as macros name it ("DBName")
  uint16_t nArgumentId;
};
