// UnderlineItem: how a text is underlined (0 not, 1 once, 2 twice, 3 dotted).
#pragma once

#include <cstdint>

#include "koxlib/attributeitem.h"

class UnderlineItem final : public AttributeItem<UnderlineItem, uint16_t> {
 public:
  explicit UnderlineItem(uint16_t nNewWhich, uint16_t aNewValue = {})
      : AttributeItem(nNewWhich, aNewValue) {}
  static TypeId StaticType() {
    static const char cUnderlineItemType = 0;
    return &cUnderlineItemType;
  }
};
