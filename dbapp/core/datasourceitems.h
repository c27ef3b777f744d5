// Reading the settings of a data source from an item set: the value of the id's item, or of
// its default, or nothing.
#pragma once

#include <cstdint>

#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"

inline String SettingText(const ItemSet& rSet, uint16_t nId) {
  const StringItem* p = rSet.GetItemOf<StringItem>(nId);
  return p ? p->GetValue() : String();
}

inline bool SettingFlag(const ItemSet& rSet, uint16_t nId) {
  const BoolItem* p = rSet.GetItemOf<BoolItem>(nId);
  return p && p->GetValue();
}

inline uint16_t SettingCode(const ItemSet& rSet, uint16_t nId) {
  const UInt16Item* p = rSet.GetItemOf<UInt16Item>(nId);
  return p ? p->GetValue() : 0;
}
