#include "tavfrm/slotvaluetype.h"

const SlotValueMember* SlotValueType::GetMembers() const {
  if (nMemberCount == 0) return nullptr;
  // The record is a SlotValueTypeWith: the members begin right after the type.
  return reinterpret_cast<const SlotValueMember*>(reinterpret_cast<const char*>(this) +
                                                  sizeof(SlotValueType));
}

const SlotValueMember* SlotValueType::FindMember(const String& rName) const {
  const SlotValueMember* pMembers = GetMembers();
  for (uint16_t n = 0; n < nMemberCount; ++n)
    if (pMembers[n].pName && rName.EqualsIgnoreCase(pMembers[n].pName)) return &pMembers[n];
  return nullptr;
}
