// CellColorItem: the character item of a cell's text editor that gives its text colour (which
// id 4005).
#pragma once

#include "foundation/color.h"
#include "kotlib/valueitem.h"

class CellColorItem final : public ValueItem<CellColorItem, Color> {
 public:
  CellColorItem(uint16_t nNewWhich, const Color& rNewValue) : ValueItem(nNewWhich, rNewValue) {}
  ~CellColorItem() override;

  static TypeId StaticType();
  static void Read(Stream& rStream, Color& rValue) { Color::Read(rStream, rValue); }
  static void Write(Stream& rStream, const Color& rValue) { Color::Write(rStream, rValue); }
  static String Text(const Color&) { return String(); }
};
