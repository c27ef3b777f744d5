// OutlineItem: whether a text is drawn as its outline.
#pragma once

#include <cstdint>

#include "koxlib/attributeitem.h"

class OutlineItem final : public AttributeItem<OutlineItem, bool> {
 public:
  explicit OutlineItem(uint16_t nNewWhich, bool aNewValue = {})
      : AttributeItem(nNewWhich, aNewValue) {}
  static TypeId StaticType() {
    static const char cOutlineItemType = 0;
    return &cOutlineItemType;
  }
};
