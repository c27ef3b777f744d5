// Int32Item: an item holding a signed 32-bit number.
#pragma once

#include <cstdint>

#include "kotlib/valueitem.h"

// Passes itself to ValueItem as a template argument, so that the base can reach its static
// functions without virtual calls; the value defaults to 0.
class Int32Item final : public ValueItem<Int32Item, int32_t> {
 public:
  explicit Int32Item(uint16_t nNewWhich, int32_t aNewValue = {})
      : ValueItem(nNewWhich, aNewValue) {}
  ~Int32Item() override;

  static TypeId StaticType();
  static void Read(Stream& rStream, int32_t& rValue);
  static void Write(Stream& rStream, const int32_t& rValue);
  static String Text(const int32_t& rValue);
};
