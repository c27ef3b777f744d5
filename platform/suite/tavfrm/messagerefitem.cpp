/*
 * Carries a cache entry through a request as an item, sharing the entry instead of copying it.
 */
#include "tavfrm/messagerefitem.h"

#include <new>

namespace {
// Its address is the type's identity; the value is never read.
const char cMessageRefItemType = 0;
}  // namespace

MessageRefItem::~MessageRefItem() = default;

TypeId MessageRefItem::StaticType() { return &cMessageRefItemType; }

bool MessageRefItem::IsA(TypeId aType) const {
  return aType == StaticType() || UnstoredItem::IsA(aType);
}

bool MessageRefItem::Equals(const PoolItem& rItem) const {
  // The type is compared first, which makes the cast valid.
  return rItem.GetType() == GetType() &&
         static_cast<const MessageRefItem&>(rItem).pEntry.Get() == pEntry.Get();
}

std::unique_ptr<PoolItem> MessageRefItem::Clone() const {
  return std::unique_ptr<PoolItem>(new (std::nothrow) MessageRefItem(Which(), pEntry.Get()));
}
