/*
 * Reads and writes the entries of a number list as 32-bit values, one per call from the loops in
 * SharedListItem.
 */
#include "kotlib/sharedstringlistitem.h"

#include <algorithm>

namespace {
const char cSharedStringListItemType = 0;
}  // namespace

SharedStringListItem::~SharedStringListItem() = default;

TypeId SharedStringListItem::StaticType() { return &cSharedStringListItemType; }

// An entry takes four bytes, so 10 bytes left allow 2. The cap equals a new list's default limit,
// so Append has room for every count that Create lets through.
uint32_t SharedStringListItem::MostEntries(uint32_t nBytesLeft) {
  return std::min(nBytesLeft / 4, LIST_BLOCK_MAX);
}

bool SharedStringListItem::ReadEntry(Stream& rStream, SharedNumberList& rList) {
  int32_t nEntry = 0;
  rStream >> nEntry;
  return rList.Append(nEntry);
}

void SharedStringListItem::WriteEntry(Stream& rStream, const SharedNumberList& rList,
                                      uint32_t nPos) {
  rStream << rList.Get(nPos);
}

String SharedStringListItem::EntryText(const SharedNumberList& rList, uint32_t nPos) {
  return String(rList.Get(nPos));
}
