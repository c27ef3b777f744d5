// StringItem: an item holding a text (at most 0xFFFE characters, written with a 16-bit length).
#pragma once

#include <cstdint>

#include "kotlib/valueitem.h"

class StringItem final : public ValueItem<StringItem, String> {
 public:
  explicit StringItem(uint16_t nNewWhich, String aNewValue = {})
      : ValueItem(nNewWhich, aNewValue) {}
  ~StringItem() override;

  static TypeId StaticType();
  static void Read(Stream& rStream, String& rValue);
  static void Write(Stream& rStream, const String& rValue);
  static String Text(const String& rValue);
};
