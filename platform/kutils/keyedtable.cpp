#include "kutils/keyedtable.h"

#include <cstdlib>
#include <cstring>

#include "kutils/allocation.h"

namespace {
constexpr uint32_t NO_ENTRY = 0xFFFFFFFF;
}

KeyedTable::KeyedTable(uint16_t nInitSize, uint16_t nResize)
    : mnInitSize(nInitSize ? nInitSize : 1), mnResize(nResize ? nResize : 1) {}

KeyedTable::~KeyedTable() { std::free(mpEntries); }

uint32_t KeyedTable::LowerBound(uint32_t nKey) const {
  uint32_t nLow = 0;
  uint32_t nHigh = mnCount;
  while (nLow < nHigh) {
    const uint32_t nMid = nLow + (nHigh - nLow) / 2;
    if (mpEntries[nMid].nKey < nKey)
      nLow = nMid + 1;
    else
      nHigh = nMid;
  }
  return nLow;
}

bool KeyedTable::InsertAt(uint32_t nIndex, uint32_t nKey, void* pObject) {
  if (mnCount == mnCapacity) {
    // At most one entry per key: the count never reaches 2^32.
    const uint64_t nNew = mnCapacity ? uint64_t{mnCapacity} + mnResize : mnInitSize;
    if (nNew > 0xFFFFFFFFu || nNew > SIZE_MAX / sizeof(Entry)) return false;
    if (TakeAllocationFailure()) return false;
    auto* pNew =
        static_cast<Entry*>(std::realloc(mpEntries, static_cast<size_t>(nNew) * sizeof(Entry)));
    if (!pNew) return false;
    mpEntries = pNew;
    mnCapacity = static_cast<uint32_t>(nNew);
  }
  std::memmove(mpEntries + nIndex + 1, mpEntries + nIndex, (mnCount - nIndex) * sizeof(Entry));
  mpEntries[nIndex] = Entry{nKey, pObject};
  ++mnCount;
  if (mnCur != NO_ENTRY && (mnCur > nIndex || (mnCur == nIndex && !mbCurRemoved))) ++mnCur;
  return true;
}

bool KeyedTable::Insert(uint32_t nKey, void* pObject) {
  const uint32_t nIndex = LowerBound(nKey);
  if (nIndex < mnCount && mpEntries[nIndex].nKey == nKey) return false;
  return InsertAt(nIndex, nKey, pObject);
}

uint16_t KeyedTable::InsertUnique(void* pObject) {
  // One above the greatest 16-bit key in use, else the first gap from 1.
  const uint32_t nAbove = LowerBound(0x10000);
  uint32_t nKey = nAbove ? mpEntries[nAbove - 1].nKey + 1 : 1;
  if (nKey == 0x10000) {
    nKey = 1;
    for (uint32_t i = LowerBound(1); i < nAbove && mpEntries[i].nKey == nKey; ++i) ++nKey;
    if (nKey == 0x10000) return 0;
  }
  return Insert(nKey, pObject) ? static_cast<uint16_t>(nKey) : 0;
}

void* KeyedTable::Get(uint32_t nKey) const {
  const uint32_t nIndex = LowerBound(nKey);
  return nIndex < mnCount && mpEntries[nIndex].nKey == nKey ? mpEntries[nIndex].pObject : nullptr;
}

bool KeyedTable::IsKeyValid(uint32_t nKey) const {
  const uint32_t nIndex = LowerBound(nKey);
  return nIndex < mnCount && mpEntries[nIndex].nKey == nKey;
}

void* KeyedTable::Remove(uint32_t nKey) {
  const uint32_t nIndex = LowerBound(nKey);
  if (nIndex >= mnCount || mpEntries[nIndex].nKey != nKey) return nullptr;
  void* pObject = mpEntries[nIndex].pObject;
  std::memmove(mpEntries + nIndex, mpEntries + nIndex + 1, (mnCount - nIndex - 1) * sizeof(Entry));
  --mnCount;
  // The current entry stays the same; when it was the one removed, its follower is next.
  if (mnCur != NO_ENTRY && mnCur > nIndex)
    --mnCur;
  else if (mnCur == nIndex)
    mbCurRemoved = true;
  return pObject;
}

void KeyedTable::Clear() {
  mnCount = 0;
  mnCur = NO_ENTRY;
  mbCurRemoved = false;
}

void* KeyedTable::First() {
  mnCur = mnCount ? 0 : NO_ENTRY;
  mbCurRemoved = false;
  return GetCurObject();
}

void* KeyedTable::Next() {
  if (mnCur == NO_ENTRY) return nullptr;
  if (mbCurRemoved)
    mbCurRemoved = false;  // the follower already sits at the current index
  else
    ++mnCur;
  if (mnCur >= mnCount) mnCur = NO_ENTRY;
  return GetCurObject();
}

void* KeyedTable::GetCurObject() const {
  return !mbCurRemoved && mnCur < mnCount ? mpEntries[mnCur].pObject : nullptr;
}

uint32_t KeyedTable::GetCurKey() const {
  return !mbCurRemoved && mnCur < mnCount ? mpEntries[mnCur].nKey : KEYEDTABLE_NOKEY;
}
