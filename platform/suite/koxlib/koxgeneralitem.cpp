#include "koxlib/koxgeneralitem.h"

#include "kutils/stream.h"

namespace {

const char cKoxGeneralItemType = 0;

}  // namespace

KoxGeneralItem::~KoxGeneralItem() = default;

TypeId KoxGeneralItem::StaticType() { return &cKoxGeneralItemType; }

void KoxGeneralItem::Read(Stream& rStream, uint16_t& rValue) {
  StreamFormatSaver aFormat(rStream);
  rStream >> rValue;
}

void KoxGeneralItem::Write(Stream& rStream, const uint16_t& rValue) {
  StreamFormatSaver aFormat(rStream);
  rStream << rValue;
}

String KoxGeneralItem::Text(const uint16_t& rValue) { return String(static_cast<uint32_t>(rValue)); }
