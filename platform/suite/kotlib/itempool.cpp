/*
 * Maps which ids to slot ids, flags, default items and metrics for one range, and looks for ids
 * outside it along a chain of secondary pools. FindPool picks the pool in charge, and the lookups
 * index its tables by the id less nFirst, so a table needs exactly one entry for each id of the
 * range. Store and Load walk the same chain with one header block per pool; the items are not part
 * of it.
 */
#include "kotlib/itempool.h"

#include <new>

#include "kutils/stream.h"

namespace {

constexpr uint16_t kPoolTag = 0x4C50;
constexpr uint16_t kPoolVersion = 1;

}  // namespace

ItemPool::ItemPool(const String& rName, uint16_t nFirstWhich, uint16_t nLastWhich)
    : aName(rName), nFirst(nFirstWhich == 0 ? 1 : nFirstWhich), nLast(nLastWhich) {}

ItemPool::~ItemPool() = default;

const ItemPool* ItemPool::FindPool(uint16_t nWhich) const {
  for (const ItemPool* p = this; p; p = p->pSecondary)
    if (p->IsInRange(nWhich)) return p;
  return nullptr;
}

bool ItemPool::SetSecondaryPool(ItemPool* pPool) {
  // Refuses a chain that already leads back to this pool, since the walks along pSecondary would
  // never end. A null pPool passes and detaches the secondary pool.
  for (const ItemPool* p = pPool; p; p = p->pSecondary)
    if (p == this) return false;
  pSecondary = pPool;
  return true;
}

bool ItemPool::SetItemInfos(std::span<const ItemInfo> aInfos) {
  if (aInfos.size() != RangeSize()) return false;
  // Only the pointer is kept, so the infos must live as long as the pool uses them.
  pInfos = aInfos.data();
  return true;
}

uint16_t ItemPool::GetSlotId(uint16_t nWhich) const {
  const ItemPool* p = FindPool(nWhich);
  if (!p || !p->pInfos) return nWhich;
  const uint16_t nSlot = p->pInfos[nWhich - p->nFirst].nSlotId;
  return nSlot != 0 ? nSlot : nWhich;
}

// The first match along the chain wins; a slot id that no searched table holds comes back
// unchanged.
uint16_t ItemPool::GetWhich(uint16_t nSlotId, bool bDeep) const {
  for (const ItemPool* p = this; p; p = bDeep ? p->pSecondary : nullptr) {
    for (uint32_t n = 0; p->pInfos && n < p->RangeSize(); ++n)
      if (p->pInfos[n].nSlotId == nSlotId) return static_cast<uint16_t>(p->nFirst + n);
  }
  return nSlotId;
}

uint16_t ItemPool::GetFlags(uint16_t nWhich) const {
  const ItemPool* p = FindPool(nWhich);
  return p && p->pInfos ? p->pInfos[nWhich - p->nFirst].nFlags : 0;
}

bool ItemPool::MakeDefaultTables() {
  if (pDefaults) return true;
  const uint32_t nSize = RangeSize();
  // The closing parentheses zero the array, so defaults not yet set read as null. Both tables are
  // allocated before either is kept, so a failure leaves the pool as it was.
  std::unique_ptr<const PoolItem*[]> pNew(new (std::nothrow) const PoolItem*[nSize]());
  std::unique_ptr<std::unique_ptr<PoolItem>[]> pOwned(new (std::nothrow)
                                                          std::unique_ptr<PoolItem>[nSize]);
  if (!pNew || !pOwned) return false;
  pDefaults = std::move(pNew);
  pOwnedDefaults = std::move(pOwned);
  return true;
}

bool ItemPool::SetSharedDefaults(std::span<const PoolItem* const> aDefaults) {
  if (aDefaults.size() != RangeSize()) return false;
  // All entries are checked before anything changes, and null ones are allowed. With nFirst 100,
  // the entry at index 2 must have the which id 102.
  for (uint32_t n = 0; n < aDefaults.size(); ++n)
    if (aDefaults[n] && aDefaults[n]->Which() != nFirst + n) return false;
  if (!MakeDefaultTables()) return false;
  for (uint32_t n = 0; n < aDefaults.size(); ++n) {
    // Frees a default the pool owned at this place; pointers to it from GetDefaultItem end here.
    pOwnedDefaults[n].reset();
    pDefaults[n] = aDefaults[n];
  }
  return true;
}

bool ItemPool::SetDefault(std::unique_ptr<PoolItem> pDefault) {
  if (!pDefault || !IsInRange(pDefault->Which()) || !MakeDefaultTables()) return false;
  const uint32_t n = pDefault->Which() - nFirst;
  // The raw pointer is taken first, because the move below empties pDefault.
  pDefaults[n] = pDefault.get();
  pOwnedDefaults[n] = std::move(pDefault);
  return true;
}

const PoolItem* ItemPool::GetDefaultItem(uint16_t nWhich) const {
  const ItemPool* p = FindPool(nWhich);
  return p && p->pDefaults ? p->pDefaults[nWhich - p->nFirst] : nullptr;
}

MapUnit ItemPool::GetMetric(uint16_t nWhich) const {
  const ItemPool* p = FindPool(nWhich);
  return (p ? p : this)->eMetric;
}

bool ItemPool::Store(Stream& rStream) const {
  StreamFormatSaver aFormat(rStream);
  rStream << kPoolTag << kPoolVersion;
  rStream.WriteByteString(aName);
  rStream << nFirst << nLast << static_cast<uint16_t>(eMetric)
          << static_cast<uint8_t>(pSecondary ? 1 : 0);
  if (pSecondary && !pSecondary->Store(rStream)) return false;
  return !rStream.HasError();
}

bool ItemPool::ReadBlock(Stream& rStream, MapUnit& rMetric) const {
  uint16_t nTag = 0, nVersion = 0, nReadFirst = 0, nReadLast = 0, nMetric = 0;
  uint8_t bSecondary = 0;
  String aReadName;
  rStream >> nTag >> nVersion;
  if (nTag != kPoolTag || nVersion == 0 || nVersion > kPoolVersion) return false;
  rStream.ReadByteString(aReadName);
  rStream >> nReadFirst >> nReadLast >> nMetric >> bSecondary;
  if (rStream.IsEof() || rStream.HasError() || aReadName != aName || nReadFirst != nFirst ||
      nReadLast != nLast || nMetric >= MAP_UNIT_COUNT ||
      (bSecondary != 0) != (pSecondary != nullptr))
    return false;
  rMetric = static_cast<MapUnit>(nMetric);
  return true;
}

bool ItemPool::Load(Stream& rStream) {
  StreamFormatSaver aFormat(rStream);
  // The metric is taken only once the whole chain's blocks were read and found right.
  MapUnit eRead = eMetric;
  // This pool's block comes before the secondary's, as in Store. The innermost pool takes its
  // metric first, and a failure there keeps the pools above from taking theirs.
  if (!ReadBlock(rStream, eRead) || (pSecondary && !pSecondary->Load(rStream))) {
    // A block that merely does not match leaves no stream error, so one is set here; an error
    // already there is kept.
    if (!rStream.HasError()) rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    return false;
  }
  eMetric = eRead;
  return true;
}
