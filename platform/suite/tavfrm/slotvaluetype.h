// SlotValueType: the type of a slot's value or of an argument: the item class that carries it
// and, for a structured type, its members, which follow the type in its owner's record
// (SlotValueTypeWith). Macros reach a member with its name after the slot's name (".Address."
// and "City"). The item class lies in another library, so a module fills pItemType when it
// is loaded; the members are constant.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kutils/string.h"

struct SlotItemType;

struct SlotValueMember {
  uint16_t nMemberId;
  const char* pName;
};

struct SlotValueType {
  const SlotItemType* pItemType;
  uint16_t nMemberCount;

  // The members that follow the type; null for a plain type.
  const SlotValueMember* GetMembers() const;
  // The member of that name, letter case ignored; null when there is none.
  const SlotValueMember* FindMember(const String& rName) const;
};

// A structured type with its N members after it, as one static record.
template <uint16_t N>
struct SlotValueTypeWith {
  SlotValueType aType;
  SlotValueMember aMembers[N];
};
static_assert(offsetof(SlotValueTypeWith<1>, aMembers) == sizeof(SlotValueType),
              "the members follow the type without a gap");
