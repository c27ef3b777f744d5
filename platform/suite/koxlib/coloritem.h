// ColorItem: the colour of a text, written in the colour's own stream form.
#pragma once

#include <cstdint>

#include "foundation/color.h"
#include "kotlib/valueitem.h"

class ColorItem final : public ValueItem<ColorItem, Color> {
 public:
  explicit ColorItem(uint16_t nNewWhich, const Color& rColor = Color())
      : ValueItem(nNewWhich, rColor) {}
  ~ColorItem() override;

  static TypeId StaticType();
  static void Read(Stream& rStream, Color& rValue);
  static void Write(Stream& rStream, const Color& rValue);
  // "R,G,B" of the effective 16-bit components.
  static String Text(const Color& rValue);
};
