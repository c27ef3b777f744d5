/*
 * Lets SharedListItem store and read a list of texts entry by entry, each as a byte string.
 */
#include "kotlib/stringlistitem.h"

namespace {
const char cStringListItemType = 0;
}  // namespace

StringListItem::~StringListItem() = default;

TypeId StringListItem::StaticType() { return &cStringListItemType; }

// Each text takes its 16-bit length at least.
uint32_t StringListItem::MostEntries(uint32_t nBytesLeft) { return nBytesLeft / 2; }

bool StringListItem::ReadEntry(Stream& rStream, SharedStringList& rList) {
  String aText;
  rStream.ReadByteString(aText);
  // Tested before Append, so that a stream ending early stops Create's loop at once instead of
  // adding a text for each entry still counted.
  if (rStream.IsEof()) return false;
  rList.Append(aText);
  return true;
}

void StringListItem::WriteEntry(Stream& rStream, const SharedStringList& rList, uint32_t nPos) {
  rStream.WriteByteString(rList.Get(nPos));
}

String StringListItem::EntryText(const SharedStringList& rList, uint32_t nPos) {
  return rList.Get(nPos);
}
