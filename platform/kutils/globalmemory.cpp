#include "kutils/globalmemory.h"

#include <cstdlib>

#include "kutils/allocation.h"

GlobalMemoryProvider::~GlobalMemoryProvider() = default;

namespace {

// Blocks on the heap; handle n is slot n - 1.
class HeapGlobalMemory final : public GlobalMemoryProvider {
 public:
  ~HeapGlobalMemory() override {
    for (uint32_t i = 0; i < mnSlots; ++i) std::free(mpSlots[i].pData);
    std::free(mpSlots);
  }

  GlobalHandle Alloc(uint16_t nFlags, uint32_t nSize) override {
    uint32_t nSlot = 0;
    while (nSlot < mnSlots && mpSlots[nSlot].bUsed) ++nSlot;
    if (nSlot == mnSlots && !Grow()) return 0;
    if (TakeAllocationFailure()) return 0;
    // A block of 0 bytes still gets a handle and an address.
    void* pData = (nFlags & GLOBALMEM_ZEROINIT) ? std::calloc(nSize ? nSize : 1, 1)
                                                : std::malloc(nSize ? nSize : 1);
    if (!pData) return 0;
    mpSlots[nSlot] = Slot{pData, nSize, 0, true};
    return static_cast<GlobalHandle>(nSlot + 1);
  }

  void* Lock(GlobalHandle hMem) override {
    Slot* pSlot = Find(hMem);
    if (!pSlot) return nullptr;
    ++pSlot->nLocks;
    return pSlot->pData;
  }

  bool Unlock(GlobalHandle hMem) override {
    Slot* pSlot = Find(hMem);
    if (!pSlot || pSlot->nLocks == 0) return false;
    return --pSlot->nLocks != 0;
  }

  uint32_t Size(GlobalHandle hMem) override {
    const Slot* pSlot = Find(hMem);
    return pSlot ? pSlot->nSize : 0;
  }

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

  static constexpr uint32_t MAX_SLOTS = 0xFFFF;

  Slot* Find(GlobalHandle hMem) {
    if (hMem == 0 || hMem > mnSlots || !mpSlots[hMem - 1].bUsed) return nullptr;
    return &mpSlots[hMem - 1];
  }

  bool Grow() {
    if (mnSlots == MAX_SLOTS) return false;
    uint32_t nNew = mnSlots ? mnSlots * 2 : 16;
    if (nNew > MAX_SLOTS) nNew = MAX_SLOTS;
    auto* pNew = static_cast<Slot*>(std::realloc(mpSlots, nNew * sizeof(Slot)));
    if (!pNew) return false;
    for (uint32_t i = mnSlots; i < nNew; ++i) pNew[i] = Slot{};
    mpSlots = pNew;
    mnSlots = nNew;
    return true;
  }

  Slot* mpSlots = nullptr;
  uint32_t mnSlots = 0;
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
