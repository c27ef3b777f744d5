/*
 * Gives the item its type identity, the address of a constant private to this file, and streams
 * the bare 32-bit value by the stream's own operators.
 */
#include "longvalueitem.h"

#include "kutils/stream.h"

namespace {
const char cLongValueItemType = 0;
}  // namespace

LongValueItem::~LongValueItem() = default;

TypeId LongValueItem::StaticType() { return &cLongValueItemType; }

void LongValueItem::Read(Stream& rStream, uint32_t& rValue) { rStream >> rValue; }

void LongValueItem::Write(Stream& rStream, const uint32_t& rValue) { rStream << rValue; }

String LongValueItem::Text(const uint32_t& rValue) { return String(rValue); }
