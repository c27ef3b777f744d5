// LongValueItem: an item of one machine word, the value of slots that hand out the address of
// a shared object (10441) or carry a message object (5380): a pointer must fit.
#pragma once

#include <cstdint>

#include "kotlib/valueitem.h"

class LongValueItem final : public ValueItem<LongValueItem, uintptr_t> {
 public:
  explicit LongValueItem(uint16_t nNewWhich, uintptr_t nValue = 0) : ValueItem(nNewWhich, nValue) {}
  ~LongValueItem() override;

  static TypeId StaticType();
  static void Read(Stream& rStream, uintptr_t& rValue);
  static void Write(Stream& rStream, const uintptr_t& rValue);
  static String Text(const uintptr_t& rValue);
};
