#include "kutils/allocation.h"

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<OutOfMemoryHandler> gHandler{nullptr};
std::atomic<uint32_t> gInjectedFailures{0};
// The allocations still to come before the one that fails (0: none is set), and whether it
// has failed.
std::atomic<uint32_t> gFailAt{0};
std::atomic<bool> gHasFailed{false};

bool InjectedFailure() {
  uint32_t n = gInjectedFailures.load();
  while (n > 0) {
    if (gInjectedFailures.compare_exchange_weak(n, n - 1)) return true;
  }
  return false;
}

void* AllocateBlock(uint32_t nSize) {
  // calloc(0) may answer null; a caller that asked for nothing still gets a block to free.
  size_t nBytes = nSize == 0 ? 1 : nSize;
  for (;;) {
    void* p = InjectedFailure() || TakeAllocationFailure() ? nullptr : std::calloc(1, nBytes);
    if (p) return p;
    if (!CallOutOfMemoryHandler()) return nullptr;
  }
}

}  // namespace

void* Allocate(uint16_t nSize) { return AllocateBlock(nSize); }
void Free(void* pBlock) { std::free(pBlock); }
void* AllocateHuge(uint32_t nSize) { return AllocateBlock(nSize); }
void FreeHuge(void* pBlock) { std::free(pBlock); }

OutOfMemoryHandler SetOutOfMemoryHandler(OutOfMemoryHandler pHandler) {
  return gHandler.exchange(pHandler);
}

bool CallOutOfMemoryHandler() {
  OutOfMemoryHandler p = gHandler.load();
  return p && p();
}

void InjectAllocationFailures(uint32_t nCount) { gInjectedFailures.store(nCount); }

void FailAllocationAt(uint32_t nNth) {
  gHasFailed.store(false);
  gFailAt.store(nNth);
}

bool HasAllocationFailed() { return gHasFailed.load(); }

bool TakeAllocationFailure() {
  uint32_t n = gFailAt.load();
  while (n > 0) {
    if (gFailAt.compare_exchange_weak(n, n - 1)) {
      if (n != 1) return false;
      gHasFailed.store(true);
      return true;
    }
  }
  return false;
}
