/*
 * Supplies the type identity, stream form and text that ValueItem asks of a 16-bit number; the
 * marker's address is the identity, not its value.
 */
#include "kotlib/uint16item.h"

#include "kutils/stream.h"

namespace {
const char cUInt16ItemType = 0;
}  // namespace

UInt16Item::~UInt16Item() = default;

TypeId UInt16Item::StaticType() { return &cUInt16ItemType; }

void UInt16Item::Read(Stream& rStream, uint16_t& rValue) { rStream >> rValue; }

void UInt16Item::Write(Stream& rStream, const uint16_t& rValue) { rStream << rValue; }

String UInt16Item::Text(const uint16_t& rValue) { return String(static_cast<uint32_t>(rValue)); }
