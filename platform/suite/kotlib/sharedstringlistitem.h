// SharedStringListItem: an item holding a reference on a shared list of 32-bit entries (the
// rows or records a request names), or none. Its text is the entries in decimal.
#pragma once

#include <cstdint>

#include "kotlib/sharedlistitem.h"
#include "kotlib/sharednumberlist.h"

class SharedStringListItem final : public SharedListItem<SharedStringListItem, SharedNumberList> {
 public:
  using SharedListItem::SharedListItem;
  ~SharedStringListItem() override;

  static TypeId StaticType();
  static uint32_t MostEntries(uint32_t nBytesLeft);
  static bool ReadEntry(Stream& rStream, SharedNumberList& rList);
  static void WriteEntry(Stream& rStream, const SharedNumberList& rList, uint32_t nPos);
  static String EntryText(const SharedNumberList& rList, uint32_t nPos);
};
