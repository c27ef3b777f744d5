#include "koxlib/fontitem.h"

#include "kutils/stream.h"

namespace {
const char cFontItemType = 0;
}  // namespace

FontItem::~FontItem() = default;

TypeId FontItem::StaticType() { return &cFontItemType; }

void FontItem::Read(Stream& rStream, FontItemValue& rValue) {
  rStream >> rValue.nFamily;
  rStream.ReadByteString(rValue.aName);
  rStream.ReadByteString(rValue.aStyleName);
  rStream >> rValue.nPitch >> rValue.nCharSet;
}

void FontItem::Write(Stream& rStream, const FontItemValue& rValue) {
  rStream << rValue.nFamily;
  rStream.WriteByteString(rValue.aName);
  rStream.WriteByteString(rValue.aStyleName);
  rStream << rValue.nPitch << rValue.nCharSet;
}

String FontItem::Text(const FontItemValue& rValue) { return rValue.aName; }
