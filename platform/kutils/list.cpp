#include "kutils/list.h"

#include <cstdlib>
#include <cstring>

#include "kutils/allocation.h"

List::List(uint16_t nInitSize, uint16_t nResize)
    : mnInitSize(nInitSize ? nInitSize : 1), mnResize(nResize ? nResize : 1) {}

List::List(List&& rList) noexcept
    : mpItems(rList.mpItems),
      mnCount(rList.mnCount),
      mnCapacity(rList.mnCapacity),
      mnCurPos(rList.mnCurPos),
      mnInitSize(rList.mnInitSize),
      mnResize(rList.mnResize) {
  rList.mpItems = nullptr;
  rList.mnCount = rList.mnCapacity = 0;
  rList.mnCurPos = LIST_ENTRY_NOTFOUND;
}

List& List::operator=(List&& rList) noexcept {
  if (this != &rList) {
    std::free(mpItems);
    mpItems = rList.mpItems;
    mnCount = rList.mnCount;
    mnCapacity = rList.mnCapacity;
    mnCurPos = rList.mnCurPos;
    mnInitSize = rList.mnInitSize;
    mnResize = rList.mnResize;
    rList.mpItems = nullptr;
    rList.mnCount = rList.mnCapacity = 0;
    rList.mnCurPos = LIST_ENTRY_NOTFOUND;
  }
  return *this;
}

List::~List() { std::free(mpItems); }

bool List::Grow() {
  // The count is kept below LIST_APPEND so that every position stays addressable.
  const uint64_t nMax = LIST_APPEND - 1;
  if (mnCapacity >= nMax) return false;
  uint64_t nNew = mnCapacity ? uint64_t{mnCapacity} + mnResize : mnInitSize;
  if (nNew > nMax) nNew = nMax;
  if (nNew > SIZE_MAX / sizeof(void*)) return false;
  if (TakeAllocationFailure()) return false;
  auto** pNew =
      static_cast<void**>(std::realloc(mpItems, static_cast<size_t>(nNew) * sizeof(void*)));
  if (!pNew) return false;
  mpItems = pNew;
  mnCapacity = static_cast<uint32_t>(nNew);
  return true;
}

bool List::Insert(void* pObject, uint32_t nPos) {
  if (mnCount == mnCapacity && !Grow()) return false;
  if (nPos > mnCount) nPos = mnCount;
  std::memmove(mpItems + nPos + 1, mpItems + nPos, (mnCount - nPos) * sizeof(void*));
  mpItems[nPos] = pObject;
  ++mnCount;
  mnCurPos = nPos;
  return true;
}

void* List::Remove(uint32_t nPos) {
  if (nPos >= mnCount) return nullptr;
  void* pObject = mpItems[nPos];
  std::memmove(mpItems + nPos, mpItems + nPos + 1, (mnCount - nPos - 1) * sizeof(void*));
  --mnCount;
  if (mnCurPos != LIST_ENTRY_NOTFOUND) {
    if (mnCurPos > nPos) --mnCurPos;
    if (mnCurPos >= mnCount) mnCurPos = mnCount ? mnCount - 1 : LIST_ENTRY_NOTFOUND;
  }
  return pObject;
}

void* List::Remove() { return Remove(mnCurPos); }

void* List::Remove(const void* pObject) { return Remove(GetPos(pObject)); }

void* List::Replace(void* pObject, uint32_t nPos) {
  if (nPos >= mnCount) return nullptr;
  void* pOld = mpItems[nPos];
  mpItems[nPos] = pObject;
  return pOld;
}

void List::Clear() {
  mnCount = 0;
  mnCurPos = LIST_ENTRY_NOTFOUND;
}

void* List::GetObject(uint32_t nPos) const { return nPos < mnCount ? mpItems[nPos] : nullptr; }

uint32_t List::GetPos(const void* pObject) const {
  for (uint32_t i = 0; i < mnCount; ++i)
    if (mpItems[i] == pObject) return i;
  return LIST_ENTRY_NOTFOUND;
}

void* List::Seek(uint32_t nPos) {
  mnCurPos = nPos < mnCount ? nPos : LIST_ENTRY_NOTFOUND;
  return GetCurObject();
}

void* List::First() { return Seek(0); }

void* List::Last() { return Seek(mnCount ? mnCount - 1 : LIST_ENTRY_NOTFOUND); }

void* List::Next() { return mnCurPos == LIST_ENTRY_NOTFOUND ? nullptr : Seek(mnCurPos + 1); }

void* List::Prev() {
  return mnCurPos == LIST_ENTRY_NOTFOUND || mnCurPos == 0 ? Seek(LIST_ENTRY_NOTFOUND)
                                                          : Seek(mnCurPos - 1);
}
