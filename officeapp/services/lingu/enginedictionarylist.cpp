/*
 * Keeps a null-ended table of block pointers it does not own. The table stays locked at one
 * address until the destructor frees it, and the blocks themselves are left alone. Without memory,
 * reads answer null and nothing is stored.
 */
#include "services/lingu/enginedictionarylist.h"

EngineDictionaryList::EngineDictionaryList() {
  GlobalMemoryProvider& rMemory = GetGlobalMemory();
  hSlots = rMemory.Alloc(GLOBALMEM_MOVEABLE | GLOBALMEM_ZEROINIT, SLOTS * sizeof(void*));
  if (hSlots != 0) ppSlots = static_cast<void**>(rMemory.Lock(hSlots));
}

EngineDictionaryList::~EngineDictionaryList() {
  if (hSlots == 0) return;
  GlobalMemoryProvider& rMemory = GetGlobalMemory();
  if (ppSlots != nullptr) rMemory.Unlock(hSlots);
  rMemory.Free(hSlots);
}

void* EngineDictionaryList::GetEntry(uint16_t nIndex) const {
  return ppSlots != nullptr && nIndex < SLOTS ? ppSlots[nIndex] : nullptr;
}

void EngineDictionaryList::Clear() {
  if (ppSlots != nullptr)
    for (uint16_t n = 0; n < SLOTS; ++n) ppSlots[n] = nullptr;
  nCount = 0;
  // A hidden block is forgotten too, so a later Show cannot bring it back into the emptied list.
  pHidden = nullptr;
}

bool EngineDictionaryList::Append(void* pDictionaryBlock) {
  // At a count of 19 the block goes into slot 19; the next call is refused, so slot 20 stays null.
  if (ppSlots == nullptr || pDictionaryBlock == nullptr || nCount >= MAX_DICTIONARIES) return false;
  ppSlots[nCount++] = pDictionaryBlock;
  return true;
}

void EngineDictionaryList::Hide() {
  if (ppSlots == nullptr || ppSlots[0] == nullptr) return;
  pHidden = ppSlots[0];
  ppSlots[0] = nullptr;
}

void EngineDictionaryList::Show() {
  if (ppSlots == nullptr || pHidden == nullptr) return;
  ppSlots[0] = pHidden;
  pHidden = nullptr;
}
