/*
 * Keeps the items put for a set of which ids in one vector and the disabled ids in another, both
 * sorted, so that lookups are binary searches. SetRanges fixes the covered ids at construction,
 * and puts, DisableItem and Load check ids against them. An id is never in both vectors: putting
 * or loading an item ends its disabled state, and disabling drops its item. The pool is only
 * pointed to, so it must outlive the set; it supplies the defaults and, in ReadItems, the objects
 * that create items from a stream.
 */
#include "kotlib/itemset.h"

#include <algorithm>
#include <new>

#include "kutils/memorystream.h"
#include "kutils/stream.h"

namespace {

constexpr uint16_t kSetTag = 0x5349;
constexpr uint16_t kSetVersion = 1;
// Which id, version and length.
constexpr uint32_t kItemHeader = 8;

// Compares an item with a bare id for lower_bound. It dereferences each entry, so aItems must
// never hold null; Put and ReadItems both refuse null items.
bool WhichLess(const std::unique_ptr<PoolItem>& p, uint16_t nWhich) { return p->Which() < nWhich; }

}  // namespace

ItemSet::ItemSet(const ItemPool& rPool) : pPool(&rPool) {
  std::vector<WhichRange> aChain;
  for (const ItemPool* p = &rPool; p; p = p->GetSecondaryPool())
    aChain.push_back(WhichRange{p->GetFirstWhich(), p->GetLastWhich()});
  SetRanges(aChain);
}

ItemSet::ItemSet(const ItemPool& rPool, std::initializer_list<WhichRange> aNewRanges)
    : ItemSet(rPool, std::span<const WhichRange>(aNewRanges.begin(), aNewRanges.size())) {}

ItemSet::ItemSet(const ItemPool& rPool, std::span<const WhichRange> aNewRanges) : pPool(&rPool) {
  SetRanges(aNewRanges);
}

ItemSet::~ItemSet() = default;

// Drops empty ranges, sorts by start, then merges in place. For example 10-20, 5-9 and 15-30 sort
// to 5-9, 10-20, 15-30; 10 touches 9 and 15 lies within 5-20, which leaves 5-30.
void ItemSet::SetRanges(std::span<const WhichRange> aNewRanges) {
  for (WhichRange r : aNewRanges) {
    if (r.nFrom == 0) r.nFrom = 1;  // 0 is no which id
    if (r.nFrom <= r.nTo) aRanges.push_back(r);
  }
  std::sort(aRanges.begin(), aRanges.end(),
            [](const WhichRange& a, const WhichRange& b) { return a.nFrom < b.nFrom; });
  // Overlapping and touching ranges become one, so that each id is in one range only.
  size_t nKept = 0;
  for (size_t n = 0; n < aRanges.size(); ++n) {
    // The sum is taken in 32 bits: after a range that ends at 0xFFFF it is 0x10000, where 16 bits
    // would wrap to 0.
    if (nKept > 0 && uint32_t{aRanges[n].nFrom} <= uint32_t{aRanges[nKept - 1].nTo} + 1) {
      // The larger end wins, since a range may lie inside the one before: 12-15 after 10-30 must
      // not shorten it to 15.
      aRanges[nKept - 1].nTo = std::max(aRanges[nKept - 1].nTo, aRanges[n].nTo);
      continue;
    }
    aRanges[nKept++] = aRanges[n];
  }
  aRanges.resize(nKept);
}

// Items are cloned in their present order, so the copy is sorted without searching. If one clone
// fails, the half-made copy is dropped and null is returned.
std::unique_ptr<ItemSet> ItemSet::Clone() const {
  std::unique_ptr<ItemSet> pCopy(new (std::nothrow) ItemSet(*pPool, aRanges));
  if (!pCopy) return nullptr;
  pCopy->aDisabled = aDisabled;
  pCopy->aItems.reserve(aItems.size());
  for (const auto& p : aItems) {
    std::unique_ptr<PoolItem> pItem = p->Clone();
    if (!pItem) return nullptr;
    pCopy->aItems.push_back(std::move(pItem));
  }
  return pCopy;
}

bool ItemSet::HasWhich(uint16_t nWhich) const {
  for (const WhichRange& r : aRanges)
    if (r.Contains(nWhich)) return true;
  return false;
}

