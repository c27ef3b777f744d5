// ShadowItem: whether a text is drawn with a shadow.
#pragma once

#include <cstdint>

#include "koxlib/attributeitem.h"

class ShadowItem final : public AttributeItem<ShadowItem, bool> {
 public:
  explicit ShadowItem(uint16_t nNewWhich, bool aNewValue = {})
      : AttributeItem(nNewWhich, aNewValue) {}
  static TypeId StaticType() {
    static const char cShadowItemType = 0;
    return &cShadowItemType;
  }
};
