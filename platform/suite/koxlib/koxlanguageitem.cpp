#include "koxlib/koxlanguageitem.h"

#include <new>

#include "kotlib/uint16item.h"
#include "kutils/stream.h"
#include "tavfrm/slotitemtype.h"

namespace {

const char cLanguageItemType = 0;

std::unique_ptr<PoolItem> MakeLanguage(uint16_t nWhich, const PoolItem& rValue) {
  std::unique_ptr<PoolItem> pNumber = SlotItemType::UInt16().MakeItem(nWhich, rValue);
  if (!pNumber) return nullptr;
  const uint16_t nLanguage = static_cast<const UInt16Item&>(*pNumber).GetValue();
  return std::unique_ptr<PoolItem>(new (std::nothrow) KoxLanguageItem(nWhich, nLanguage));
}

const SlotItemType aLanguageSlotType{&KoxLanguageItem::StaticType, &MakeLanguage};

}  // namespace

KoxLanguageItem::~KoxLanguageItem() = default;

TypeId KoxLanguageItem::StaticType() { return &cLanguageItemType; }

void KoxLanguageItem::Read(Stream& rStream, uint16_t& rValue) { rStream >> rValue; }

void KoxLanguageItem::Write(Stream& rStream, const uint16_t& rValue) { rStream << rValue; }

String KoxLanguageItem::Text(const uint16_t& rValue) {
  return String(static_cast<uint32_t>(rValue));
}

const SlotItemType& KoxLanguageItem::SlotType() { return aLanguageSlotType; }
