// BoolItem: an item holding true or false, written as one byte (any byte but 0 reads as true).
#pragma once

#include <cstdint>

#include "kotlib/valueitem.h"

class BoolItem final : public ValueItem<BoolItem, bool> {
 public:
  explicit BoolItem(uint16_t nNewWhich, bool aNewValue = {}) : ValueItem(nNewWhich, aNewValue) {}
  ~BoolItem() override;

  static TypeId StaticType();
  static void Read(Stream& rStream, bool& rValue);
  static void Write(Stream& rStream, const bool& rValue);
  static String Text(const bool& rValue);
};
