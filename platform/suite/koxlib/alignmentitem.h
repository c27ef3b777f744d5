// AlignmentItem: the horizontal alignment of a cell's text (0 standard, 1 left, 2 centred, 3
// right).
#pragma once

#include <cstdint>

#include "koxlib/attributeitem.h"

class AlignmentItem final : public AttributeItem<AlignmentItem, uint16_t> {
 public:
  explicit AlignmentItem(uint16_t nNewWhich, uint16_t aNewValue = {})
      : AttributeItem(nNewWhich, aNewValue) {}
  static TypeId StaticType() {
    static const char cAlignmentItemType = 0;
    return &cAlignmentItemType;
  }
};
