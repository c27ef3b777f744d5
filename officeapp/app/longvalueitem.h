// LongValueItem: an item of one 32-bit value, the value of slots that hand out a shared object
// (10441) or carry a message object (5380): as the handle the object has in the task's
// registry (TlvHandleRegistry).
#pragma once

#include <cstdint>

#include "kotlib/valueitem.h"

class LongValueItem final : public ValueItem<LongValueItem, uint32_t> {
 public:
  explicit LongValueItem(uint16_t nNewWhich, uint32_t nValue = 0) : ValueItem(nNewWhich, nValue) {}
  ~LongValueItem() override;

  static TypeId StaticType();
  static void Read(Stream& rStream, uint32_t& rValue);
  static void Write(Stream& rStream, const uint32_t& rValue);
  static String Text(const uint32_t& rValue);
};
