/*
 * Stores items and announces single changes to listeners. Put passes the two request ids to the
 * owning entry and everything else to Keep, which stores first and broadcasts afterwards. PutRange
 * goes through Put for each item in range, so it can broadcast many times and even set off
 * requests, while Replace bypasses both. Broadcasts run under a reference from Held, so a listener
 * may release the set.
 */
#include "tavfrm/messageitemset.h"

#include <new>

#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "tavfrm/idhint.h"
#include "tavfrm/messagecacheentry.h"
#include "tavfrm/messageitem.h"
#include "tavfrm/messageitemhint.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messagepool.h"

namespace {

// Two ranges, since the object account ids 9069 to 9072 lie far above 620; an id between them,
// such as 5380, has no place here.
constexpr WhichRange kRanges[] = {
    {MESSAGE_ITEM_FIRST, MESSAGE_ITEM_LAST},
    {FOLDER_ITEM_OBJECT_MAIL_ACCOUNT, FOLDER_ITEM_OBJECT_NEWS_ACCOUNT}};

}  // namespace

MessageItemSet::MessageItemSet() : aItems(GetMessagePool(), kRanges) {}

MessageItemSet::~MessageItemSet() = default;

MessageItemSet* MessageItemSet::Create() { return new (std::nothrow) MessageItemSet; }

String MessageItemSet::GetText(uint16_t nWhich) const {
  const StringItem* p = GetItemOf<StringItem>(nWhich);
  return p ? p->GetValue() : String();
}

bool MessageItemSet::GetBool(uint16_t nWhich, bool bDefault) const {
  const BoolItem* p = GetItemOf<BoolItem>(nWhich);
  return p ? p->GetValue() : bDefault;
}

PelMessage* MessageItemSet::GetMessage() const {
  const MessageItem* p = GetItemOf<MessageItem>(MESSAGE_ITEM_MESSAGE);
  return p ? p->GetMessage() : nullptr;
}

const PoolItem* MessageItemSet::Keep(const PoolItem& rItem) {
  if (!aItems.Put(rItem)) return nullptr;
  const uint16_t nWhich = rItem.Which();
  // A listener that lets the set go does not end it under our feet.
  const CountedRef<MessageItemSet> aHold(Held());
  Broadcast(MessageItemHint(nWhich));
  // Looked up again after the broadcast, because a listener may have changed the item meanwhile.
  return GetItem(nWhich);
}

const PoolItem* MessageItemSet::Put(const PoolItem& rItem) {
  const uint16_t nWhich = rItem.Which();
  // Without an entry, both ids are kept like ordinary items.
  if (pEntry != nullptr && (nWhich == MESSAGE_ITEM_NEW_MESSAGE || nWhich == MESSAGE_ITEM_SEND))
    return pEntry->Answer(rItem);
  return Keep(rItem);
}

bool MessageItemSet::PutRange(const ItemSet& rSet, uint16_t nFrom, uint16_t nTo) {
  bool bOk = true;
  for (uint16_t n = 0; n < rSet.Count(); ++n) {
    const PoolItem* p = rSet.GetItemAt(n);
    // A refused item does not stop the loop; the remaining ones are still tried.
    if (p->Which() >= nFrom && p->Which() <= nTo && Put(*p) == nullptr) bOk = false;
  }
  return bOk;
}

bool MessageItemSet::ClearItem(uint16_t nWhich) {
  // An absent item causes no hint.
  if (!HasItem(nWhich)) return false;
  aItems.ClearItem(nWhich);
  const CountedRef<MessageItemSet> aHold(Held());
  Broadcast(MessageItemHint(nWhich));
  return true;
}

bool MessageItemSet::Replace(const ItemSet& rSet) {
  // Cleared first, so that ids missing from the other set do not survive.
  aItems.ClearItem();
  return aItems.Put(rSet);
}

uint32_t MessageItemSet::Commit() { return pEntry != nullptr ? pEntry->Commit() : 0; }

MessageItemSet* MessageItemSet::Held() {
  // A set nobody references yet is its maker's to end; a reference taken here would end it.
  return (GetRefCount() & COUNTED_FRESH) != 0 ? nullptr : this;
}

void MessageItemSet::BroadcastFetched() {
  const CountedRef<MessageItemSet> aHold(Held());
  Broadcast(IdHint(MESSAGE_HINT_FETCHED));
}
