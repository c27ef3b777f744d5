// ItemPool: the registry of one family of items. It names the family, covers one range of
// which ids (at most 0xFFFF of them, 0 is none) and holds per id the default item (owned, or
// shared with other pools that the owner keeps alive), the slot the id is bound to with its
// flags, and the pool's metric. A secondary pool extends it by further ids (the formatting
// items of another library, say); the lookups below go on into it.
//
// Stream form (little-endian): the 16-bit tag 0x4C50, the 16-bit version (1), the name as a
// 16-bit length and its characters, the first and last which id, the default metric (16-bit)
// and a byte telling whether the secondary pool's block follows. A pool reads back only a block
// of its own name and range, written by this version or an earlier one; the defaults, bindings
// and the secondary pool come from the code that built it, the metric from the block.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "foundation/mapmode.h"
#include "kotlib/poolitem.h"
#include "kutils/string.h"

class Stream;

// The binding of a which id: the slot id (0: none) and the pool flags.
struct ItemInfo {
  uint16_t nSlotId = 0;
  uint16_t nFlags = 0;
};
// The flag of the items bound to a slot.
constexpr uint16_t ITEM_POOL_SLOT = 0x0001;

class ItemPool {
 public:
  // A range that begins at 0 begins at 1; one whose end lies before its start is empty.
  ItemPool(const String& rName, uint16_t nFirstWhich, uint16_t nLastWhich);
  ItemPool(const ItemPool&) = delete;
  ItemPool& operator=(const ItemPool&) = delete;
  ~ItemPool();

  const String& GetName() const { return aName; }
  uint16_t GetFirstWhich() const { return nFirst; }
  uint16_t GetLastWhich() const { return nLast; }
  // The pool's own range.
  bool IsInRange(uint16_t nWhich) const { return nWhich >= nFirst && nWhich <= nLast; }
  // This pool or the secondary pool in the chain that covers the id; null when none does.
  const ItemPool* FindPool(uint16_t nWhich) const;

  // The secondary pool (not owned; it outlives this one). False when it would close a circle.
  [[nodiscard]] bool SetSecondaryPool(ItemPool* pPool);
  ItemPool* GetSecondaryPool() const { return pSecondary; }

  // The bindings of the range, one per id in id order: a table of the owner that outlives the
  // pool. False when the count does not match the range.
  [[nodiscard]] bool SetItemInfos(std::span<const ItemInfo> aInfos);
  // The slot of an id, searched through the chain; the id itself when it is bound to none.
  uint16_t GetSlotId(uint16_t nWhich) const;
  // The id bound to a slot, in this pool or (deep) in the chain too; the slot itself when
  // none is.
  uint16_t GetWhich(uint16_t nSlotId, bool bDeep = true) const;
  uint16_t GetFlags(uint16_t nWhich) const;

  // Defaults shared with other pools, one per id in id order (null: none): the caller keeps
  // them alive. False when the count does not match the range, an item's which id is not its
  // place's, or memory runs out; nothing changes then.
  [[nodiscard]] bool SetSharedDefaults(std::span<const PoolItem* const> aDefaults);
  // A default that the pool owns, for the id it carries; false when the id is not the pool's
  // or memory runs out.
  [[nodiscard]] bool SetDefault(std::unique_ptr<PoolItem> pDefault);
  // Searched through the chain; null when the id has none.
  const PoolItem* GetDefaultItem(uint16_t nWhich) const;

  void SetDefaultMetric(MapUnit eUnit) { eMetric = eUnit; }
  // The metric of the pool that covers the id (this pool's for others).
  MapUnit GetMetric(uint16_t nWhich) const;

  // Errors go into the stream: ERRCODE_IO_WRONGFORMAT for a block that is not this pool's.
  [[nodiscard]] bool Store(Stream& rStream) const;
  [[nodiscard]] bool Load(Stream& rStream);

 private:
  uint32_t RangeSize() const { return nLast >= nFirst ? uint32_t{nLast} - nFirst + 1 : 0; }
  [[nodiscard]] bool MakeDefaultTables();
  [[nodiscard]] bool ReadBlock(Stream& rStream, MapUnit& rMetric) const;

  String aName;
  uint16_t nFirst;
  uint16_t nLast;
  MapUnit eMetric = MAP_100TH_MM;
  ItemPool* pSecondary = nullptr;
  const ItemInfo* pInfos = nullptr;
  std::unique_ptr<const PoolItem*[]> pDefaults;
  std::unique_ptr<std::unique_ptr<PoolItem>[]> pOwnedDefaults;
};
