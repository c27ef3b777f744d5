/*
 * Hands out memory blocks on 16-bit handles, from a table of slots on the C heap unless another
 * provider is installed. Alloc takes the first free slot, or grows the table, and the other calls
 * find that slot again through the handle. SetGlobalMemory only swaps a pointer, so a handle has
 * to go back to the provider that gave it out.
 */
#include "kutils/globalmemory.h"

#include <cstdlib>

#include "kutils/allocation.h"

GlobalMemoryProvider::~GlobalMemoryProvider() = default;

namespace {

// Blocks on the heap; handle n is slot n - 1.
class HeapGlobalMemory final : public GlobalMemoryProvider {
 public:
  ~HeapGlobalMemory() override {
    for (uint32_t i = 0; i < nSlots; ++i) std::free(pSlots[i].pData);
    std::free(pSlots);
  }

  GlobalHandle Alloc(uint16_t nFlags, uint32_t nSize) override {
    uint32_t nSlot = 0;
    while (nSlot < nSlots && pSlots[nSlot].bUsed) ++nSlot;
    if (nSlot == nSlots && !Grow()) return 0;
    if (TakeAllocationFailure()) return 0;
    // A block of 0 bytes still gets a handle and an address.
    void* pData = (nFlags & GLOBALMEM_ZEROINIT) ? std::calloc(nSize ? nSize : 1, 1)
                                                : std::malloc(nSize ? nSize : 1);
    if (!pData) return 0;
    pSlots[nSlot] = Slot{pData, nSize, 0, true};
    return static_cast<GlobalHandle>(nSlot + 1);
  }

  void* Lock(GlobalHandle hMem) override {
    Slot* pSlot = Find(hMem);
    if (!pSlot) return nullptr;
    ++pSlot->nLocks;
    return pSlot->pData;
  }

  // True while locks remain: after two calls of Lock, the first Unlock answers true and the second
  // false.
  bool Unlock(GlobalHandle hMem) override {
    Slot* pSlot = Find(hMem);
    if (!pSlot || pSlot->nLocks == 0) return false;
    return --pSlot->nLocks != 0;
  }

  uint32_t Size(GlobalHandle hMem) override {
    const Slot* pSlot = Find(hMem);
    return pSlot ? pSlot->nSize : 0;
  }

  // Releases the block whatever its lock count; the cleared slot, and with it the handle's number,
  // is free for a later Alloc.
  bool Free(GlobalHandle hMem) override {
    Slot* pSlot = Find(hMem);
    if (!pSlot) return false;
    std::free(pSlot->pData);
    *pSlot = Slot{};
    return true;
  }

 private:
  struct Slot {
    void* pData = nullptr;
    uint32_t nSize = 0;
    uint32_t nLocks = 0;
    bool bUsed = false;
  };

  static constexpr uint32_t kMaxSlots = 0xFFFF;

  Slot* Find(GlobalHandle hMem) {
    if (hMem == 0 || hMem > nSlots || !pSlots[hMem - 1].bUsed) return nullptr;
    return &pSlots[hMem - 1];
  }

  bool Grow() {
    if (nSlots == kMaxSlots) return false;
    uint32_t nNew = nSlots ? nSlots * 2 : 16;
    // The table grows 16, 32 and so on to 32768, then to 65535 in place of 65536, so that slot + 1
    // still fits a 16-bit handle.
    if (nNew > kMaxSlots) nNew = kMaxSlots;
    auto* pNew = static_cast<Slot*>(std::realloc(pSlots, nNew * sizeof(Slot)));
    if (!pNew) return false;
    for (uint32_t i = nSlots; i < nNew; ++i) pNew[i] = Slot{};
    pSlots = pNew;
    nSlots = nNew;
    return true;
  }

  Slot* pSlots = nullptr;
  uint32_t nSlots = 0;
};

HeapGlobalMemory& HeapProvider() {
  static HeapGlobalMemory aHeap;
  return aHeap;
}

GlobalMemoryProvider* pCurrentProvider = nullptr;

}  // namespace

GlobalMemoryProvider& GetGlobalMemory() {
  return pCurrentProvider ? *pCurrentProvider : HeapProvider();
}

void SetGlobalMemory(GlobalMemoryProvider* pProvider) { pCurrentProvider = pProvider; }
