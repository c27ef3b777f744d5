// LanguageItem: the language of a text, as a language code (1031 German, 1033 English).
#pragma once

#include <cstdint>

#include "koxlib/attributeitem.h"

struct SlotItemType;

class LanguageItem final : public AttributeItem<LanguageItem, uint16_t> {
 public:
  explicit LanguageItem(uint16_t nNewWhich, uint16_t aNewValue = {})
      : AttributeItem(nNewWhich, aNewValue) {}
  static TypeId StaticType() {
    static const char cLanguageItemType = 0;
    return &cLanguageItemType;
  }
  // As a slot value: made from a 16-bit number.
  static const SlotItemType& SlotType();
};
