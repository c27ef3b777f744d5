// CellFontItem: the character item of a cell's text editor that names its font face: family,
// name, style name, pitch and character set (which id 4006).
#pragma once

#include <cstdint>

#include "kotlib/valueitem.h"
#include "kutils/string.h"

struct CellFontFace {
  uint16_t nFamily = 0;
  String aName;
  String aStyleName;
  uint16_t nPitch = 0;
  uint16_t nCharSet = 0;
  friend bool operator==(const CellFontFace&, const CellFontFace&) = default;
};

class CellFontItem final : public ValueItem<CellFontItem, CellFontFace> {
 public:
  CellFontItem(uint16_t nNewWhich, CellFontFace aNewValue) : ValueItem(nNewWhich, aNewValue) {}
  ~CellFontItem() override;

  static TypeId StaticType();
  static void Read(Stream& rStream, CellFontFace& rValue);
  static void Write(Stream& rStream, const CellFontFace& rValue);
  static String Text(const CellFontFace& rValue) { return rValue.aName; }
};
