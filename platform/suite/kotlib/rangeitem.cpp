/*
 * Streams a range as nFrom, then nTo; Read and Write must keep the same order, or ranges come back
 * reversed.
 */
#include "kotlib/rangeitem.h"

#include "kutils/stream.h"

namespace {
const char cRangeItemType = 0;
}  // namespace

RangeItem::~RangeItem() = default;

TypeId RangeItem::StaticType() { return &cRangeItemType; }

void RangeItem::Read(Stream& rStream, WhichRange& rValue) { rStream >> rValue.nFrom >> rValue.nTo; }

void RangeItem::Write(Stream& rStream, const WhichRange& rValue) {
  rStream << rValue.nFrom << rValue.nTo;
}

// The bounds are not sorted: {5, 10} gives "5-10" and {10, 5} gives "10-5".
String RangeItem::Text(const WhichRange& rValue) {
  String aText(static_cast<uint32_t>(rValue.nFrom));
  aText += '-';
  aText += String(static_cast<uint32_t>(rValue.nTo));
  return aText;
}
