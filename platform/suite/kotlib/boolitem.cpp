/*
 * Stores a flag as one byte, written as 0 or 1, and uses the address of a private constant as the
 * identity of the type.
 */
#include "kotlib/boolitem.h"

#include "kutils/stream.h"

namespace {
const char cBoolItemType = 0;
}  // namespace

BoolItem::~BoolItem() = default;

TypeId BoolItem::StaticType() { return &cBoolItemType; }

void BoolItem::Read(Stream& rStream, bool& rValue) {
  uint8_t n = 0;
  rStream >> n;
  rValue = n != 0;
}

void BoolItem::Write(Stream& rStream, const bool& rValue) {
  rStream << static_cast<uint8_t>(rValue ? 1 : 0);
}

String BoolItem::Text(const bool& rValue) { return String(rValue ? "TRUE" : "FALSE"); }
