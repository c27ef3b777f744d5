// StringListItem: an item holding a reference on a shared list of texts, or none; GetList is
// the accessor through which a slot reads a list argument as its texts.
#pragma once

#include <cstdint>

#include "kotlib/sharedlistitem.h"
#include "kotlib/sharedstringlist.h"

class StringListItem final : public SharedListItem<StringListItem, SharedStringList> {
 public:
  using SharedListItem::SharedListItem;
  ~StringListItem() override;

  static TypeId StaticType();
  static uint32_t MostEntries(uint32_t nBytesLeft);
  static bool ReadEntry(Stream& rStream, SharedStringList& rList);
  static void WriteEntry(Stream& rStream, const SharedStringList& rList, uint32_t nPos);
  static String EntryText(const SharedStringList& rList, uint32_t nPos);
};
