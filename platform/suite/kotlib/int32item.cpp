/*
 * Supplies the type identity and the read, write and text functions of a signed 32-bit item; the
 * number is streamed unchanged.
 */
#include "kotlib/int32item.h"

#include "kutils/stream.h"

namespace {
const char cInt32ItemType = 0;
}  // namespace

Int32Item::~Int32Item() = default;

TypeId Int32Item::StaticType() { return &cInt32ItemType; }

void Int32Item::Read(Stream& rStream, int32_t& rValue) { rStream >> rValue; }

void Int32Item::Write(Stream& rStream, const int32_t& rValue) { rStream << rValue; }

String Int32Item::Text(const int32_t& rValue) { return String(rValue); }
