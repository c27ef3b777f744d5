// RangeItem: an item holding a range of which ids (from, to), written as two 16-bit numbers.
#pragma once

#include <cstdint>

#include "kotlib/valueitem.h"
#include "kotlib/whichrange.h"

class RangeItem final : public ValueItem<RangeItem, WhichRange> {
 public:
  RangeItem(uint16_t nNewWhich, uint16_t nFrom, uint16_t nTo)
      : ValueItem(nNewWhich, WhichRange{nFrom, nTo}) {}
  RangeItem(uint16_t nNewWhich, const WhichRange& rRange) : ValueItem(nNewWhich, rRange) {}
  ~RangeItem() override;

  uint16_t GetFrom() const { return GetValue().nFrom; }
  uint16_t GetTo() const { return GetValue().nTo; }

  static TypeId StaticType();
  static void Read(Stream& rStream, WhichRange& rValue);
  static void Write(Stream& rStream, const WhichRange& rValue);
  // "from-to"
  static String Text(const WhichRange& rValue);
};
