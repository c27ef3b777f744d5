// UInt32Item: an item holding an unsigned 32-bit number.
#pragma once

#include <cstdint>

#include "kotlib/valueitem.h"

// ValueItem calls the static functions through D, so their names and parameters must fit its
// calls. Read and Write must keep to the same width.
class UInt32Item final : public ValueItem<UInt32Item, uint32_t> {
 public:
  explicit UInt32Item(uint16_t nNewWhich, uint32_t aNewValue = {})
      : ValueItem(nNewWhich, aNewValue) {}
  ~UInt32Item() override;

  static TypeId StaticType();
  static void Read(Stream& rStream, uint32_t& rValue);
  static void Write(Stream& rStream, const uint32_t& rValue);
  static String Text(const uint32_t& rValue);
};
