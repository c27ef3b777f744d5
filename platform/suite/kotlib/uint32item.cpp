/*
 * Supplies what ValueItem needs for a 32-bit number; a marker of its own keeps its type apart from
 * that of UInt16Item.
 */
#include "kotlib/uint32item.h"

#include "kutils/stream.h"

namespace {
const char cUInt32ItemType = 0;
}  // namespace

UInt32Item::~UInt32Item() = default;

TypeId UInt32Item::StaticType() { return &cUInt32ItemType; }

void UInt32Item::Read(Stream& rStream, uint32_t& rValue) { rStream >> rValue; }

void UInt32Item::Write(Stream& rStream, const uint32_t& rValue) { rStream << rValue; }

String UInt32Item::Text(const uint32_t& rValue) { return String(rValue); }
