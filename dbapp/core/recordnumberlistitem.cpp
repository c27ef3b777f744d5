/*
 * Gives the item a type identity of its own and borrows everything about its entries from
 * SharedStringListItem. A change to how that item reads, writes or shows an entry therefore
 * changes this one as well.
 */
#include "core/recordnumberlistitem.h"

#include "kotlib/sharedstringlistitem.h"

namespace {
// Only the address matters: it is the type id, so the variable must not be shared with another
// type.
const char cRecordNumberListItemType = 0;
}  // namespace

// The entries are read, written and shown as those of the other items over number lists.
RecordNumberListItem::~RecordNumberListItem() = default;

TypeId RecordNumberListItem::StaticType() { return &cRecordNumberListItemType; }

uint32_t RecordNumberListItem::MostEntries(uint32_t nBytesLeft) {
  return SharedStringListItem::MostEntries(nBytesLeft);
}

bool RecordNumberListItem::ReadEntry(Stream& rStream, SharedNumberList& rList) {
  return SharedStringListItem::ReadEntry(rStream, rList);
}

void RecordNumberListItem::WriteEntry(Stream& rStream, const SharedNumberList& rList,
                                      uint32_t nPos) {
  SharedStringListItem::WriteEntry(rStream, rList, nPos);
}

String RecordNumberListItem::EntryText(const SharedNumberList& rList, uint32_t nPos) {
  return SharedStringListItem::EntryText(rList, nPos);
}
