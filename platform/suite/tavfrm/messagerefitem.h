// MessageRefItem: an item that holds a counted reference to a message-cache entry (the
// message an application request answers, an object whose folder chain is asked for). It lives
// in requests only: it has no stream form.
#pragma once

#include <cstdint>

#include "kutils/countedobject.h"
#include "tavfrm/messagecacheentry.h"
#include "tavfrm/unstoreditem.h"

class MessageRefItem final : public UnstoredItem {
 public:
  MessageRefItem(uint16_t nNewWhich, MessageCacheEntry* pNewEntry)
      : UnstoredItem(nNewWhich), pEntry(pNewEntry) {}
  ~MessageRefItem() override;

  MessageCacheEntry* GetEntry() const { return pEntry.Get(); }

  static TypeId StaticType();
  TypeId GetType() const override { return StaticType(); }
  bool IsA(TypeId aType) const override;
  // The same entry.
  bool Equals(const PoolItem& rItem) const override;
  std::unique_ptr<PoolItem> Clone() const override;

 private:
  CountedRef<MessageCacheEntry> pEntry;
};
