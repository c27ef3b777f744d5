// The list logic the pen, brush and font caches share: entries singly linked, most recently
// acquired first, each with a use count; up to LIMIT entries nobody uses are kept for reuse.
// Entry needs nUseCount and pNext.
#pragma once

#include <cstdint>

template <class Entry, uint16_t LIMIT>
class NativeObjectCache {
 public:
  static constexpr uint16_t kUnusedLimit = LIMIT;

  Entry* GetFirst() const { return pFirst; }
  uint16_t GetUnusedCount() const { return nUnused; }

  // The entry that matches, taken into use and moved to the front; null when none does.
  template <class Match>
  Entry* Take(Match aMatch) {
    Entry* pPrev = nullptr;
    for (Entry* p = pFirst; p; pPrev = p, p = p->pNext) {
      if (!aMatch(*p)) continue;
      if (p->nUseCount == 0) --nUnused;
      ++p->nUseCount;
      if (pPrev) {
        pPrev->pNext = p->pNext;
        p->pNext = pFirst;
        pFirst = p;
      }
      return p;
    }
    return nullptr;
  }

  // A new entry in use, at the front.
  void Insert(Entry* p) {
    p->nUseCount = 1;
    p->pNext = pFirst;
    pFirst = p;
  }

  // Puts an entry out of use. Answers the entry to destroy when that makes one unused
  // entry too many (already unlinked), else null.
  Entry* Release(Entry* pEntry) {
    if (!pEntry || pEntry->nUseCount == 0) return nullptr;
    if (--pEntry->nUseCount > 0) return nullptr;
    if (nUnused < LIMIT) {
      ++nUnused;
      return nullptr;
    }
    uint16_t nUnusedSeen = 0;
    Entry* pPrev = nullptr;
    for (Entry* p = pFirst; p; pPrev = p, p = p->pNext) {
      if (p->nUseCount != 0 || ++nUnusedSeen < LIMIT) continue;
      (pPrev ? pPrev->pNext : pFirst) = p->pNext;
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
    Entry* p = pFirst;
    pFirst = nullptr;
    nUnused = 0;
    while (p) {
      Entry* pNext = p->pNext;
      aDestroy(p);
      p = pNext;
    }
  }

 private:
  Entry* pFirst = nullptr;
  uint16_t nUnused = 0;
};
