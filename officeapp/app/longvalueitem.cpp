#include "longvalueitem.h"

#include <cstdio>

#include "kutils/stream.h"

namespace {
const char cLongValueItemType = 0;
}  // namespace

LongValueItem::~LongValueItem() = default;

TypeId LongValueItem::StaticType() { return &cLongValueItemType; }

// The word is an address of this task: it is written as 64 bits, low half first.
void LongValueItem::Read(Stream& rStream, uintptr_t& rValue) {
  uint32_t nLow = 0;
  uint32_t nHigh = 0;
  rStream >> nLow >> nHigh;
  rValue = static_cast<uintptr_t>((uint64_t{nHigh} << 32) | nLow);
}

void LongValueItem::Write(Stream& rStream, const uintptr_t& rValue) {
  const uint64_t nValue = rValue;
  rStream << static_cast<uint32_t>(nValue) << static_cast<uint32_t>(nValue >> 32);
}

String LongValueItem::Text(const uintptr_t& rValue) {
  char aBuffer[24];
  std::snprintf(aBuffer, sizeof aBuffer, "%llu", static_cast<unsigned long long>(rValue));
  return String(aBuffer);
}
