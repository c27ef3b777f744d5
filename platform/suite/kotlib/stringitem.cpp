/*
 * Passes a text to and from the stream as a byte string; Read and Write must stay a pair. The
 * display text is the value itself.
 */
#include "kotlib/stringitem.h"

#include "kutils/stream.h"

namespace {
const char cStringItemType = 0;
}  // namespace

StringItem::~StringItem() = default;

TypeId StringItem::StaticType() { return &cStringItemType; }

void StringItem::Read(Stream& rStream, String& rValue) { rStream.ReadByteString(rValue); }

void StringItem::Write(Stream& rStream, const String& rValue) { rStream.WriteByteString(rValue); }

String StringItem::Text(const String& rValue) { return rValue; }
