/*
 * Keeps object pointers in one array sorted by 32-bit key, so lookups are binary searches and
 * inserts and removals shift the tail. First and Next walk it in key order through a cursor that
 * InsertAt and Remove adjust, so entries may come and go during a walk. The array belongs to the
 * table, the objects do not: the destructor and Clear leave them alone.
 */
#include "kutils/keyedtable.h"

#include <cstdlib>
#include <cstring>

#include "kutils/allocation.h"

namespace {
constexpr uint32_t kNoEntry = 0xFFFFFFFF;
}

// A step of 0 becomes 1, or a full table would gain no room and InsertAt would write past the
// array.
KeyedTable::KeyedTable(uint16_t nNewInitSize, uint16_t nNewResize)
    : nInitSize(nNewInitSize ? nNewInitSize : 1), nResize(nNewResize ? nNewResize : 1) {}

KeyedTable::~KeyedTable() { std::free(pEntries); }

// Index of the first key not below nKey, or nCount: with keys 3, 7, 9, key 8 gives 2 and 10 gives
// 3.
uint32_t KeyedTable::LowerBound(uint32_t nKey) const {
  uint32_t nLow = 0;
  uint32_t nHigh = nCount;
  while (nLow < nHigh) {
    const uint32_t nMid = nLow + (nHigh - nLow) / 2;
    if (pEntries[nMid].nKey < nKey)
      nLow = nMid + 1;
    else
      nHigh = nMid;
  }
  return nLow;
}

bool KeyedTable::InsertAt(uint32_t nIndex, uint32_t nKey, void* pObject) {
  if (nCount == nCapacity) {
    // At most one entry per key: the count never reaches 2^32.
    const uint64_t nNew = nCapacity ? uint64_t{nCapacity} + nResize : nInitSize;
    if (nNew > 0xFFFFFFFFu || nNew > SIZE_MAX / sizeof(Entry)) return false;
    if (TakeAllocationFailure()) return false;
    auto* pNew =
        static_cast<Entry*>(std::realloc(pEntries, static_cast<size_t>(nNew) * sizeof(Entry)));
    if (!pNew) return false;
    pEntries = pNew;
    nCapacity = static_cast<uint32_t>(nNew);
  }
  std::memmove(pEntries + nIndex + 1, pEntries + nIndex, (nCount - nIndex) * sizeof(Entry));
  pEntries[nIndex] = Entry{nKey, pObject};
  ++nCount;
  // Keeps the cursor on its entry. If that one was removed, an entry inserted at its index becomes
  // the one Next returns.
  if (nCur != kNoEntry && (nCur > nIndex || (nCur == nIndex && !bCurRemoved))) ++nCur;
  return true;
}

bool KeyedTable::Insert(uint32_t nKey, void* pObject) {
  const uint32_t nIndex = LowerBound(nKey);
  if (nIndex < nCount && pEntries[nIndex].nKey == nKey) return false;
  return InsertAt(nIndex, nKey, pObject);
}

// Returns 0 when no key is free or the insertion fails.
uint16_t KeyedTable::InsertUnique(void* pObject) {
  // One above the greatest 16-bit key in use, else the first gap from 1.
  const uint32_t nAbove = LowerBound(0x10000);
  uint32_t nKey = nAbove ? pEntries[nAbove - 1].nKey + 1 : 1;
  if (nKey == 0x10000) {
    nKey = 1;
    // Keys 1, 2, 4 and 65535 give 3; a key 0 is skipped.
    for (uint32_t i = LowerBound(1); i < nAbove && pEntries[i].nKey == nKey; ++i) ++nKey;
    if (nKey == 0x10000) return 0;
  }
  return Insert(nKey, pObject) ? static_cast<uint16_t>(nKey) : 0;
}

// Null may also be a stored object; IsKeyValid tells the two apart.
void* KeyedTable::Get(uint32_t nKey) const {
  const uint32_t nIndex = LowerBound(nKey);
  return nIndex < nCount && pEntries[nIndex].nKey == nKey ? pEntries[nIndex].pObject : nullptr;
}

bool KeyedTable::IsKeyValid(uint32_t nKey) const {
  const uint32_t nIndex = LowerBound(nKey);
  return nIndex < nCount && pEntries[nIndex].nKey == nKey;
}

void* KeyedTable::Remove(uint32_t nKey) {
  const uint32_t nIndex = LowerBound(nKey);
  if (nIndex >= nCount || pEntries[nIndex].nKey != nKey) return nullptr;
  void* pObject = pEntries[nIndex].pObject;
  std::memmove(pEntries + nIndex, pEntries + nIndex + 1, (nCount - nIndex - 1) * sizeof(Entry));
  --nCount;
  // The current entry stays the same; when it was the one removed, its follower is next.
  if (nCur != kNoEntry && nCur > nIndex)
    --nCur;
  else if (nCur == nIndex)
    bCurRemoved = true;
  return pObject;
}

// Capacity stays for reuse.
void KeyedTable::Clear() {
  nCount = 0;
  nCur = kNoEntry;
  bCurRemoved = false;
}

void* KeyedTable::First() {
  nCur = nCount ? 0 : kNoEntry;
  bCurRemoved = false;
  return GetCurObject();
}

void* KeyedTable::Next() {
  if (nCur == kNoEntry) return nullptr;
  if (bCurRemoved)
    bCurRemoved = false;  // the follower already sits at the current index
  else
    ++nCur;
  // Past the end, Next keeps returning null until First restarts the walk.
  if (nCur >= nCount) nCur = kNoEntry;
  return GetCurObject();
}

void* KeyedTable::GetCurObject() const {
  return !bCurRemoved && nCur < nCount ? pEntries[nCur].pObject : nullptr;
}

uint32_t KeyedTable::GetCurKey() const {
  return !bCurRemoved && nCur < nCount ? pEntries[nCur].nKey : KEYEDTABLE_NOKEY;
}
