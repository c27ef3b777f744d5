// WeightItem: the weight of a font (the font's weight values: 3 light, 5 normal, 8 bold, ...).
#pragma once

#include <cstdint>

#include "koxlib/attributeitem.h"

class WeightItem final : public AttributeItem<WeightItem, uint16_t> {
 public:
  explicit WeightItem(uint16_t nNewWhich, uint16_t aNewValue = {})
      : AttributeItem(nNewWhich, aNewValue) {}
  static TypeId StaticType() {
    static const char cWeightItemType = 0;
    return &cWeightItemType;
  }
};
