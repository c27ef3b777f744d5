// MessageItemSet: the items of a message-cache entry (the header values, the message object,
// the location; tavfrm/messageitemids.h), or a set of their own for a message written out
// alone. It is shared by reference count and tells its listeners of every item put or taken
// out (MessageItemHint) and of the end of a fetch (IdHint 11).
//
// The entry that owns the set answers the requests put into it instead of keeping them: the
// outbox makes a new message entry for 561, a message is sent for 562. Commit keeps the items
// where the entry keeps its message.
#pragma once

#include <cstdint>

#include "kotlib/broadcaster.h"
#include "kotlib/itemset.h"
#include "kutils/countedobject.h"
#include "kutils/string.h"

class MessageCacheEntry;
class PelMessage;

class MessageItemSet : public CountedObject, public Broadcaster {
 public:
  // A new set over the message pool, not yet referenced; null when memory runs out.
  static MessageItemSet* Create();

  const ItemSet& GetItemSet() const { return aItems; }
  // The item put for the id; null when none was.
  const PoolItem* GetItem(uint16_t nWhich) const { return aItems.GetItem(nWhich, false); }
  template <class T>
  const T* GetItemOf(uint16_t nWhich) const {
    return aItems.GetItemOf<T>(nWhich, false);
  }
  bool HasItem(uint16_t nWhich) const { return GetItem(nWhich) != nullptr; }
  // A string item's text, empty when there is none.
  String GetText(uint16_t nWhich) const;
  // A bool item's value, bDefault when there is none.
  bool GetBool(uint16_t nWhich, bool bDefault = false) const;
  // The message object of item 527, or null.
  PelMessage* GetMessage() const;

  // Puts a copy of the item and tells the listeners; a request goes to the entry. Answers the
  // item as it stands in the set afterwards (for a new-message request, the request holding
  // its answer); null when refused: an id outside the set, memory short, or a request that
  // failed (the entry's last result tells why).
  const PoolItem* Put(const PoolItem& rItem);
  // Copies of the items of the other set whose ids lie in nFrom..nTo; false when one could not
  // be put (those put so far stay).
  [[nodiscard]] bool PutRange(const ItemSet& rSet, uint16_t nFrom, uint16_t nTo);
  // Takes the id's item out; false when there was none.
  bool ClearItem(uint16_t nWhich);
  // The items of the set in place of all of these, telling nothing (a stored message read
  // back); false when memory ran out (the set is then empty).
  [[nodiscard]] bool Replace(const ItemSet& rSet);

  // Keeps the items where the entry keeps its message (the outbox's folder, a folder's index);
  // a set of its own, and a loose entry's, keep nothing. 0, or the error code of the store.
  uint32_t Commit();

  // The entry that owns the set; null for a set of its own or once the entry ended.
  MessageCacheEntry* GetEntry() const { return pEntry; }

  // Tells the listeners that a fetch ended (the entry does it).
  void BroadcastFetched();

 private:
  friend class MessageCacheEntry;
  MessageItemSet();
  ~MessageItemSet() override;
  const PoolItem* Keep(const PoolItem& rItem);
  MessageItemSet* Held();

  ItemSet aItems;
  MessageCacheEntry* pEntry = nullptr;
};
