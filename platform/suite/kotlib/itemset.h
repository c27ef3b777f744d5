// ItemSet: the items of some which ids, over a pool. The set covers ranges of ids (they may
// overlap and come in any order: the set keeps them merged and ascending); an id in them is
// either set (an item of its own was put), disabled (a state set's answer), or not set, when
// the pool's default stands for it. The set owns copies of what was put.
//
// Stream form (little-endian): the 16-bit tag 0x5349, the 16-bit version (1), the 16-bit count
// of items, then per item in ascending which order: the which id, the item's stream version
// and the 32-bit length of its bytes, then those bytes. Only items of ids the pool covers are
// written: other ids (slot values of a request, say) have no kind to read them back with. A
// reader refuses the whole block, changing nothing, for a count or length beyond the bytes
// left, an id outside the pool or the set or out of order, a version above the one the pool's
// default answers, or item bytes that do not read as exactly one item.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "kotlib/itempool.h"
#include "kotlib/itemstate.h"
#include "kotlib/poolitem.h"
#include "kotlib/whichrange.h"

class Stream;

class ItemSet {
 public:
  // Over the ids of the pool and its secondary pools.
  explicit ItemSet(const ItemPool& rPool);
  ItemSet(const ItemPool& rPool, std::initializer_list<WhichRange> aRanges);
  ItemSet(const ItemPool& rPool, std::span<const WhichRange> aRanges);
  ItemSet(const ItemSet&) = delete;
  ItemSet& operator=(const ItemSet&) = delete;
  ~ItemSet();

  // A copy with the same pool, ranges, items and disabled ids; null when memory runs out.
  std::unique_ptr<ItemSet> Clone() const;

  const ItemPool& GetPool() const { return *pPool; }
  const std::vector<WhichRange>& GetRanges() const { return aRanges; }
  bool HasWhich(uint16_t nWhich) const;

  // The state of an id; ppItem receives the item that stands for it (the one put, or the
  // pool's default), null when none does.
  ItemState GetItemState(uint16_t nWhich, const PoolItem** ppItem = nullptr) const;
  // The item put for the id, else (bWithDefault) the pool's default, else null.
  const PoolItem* GetItem(uint16_t nWhich, bool bWithDefault = true) const;
  // The same, when the item is of class T (or derives from it); else null.
  template <class T>
  const T* GetItemOf(uint16_t nWhich, bool bWithDefault = true) const {
    const PoolItem* p = GetItem(nWhich, bWithDefault);
    return p && p->IsA(T::StaticType()) ? static_cast<const T*>(p) : nullptr;
  }

  // Puts a copy (or the item itself) under its which id, replacing what was there and ending a
  // disabled state. False for an id outside the set's ranges or when memory runs out.
  [[nodiscard]] bool Put(const PoolItem& rItem);
  [[nodiscard]] bool Put(std::unique_ptr<PoolItem> pItem);
  // Puts copies of the items set in the other set whose ids lie in this set's ranges; false
  // when memory ran out on the way (the items put so far stay).
  [[nodiscard]] bool Put(const ItemSet& rSet);
  // Clears the id's item or disabled state (0: of every id); answers how many were cleared.
  uint16_t ClearItem(uint16_t nWhich = 0);
  // Marks an id of the set's ranges disabled (its item, if any, goes).
  void DisableItem(uint16_t nWhich);

  // The items put, in ascending which order.
  uint16_t Count() const { return static_cast<uint16_t>(aItems.size()); }
  const PoolItem* GetItemAt(uint16_t nIndex) const;

  // The items of the pool's ids, each in the version it answers for the file format.
  [[nodiscard]] bool Store(Stream& rStream, uint16_t nFileFormat = ITEM_FILEFORMAT_CURRENT) const;
  // Replaces the items with those read (disabled ids stay); on failure the set is unchanged
  // and the stream's error is set (ERRCODE_IO_WRONGFORMAT, or ERRCODE_IO_NOMEMORY).
  [[nodiscard]] bool Load(Stream& rStream);

 private:
  using Items = std::vector<std::unique_ptr<PoolItem>>;
  void SetRanges(std::span<const WhichRange> aNewRanges);
  Items::const_iterator Find(uint16_t nWhich) const;
  bool IsDisabled(uint16_t nWhich) const;
  void EndDisabled(uint16_t nWhich);
  [[nodiscard]] bool ReadItems(Stream& rStream, Items& rRead) const;

  const ItemPool* pPool;
  std::vector<WhichRange> aRanges;
  Items aItems;                     // ascending by which id
  std::vector<uint16_t> aDisabled;  // ascending
};
