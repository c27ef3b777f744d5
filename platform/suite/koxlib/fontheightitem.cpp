#include "koxlib/fontheightitem.h"

#include "kutils/stream.h"

namespace {
const char cFontHeightItemType = 0;
}  // namespace

FontHeightItem::~FontHeightItem() = default;

TypeId FontHeightItem::StaticType() { return &cFontHeightItemType; }

void FontHeightItem::Read(Stream& rStream, FontHeightValue& rValue) {
  rStream >> rValue.nHeight >> rValue.nProp;
}

void FontHeightItem::Write(Stream& rStream, const FontHeightValue& rValue) {
  rStream << rValue.nHeight << rValue.nProp;
}

String FontHeightItem::Text(const FontHeightValue& rValue) { return String(rValue.nHeight); }
