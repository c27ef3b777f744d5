/*
 * Copies an item that is nothing but its id, so Clone and Create both build a fresh one from
 * Which().
 */
#include "tavfrm/voiditem.h"

#include <new>

namespace {
const char cVoidItemType = 0;
}  // namespace

VoidItem::~VoidItem() = default;

TypeId VoidItem::StaticType() { return &cVoidItemType; }

bool VoidItem::IsA(TypeId aType) const { return aType == StaticType() || PoolItem::IsA(aType); }

std::unique_ptr<PoolItem> VoidItem::Clone() const {
  // Running out of memory gives a null pointer here, not an exception.
  return std::unique_ptr<PoolItem>(new (std::nothrow) VoidItem(Which()));
}

std::unique_ptr<PoolItem> VoidItem::Create(Stream& rStream, uint16_t) const {
  return Checked(rStream, std::unique_ptr<PoolItem>(new (std::nothrow) VoidItem(Which())));
}
