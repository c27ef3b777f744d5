/*
 * Implements the shared part of choice items on top of the list a derived kind supplies. Text
 * lookup goes from value to position to text, while equality and storage use the raw value alone.
 */
#include "kotlib/enumitembase.h"

#include "kutils/stream.h"

namespace {
const char cEnumItemBaseType = 0;
}  // namespace

EnumItemBase::~EnumItemBase() = default;

TypeId EnumItemBase::StaticType() { return &cEnumItemBaseType; }

bool EnumItemBase::IsA(TypeId aType) const { return aType == StaticType() || PoolItem::IsA(aType); }

uint16_t EnumItemBase::GetValueByPos(uint16_t nPos) const { return nPos; }

uint16_t EnumItemBase::GetPosByValue(uint16_t nFind) const {
  const uint16_t nCount = GetValueCount();
  for (uint16_t n = 0; n < nCount; ++n)
    if (GetValueByPos(n) == nFind) return n;
  return nCount;
}

// The types are compared first, so that the cast is valid and equal numbers of two different kinds
// stay unequal.
bool EnumItemBase::Equals(const PoolItem& rItem) const {
  return rItem.GetType() == GetType() && static_cast<const EnumItemBase&>(rItem).nValue == nValue;
}

void EnumItemBase::Store(Stream& rStream, uint16_t) const { rStream << nValue; }

String EnumItemBase::GetValueText() const {
  const uint16_t nPos = GetPosByValue(nValue);
  return nPos < GetValueCount() ? GetValueTextByPos(nPos) : String();
}

uint16_t EnumItemBase::ReadValue(Stream& rStream) {
  uint16_t n = 0;
  rStream >> n;
  return n;
}