ItemSet::Items::const_iterator ItemSet::Find(uint16_t nWhich) const {
  auto it = std::lower_bound(aItems.begin(), aItems.end(), nWhich, WhichLess);
  // lower_bound stops at the first item not below the id, which may be another one: with items 5
  // and 9, a search for 7 lands on 9 and must count as not found.
  return it != aItems.end() && (*it)->Which() == nWhich ? it : aItems.end();
}

bool ItemSet::IsDisabled(uint16_t nWhich) const {
  return std::binary_search(aDisabled.begin(), aDisabled.end(), nWhich);
}

void ItemSet::EndDisabled(uint16_t nWhich) {
  auto it = std::lower_bound(aDisabled.begin(), aDisabled.end(), nWhich);
  if (it != aDisabled.end() && *it == nWhich) aDisabled.erase(it);
}

// The order of the checks decides the answer: an id outside the ranges is unknown even if the pool
// has a default for it, and a disabled id hides that default.
ItemState ItemSet::GetItemState(uint16_t nWhich, const PoolItem** ppItem) const {
  if (ppItem) *ppItem = nullptr;
  if (!HasWhich(nWhich)) return ITEM_STATE_UNKNOWN;
  if (IsDisabled(nWhich)) return ITEM_STATE_DISABLED;
  const auto it = Find(nWhich);
  if (it != aItems.end()) {
    if (ppItem) *ppItem = it->get();
    return ITEM_STATE_SET;
  }
  const PoolItem* pDefault = pPool->GetDefaultItem(nWhich);
  if (!pDefault) return ITEM_STATE_UNKNOWN;
  if (ppItem) *ppItem = pDefault;
  return ITEM_STATE_DEFAULT;
}

// Unlike GetItemState, this looks at neither the ranges nor the disabled ids, so a disabled id
// still yields the pool's default when bWithDefault is true.
const PoolItem* ItemSet::GetItem(uint16_t nWhich, bool bWithDefault) const {
  const auto it = Find(nWhich);
  if (it != aItems.end()) return it->get();
  return bWithDefault ? pPool->GetDefaultItem(nWhich) : nullptr;
}

bool ItemSet::Put(const PoolItem& rItem) {
  const auto it = Find(rItem.Which());
  if (it != aItems.end() && **it == rItem) return true;  // nothing changes: nothing to copy
  if (!HasWhich(rItem.Which())) return false;
  // A failed clone arrives in the other Put as null, which refuses it, so running out of memory is
  // answered with false.
  return Put(rItem.Clone());
}

bool ItemSet::Put(std::unique_ptr<PoolItem> pItem) {
  if (!pItem || !HasWhich(pItem->Which())) return false;
  // The id is read before the item is moved away, as it is needed for the search below.
  const uint16_t nWhich = pItem->Which();
  EndDisabled(nWhich);
  auto it = std::lower_bound(aItems.begin(), aItems.end(), nWhich, WhichLess);
  if (it != aItems.end() && (*it)->Which() == nWhich)
    *it = std::move(pItem);
  else
    aItems.insert(it, std::move(pItem));
  return true;
}

bool ItemSet::Put(const ItemSet& rSet) {
  if (&rSet == this) return true;
  bool bAll = true;
  // Ids outside this set's ranges are passed over without turning the answer false. Disabled ids
  // of the other set are not carried over.
  for (const auto& p : rSet.aItems)
    if (HasWhich(p->Which()) && !Put(*p)) bAll = false;
  return bAll;
}

uint16_t ItemSet::ClearItem(uint16_t nWhich) {
  if (nWhich == 0) {
    const size_t n = aItems.size() + aDisabled.size();
    aItems.clear();
    aDisabled.clear();
    // The sum fits 16 bits, because an id is in at most one of the two vectors and there are 65535
    // ids at most.
    return static_cast<uint16_t>(n);
  }
  uint16_t nCleared = 0;
  const auto it = Find(nWhich);
  if (it != aItems.end()) {
    aItems.erase(it);
    ++nCleared;
  }
  if (IsDisabled(nWhich)) {
    EndDisabled(nWhich);
    ++nCleared;
  }
  return nCleared;
}

void ItemSet::DisableItem(uint16_t nWhich) {
  if (!HasWhich(nWhich)) return;
  const auto it = Find(nWhich);
  if (it != aItems.end()) aItems.erase(it);
  auto at = std::lower_bound(aDisabled.begin(), aDisabled.end(), nWhich);
  if (at == aDisabled.end() || *at != nWhich) aDisabled.insert(at, nWhich);
}

