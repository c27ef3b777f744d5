// The database module's own value types of its view shells' slot tables, in the order and with
// the item classes of the office module's (0 texts, 1 record numbers, 2 flags, 3 numbers,
// 4 lists of texts, 5 most slots' values, 6 addresses with 14 members, 7 languages), and the
// one argument entry every record of those tables points at without reading it. The item
// classes lie in other libraries: SetUpTbxSlotTypes writes them (again: the same) before an
// interface is made.
#pragma once

#include <cstdint>

struct SlotArgument;
struct SlotValueType;

constexpr uint16_t TBX_VALUE_TYPE_COUNT = 8;

// Type n of the module (0 to 7); null past the last.
const SlotValueType* GetTbxSlotType(uint16_t n);
// Value type 5, no name, argument id 0.
const SlotArgument* GetTbxUnreadArgument();
void SetUpTbxSlotTypes();
