// StrikeoutItem: how a text is struck out (0 not, 1 once, 2 twice).
#pragma once

#include <cstdint>

#include "koxlib/attributeitem.h"

class StrikeoutItem final : public AttributeItem<StrikeoutItem, uint16_t> {
 public:
  explicit StrikeoutItem(uint16_t nNewWhich, uint16_t aNewValue = {})
      : AttributeItem(nNewWhich, aNewValue) {}
  static TypeId StaticType() {
    static const char cStrikeoutItemType = 0;
    return &cStrikeoutItemType;
  }
};
