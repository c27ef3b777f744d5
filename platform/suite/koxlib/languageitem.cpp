#include "koxlib/languageitem.h"

#include <new>

#include "kotlib/uint16item.h"
#include "tavfrm/slotitemtype.h"

namespace {

std::unique_ptr<PoolItem> MakeLanguage(uint16_t nWhich, const PoolItem& rValue) {
  std::unique_ptr<PoolItem> pNumber = SlotItemType::UInt16().MakeItem(nWhich, rValue);
  if (!pNumber) return nullptr;
  const uint16_t nLanguage = static_cast<const UInt16Item&>(*pNumber).GetValue();
  return std::unique_ptr<PoolItem>(new (std::nothrow) LanguageItem(nWhich, nLanguage));
}

const SlotItemType aLanguageSlotType{&LanguageItem::StaticType, &MakeLanguage};

}  // namespace

const SlotItemType& LanguageItem::SlotType() { return aLanguageSlotType; }
