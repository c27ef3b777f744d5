/*
 * Supplies the type mark, stream form and text of a pair of bytes. Read and Write must keep the
 * same order, or stored pairs come back swapped.
 */
#include "qimlib/qimpairitem.h"

#include "kutils/stream.h"

namespace {
// Only its address counts, as the type's identity.
const char cPairItemType = 0;
}  // namespace

QimPairItem::~QimPairItem() = default;

TypeId QimPairItem::StaticType() { return &cPairItemType; }

void QimPairItem::Read(Stream& rStream, QimPair& rValue) {
  rStream >> rValue.first >> rValue.second;
}

void QimPairItem::Write(Stream& rStream, const QimPair& rValue) {
  rStream << rValue.first << rValue.second;
}

String QimPairItem::Text(const QimPair& rValue) {
  // The pair (7, 12) gives "7,12".
  return String(static_cast<uint32_t>(rValue.first)) + String(",") +
         String(static_cast<uint32_t>(rValue.second));
}
