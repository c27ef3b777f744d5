#include "koxlib/coloritem.h"

#include "kutils/stream.h"

namespace {
const char cColorItemType = 0;
}  // namespace

ColorItem::~ColorItem() = default;

TypeId ColorItem::StaticType() { return &cColorItemType; }

void ColorItem::Read(Stream& rStream, Color& rValue) { Color::Read(rStream, rValue); }

void ColorItem::Write(Stream& rStream, const Color& rValue) { Color::Write(rStream, rValue); }

String ColorItem::Text(const Color& rValue) {
  return String(uint32_t{rValue.GetRed()}) + "," + String(uint32_t{rValue.GetGreen()}) + "," +
         String(uint32_t{rValue.GetBlue()});
}
