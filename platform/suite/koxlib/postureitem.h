// PostureItem: the slant of a font (0 upright, 1 oblique, 2 italic).
#pragma once

#include <cstdint>

#include "koxlib/attributeitem.h"

class PostureItem final : public AttributeItem<PostureItem, uint16_t> {
 public:
  explicit PostureItem(uint16_t nNewWhich, uint16_t aNewValue = {})
      : AttributeItem(nNewWhich, aNewValue) {}
  static TypeId StaticType() {
    static const char cPostureItemType = 0;
    return &cPostureItemType;
  }
};
