// FontHeightItem: the height of a font in the pool's metric, with a proportion in percent
// (100: the height as it stands). Stream form: height (32-bit), proportion (16-bit).
#pragma once

#include <cstdint>

#include "kotlib/valueitem.h"

struct FontHeightValue {
  uint32_t nHeight = 0;
  uint16_t nProp = 100;
  bool operator==(const FontHeightValue& r) const = default;
};

class FontHeightItem final : public ValueItem<FontHeightItem, FontHeightValue> {
 public:
  explicit FontHeightItem(uint16_t nNewWhich, uint32_t nHeight = 0, uint16_t nProp = 100)
      : ValueItem(nNewWhich, FontHeightValue{nHeight, nProp}) {}
  FontHeightItem(uint16_t nNewWhich, const FontHeightValue& rValue)
      : ValueItem(nNewWhich, rValue) {}
  ~FontHeightItem() override;

  uint32_t GetHeight() const { return GetValue().nHeight; }
  uint16_t GetProp() const { return GetValue().nProp; }

  static TypeId StaticType();
  static void Read(Stream& rStream, FontHeightValue& rValue);
  static void Write(Stream& rStream, const FontHeightValue& rValue);
  // The height's number.
  static String Text(const FontHeightValue& rValue);
};