const PoolItem* ItemSet::GetItemAt(uint16_t nIndex) const {
  return nIndex < aItems.size() ? aItems[nIndex].get() : nullptr;
}

bool ItemSet::Store(Stream& rStream, uint16_t nFileFormat) const {
  StreamFormatSaver aFormat(rStream);
  // The count stands in front of the items, so those the pool covers are counted first, by the
  // same test that the writing loop uses.
  uint16_t nCount = 0;
  for (const auto& p : aItems)
    if (pPool->FindPool(p->Which())) ++nCount;
  rStream << kSetTag << kSetVersion << nCount;
  for (const auto& p : aItems) {
    if (!pPool->FindPool(p->Which())) continue;
    rStream << p->Which() << p->GetVersion(nFileFormat);
    // The length goes in front of the bytes once they are written.
    const uint32_t nLengthPos = rStream.Tell();
    rStream << uint32_t{0};
    p->Store(rStream, p->GetVersion(nFileFormat));
    const uint32_t nEnd = rStream.Tell();
    rStream.Seek(nLengthPos);
    // The 4 bytes of the length field itself are not counted: with the field at 100 and the end at
    // 114, the length is 10.
    rStream << (nEnd - nLengthPos - 4);
    rStream.Seek(nEnd);
  }
  return !rStream.HasError();
}

bool ItemSet::ReadItems(Stream& rStream, Items& rRead) const {
  uint16_t nTag = 0, nVersion = 0, nCount = 0;
  rStream >> nTag >> nVersion >> nCount;
  // Each item takes at least its 8-byte header, so the count is checked before memory is reserved
  // for it: with 20 bytes left, a count of 3 is refused.
  if (rStream.IsEof() || nTag != kSetTag || nVersion == 0 || nVersion > kSetVersion ||
      nCount > rStream.Remaining() / kItemHeader) {
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    return false;
  }
  rRead.reserve(nCount);
  uint16_t nLastWhich = 0;
  for (uint16_t n = 0; n < nCount; ++n) {
    uint16_t nWhich = 0, nItemVersion = 0;
    uint32_t nLength = 0;
    rStream >> nWhich >> nItemVersion >> nLength;
    const PoolItem* pDefault = pPool->GetDefaultItem(nWhich);
    // Ids must rise strictly from 0, which refuses id 0 and duplicates and keeps the vector sorted
    // for Find. The default is needed both for its version and to create the item.
    if (rStream.IsEof() || nWhich <= nLastWhich || !HasWhich(nWhich) || !pDefault ||
        nItemVersion > pDefault->GetVersion(ITEM_FILEFORMAT_CURRENT) ||
        nLength > rStream.Remaining()) {
      rStream.SetError(ERRCODE_IO_WRONGFORMAT);
      return false;
    }
    nLastWhich = nWhich;
    // The item reads from its own bytes only, so that it cannot read into the next one.
    std::unique_ptr<uint8_t[]> pBytes(new (std::nothrow) uint8_t[nLength == 0 ? 1 : nLength]);
    if (!pBytes) {
      rStream.SetError(ERRCODE_IO_NOMEMORY);
      return false;
    }
    if (rStream.Read(pBytes.get(), nLength) != nLength) {
      rStream.SetError(ERRCODE_IO_WRONGFORMAT);
      return false;
    }
    MemoryStream aItemBytes(pBytes.get(), nLength);
    std::unique_ptr<PoolItem> pItem = pDefault->Create(aItemBytes, nItemVersion);
    // An item that leaves some of its bytes unread is refused too, as is one that carries another
    // id than its header.
    if (!pItem || aItemBytes.Tell() != nLength || pItem->Which() != nWhich) {
      rStream.SetError(aItemBytes.GetError() == ERRCODE_IO_NOMEMORY ? ERRCODE_IO_NOMEMORY
                                                                    : ERRCODE_IO_WRONGFORMAT);
      return false;
    }
    rRead.push_back(std::move(pItem));
  }
  return true;
}

bool ItemSet::Load(Stream& rStream) {
  StreamFormatSaver aFormat(rStream);
  // Items are read into a vector of their own and moved in only when all of them were read, so a
  // failure leaves the set as it was.
  Items aRead;
  if (!ReadItems(rStream, aRead)) return false;
  aItems = std::move(aRead);
  // A read item ends the disabled state of its id, as a put does.
  for (const auto& p : aItems) EndDisabled(p->Which());
  return true;
}
