// RecordNumberListItem: the request argument that names records of the address book by their
// 1-based numbers: a reference on a shared list of 32-bit numbers (or none). Copies share the
// list; two are equal when both hold none or their lists hold the same numbers; the text is
// the numbers in decimal with ";" between them.
#pragma once

#include <cstdint>

#include "kotlib/sharedlistitem.h"
#include "kotlib/sharednumberlist.h"

class RecordNumberListItem final : public SharedListItem<RecordNumberListItem, SharedNumberList> {
 public:
  using SharedListItem::SharedListItem;
  ~RecordNumberListItem() override;

  static TypeId StaticType();
  static uint32_t MostEntries(uint32_t nBytesLeft);
  static bool ReadEntry(Stream& rStream, SharedNumberList& rList);
  static void WriteEntry(Stream& rStream, const SharedNumberList& rList, uint32_t nPos);
  static String EntryText(const SharedNumberList& rList, uint32_t nPos);
};
