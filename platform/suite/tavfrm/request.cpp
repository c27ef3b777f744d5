/*
 * Keeps a slot call's arguments and its return value, and owns both.
 */
#include "tavfrm/request.h"

#include "kotlib/poolitem.h"

Request::Request(uint16_t nSlot, uint16_t nCallMode, std::unique_ptr<ItemSet> pArgs)
    : nSlotId(nSlot), nMode(nCallMode), pArgItems(std::move(pArgs)) {}

Request::~Request() = default;

const PoolItem* Request::GetArg(uint16_t nWhich) const {
  return pArgItems ? pArgItems->GetItem(nWhich, false) : nullptr;
}

bool Request::SetReturnValue(const PoolItem& rItem) {
  std::unique_ptr<PoolItem> p = rItem.Clone();
  // When the copy fails, an earlier return value stays in place.
  if (!p) return false;
  pReturn = std::move(p);
  return true;
}
