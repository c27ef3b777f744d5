// The list logic the pen, brush and font caches share: entries singly linked, most recently
// acquired first, each with a use count; up to LIMIT entries nobody uses are kept for reuse.
// Entry needs nUseCount and pNext.
#pragma once

#include <cstdint>

template <class Entry, uint16_t LIMIT>
class NativeObjectCache {
 public:
  static constexpr uint16_t UNUSED_LIMIT = LIMIT;

  Entry* GetFirst() const { return mpFirst; }
  uint16_t GetUnusedCount() const { return mnUnused; }

  // The entry that matches, taken into use and moved to the front; null when none does.
  template <class Match>
  Entry* Take(Match aMatch) {
    Entry* pPrev = nullptr;
    for (Entry* p = mpFirst; p; pPrev = p, p = p->pNext) {
      if (!aMatch(*p)) continue;
      if (p->nUseCount == 0) --mnUnused;
      ++p->nUseCount;
      if (pPrev) {
        pPrev->pNext = p->pNext;
        p->pNext = mpFirst;
        mpFirst = p;
      }
      return p;
    }
    return nullptr;
  }

  // A new entry in use, at the front.
  void Insert(Entry* p) {
    p->nUseCount = 1;
    p->pNext = mpFirst;
    mpFirst = p;
  }

  // Puts an entry out of use. Answers the entry to destroy when that makes one unused
  // entry too many (already unlinked), else null.
  Entry* Release(Entry* pEntry) {
    if (!pEntry || pEntry->nUseCount == 0) return nullptr;
    if (--pEntry->nUseCount > 0) return nullptr;
    if (mnUnused < LIMIT) {
      ++mnUnused;
      return nullptr;
    }
    uint16_t nUnused = 0;
    Entry* pPrev = nullptr;
    for (Entry* p = mpFirst; p; pPrev = p, p = p->pNext) {
      if (p->nUseCount != 0 || ++nUnused < LIMIT) continue;
      (pPrev ? pPrev->pNext : mpFirst) = p->pNext;
      p->pNext = nullptr;
      return p;
    }
    return nullptr;
  }

  // Release, destroying the entry that makes one unused entry too many.
  template <class Destroy>
  void Release(Entry* pEntry, Destroy aDestroy) {
    if (Entry* p = Release(pEntry)) aDestroy(p);
  }

  // Destroys every entry; the list is empty afterwards.
  template <class Destroy>
  void Clear(Destroy aDestroy) {
    Entry* p = mpFirst;
    mpFirst = nullptr;
    mnUnused = 0;
    while (p) {
      Entry* pNext = p->pNext;
      aDestroy(p);
      p = pNext;
    }
  }

 private:
  Entry* mpFirst = nullptr;
  uint16_t mnUnused = 0;
};
