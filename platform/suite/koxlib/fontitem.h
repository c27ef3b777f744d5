// FontItem: the font of a text by family, face name and style name, with its pitch and
// character set. Stream form: family (16-bit), face name and style name (each a byte string),
// pitch (16-bit), character set (16-bit).
#pragma once

#include <cstdint>

#include <utility>
#include "kotlib/valueitem.h"

#include "kutils/string.h"

struct FontItemValue {
  uint16_t nFamily = 0;
  String aName;
  String aStyleName;
  uint16_t nPitch = 0;
  uint16_t nCharSet = 0;
  bool operator==(const FontItemValue& r) const = default;
};

class FontItem final : public ValueItem<FontItem, FontItemValue> {
 public:
  explicit FontItem(uint16_t nNewWhich, FontItemValue aNewValue = {})
      : ValueItem(nNewWhich, std::move(aNewValue)) {}
  ~FontItem() override;

  static TypeId StaticType();
  static void Read(Stream& rStream, FontItemValue& rValue);
  static void Write(Stream& rStream, const FontItemValue& rValue);
  // The face name.
  static String Text(const FontItemValue& rValue);
};
