// UInt16Item: an item holding an unsigned 16-bit number.
#pragma once

#include <cstdint>

#include "kotlib/valueitem.h"

// Passes itself to ValueItem as D, so that the base's virtual Create, Store and GetValueText end
// in the static functions here. Without a value it holds 0.
class UInt16Item final : public ValueItem<UInt16Item, uint16_t> {
 public:
  explicit UInt16Item(uint16_t nNewWhich, uint16_t aNewValue = {})
      : ValueItem(nNewWhich, aNewValue) {}
  ~UInt16Item() override;

  static TypeId StaticType();
  static void Read(Stream& rStream, uint16_t& rValue);
  static void Write(Stream& rStream, const uint16_t& rValue);
  static String Text(const uint16_t& rValue);
};
