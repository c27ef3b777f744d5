/*
 * Keeps pointers packed in one array grown by realloc, with a current position that follows the
 * edits. Insertion goes through Grow when the array is full, and both it and removal shift the
 * tail so that no gaps arise. The current position is either below the count or
 * LIST_ENTRY_NOTFOUND, and the moving methods keep it so by going through Seek.
 */
#include "kutils/list.h"

#include <cstdlib>
#include <cstring>

#include "kutils/allocation.h"

// Zero sizes become 1, since a growth step of 0 would let Grow succeed without making room.
List::List(uint16_t nNewInitSize, uint16_t nNewResize)
    : nInitSize(nNewInitSize ? nNewInitSize : 1), nResize(nNewResize ? nNewResize : 1) {}

List::List(List&& rList) noexcept
    : pItems(rList.pItems),
      nCount(rList.nCount),
      nCapacity(rList.nCapacity),
      nCurPos(rList.nCurPos),
      nInitSize(rList.nInitSize),
      nResize(rList.nResize) {
  // The source is left empty and without a block; a later Insert on it allocates afresh.
  rList.pItems = nullptr;
  rList.nCount = rList.nCapacity = 0;
  rList.nCurPos = LIST_ENTRY_NOTFOUND;
}

List& List::operator=(List&& rList) noexcept {
  if (this != &rList) {
    std::free(pItems);
    pItems = rList.pItems;
    nCount = rList.nCount;
    nCapacity = rList.nCapacity;
    nCurPos = rList.nCurPos;
    nInitSize = rList.nInitSize;
    nResize = rList.nResize;
    rList.pItems = nullptr;
    rList.nCount = rList.nCapacity = 0;
    rList.nCurPos = LIST_ENTRY_NOTFOUND;
  }
  return *this;
}

List::~List() { std::free(pItems); }

bool List::Grow() {
  // The count is kept below LIST_APPEND so that every position stays addressable.
  const uint64_t nMax = LIST_APPEND - 1;
  if (nCapacity >= nMax) return false;
  // With the defaults the capacity goes 16, 32, 48; the 64-bit sum cannot wrap before it is
  // capped.
  uint64_t nNew = nCapacity ? uint64_t{nCapacity} + nResize : nInitSize;
  if (nNew > nMax) nNew = nMax;
  if (nNew > SIZE_MAX / sizeof(void*)) return false;
  if (TakeAllocationFailure()) return false;
  auto** pNew =
      static_cast<void**>(std::realloc(pItems, static_cast<size_t>(nNew) * sizeof(void*)));
  if (!pNew) return false;
  pItems = pNew;
  nCapacity = static_cast<uint32_t>(nNew);
  return true;
}

bool List::Insert(void* pObject, uint32_t nPos) {
  if (nCount == nCapacity && !Grow()) return false;
  if (nPos > nCount) nPos = nCount;
  std::memmove(pItems + nPos + 1, pItems + nPos, (nCount - nPos) * sizeof(void*));
  pItems[nPos] = pObject;
  ++nCount;
  nCurPos = nPos;
  return true;
}

void* List::Remove(uint32_t nPos) {
  if (nPos >= nCount) return nullptr;
  void* pObject = pItems[nPos];
  std::memmove(pItems + nPos, pItems + nPos + 1, (nCount - nPos - 1) * sizeof(void*));
  --nCount;
  if (nCurPos != LIST_ENTRY_NOTFOUND) {
    // Keeps the same object current: with position 3 current, removing 1 makes it 2. Removing the
    // current entry itself leaves the number, which now names the follower, or steps back to the
    // new last.
    if (nCurPos > nPos) --nCurPos;
    if (nCurPos >= nCount) nCurPos = nCount ? nCount - 1 : LIST_ENTRY_NOTFOUND;
  }
  return pObject;
}

// Without a current object nCurPos is LIST_ENTRY_NOTFOUND, which lies past every count, so nothing
// is removed.
void* List::Remove() { return Remove(nCurPos); }

void* List::Remove(const void* pObject) { return Remove(GetPos(pObject)); }

void* List::Replace(void* pObject, uint32_t nPos) {
  if (nPos >= nCount) return nullptr;
  void* pOld = pItems[nPos];
  pItems[nPos] = pObject;
  return pOld;
}

void List::Clear() {
  nCount = 0;
  nCurPos = LIST_ENTRY_NOTFOUND;
}

void* List::GetObject(uint32_t nPos) const { return nPos < nCount ? pItems[nPos] : nullptr; }

uint32_t List::GetPos(const void* pObject) const {
  for (uint32_t i = 0; i < nCount; ++i)
    if (pItems[i] == pObject) return i;
  return LIST_ENTRY_NOTFOUND;
}

void* List::Seek(uint32_t nPos) {
  nCurPos = nPos < nCount ? nPos : LIST_ENTRY_NOTFOUND;
  return GetCurObject();
}

void* List::First() { return Seek(0); }

void* List::Last() { return Seek(nCount ? nCount - 1 : LIST_ENTRY_NOTFOUND); }

void* List::Next() { return nCurPos == LIST_ENTRY_NOTFOUND ? nullptr : Seek(nCurPos + 1); }

void* List::Prev() {
  return nCurPos == LIST_ENTRY_NOTFOUND || nCurPos == 0 ? Seek(LIST_ENTRY_NOTFOUND)
                                                        : Seek(nCurPos - 1);
}
