#include "kutils/smallblocks.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include "kutils/allocation.h"

#if defined(__SANITIZE_ADDRESS__)
#define KN_SMALL_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KN_SMALL_BLOCKS 0
#endif
#endif
#ifndef KN_SMALL_BLOCKS
#define KN_SMALL_BLOCKS 1
#endif

namespace {

constexpr size_t kGrain = alignof(std::max_align_t);
constexpr size_t kClasses = SMALLBLOCK_MAX / kGrain;
constexpr size_t kSlab = 64 * 1024;

struct FreeBlock {
  FreeBlock* pNext;
};

// A thread's blocks given back, by class, and the rest of the slab it cuts new ones from.
struct Classes {
  FreeBlock* aFree[kClasses] = {};
  uint8_t* pSlab = nullptr;
  size_t nSlabLeft = 0;
};

// Initial-exec: the library is loaded with the program, and the lists are reached on every
// block.
[[gnu::tls_model("initial-exec")]] thread_local Classes tClasses;

size_t ClassOf(size_t nBytes) { return nBytes == 0 ? 0 : (nBytes - 1) / kGrain; }

}  // namespace

void* AllocateSmallBlock(size_t nBytes) noexcept {
  if (nBytes > SMALLBLOCK_MAX) return ::operator new(nBytes, std::nothrow);
  Classes& c = tClasses;
  const size_t nClass = ClassOf(nBytes);
  if (FreeBlock* p = c.aFree[nClass]) {
    c.aFree[nClass] = p->pNext;
    return p;
  }
  const size_t nBlock = (nClass + 1) * kGrain;
  if (c.nSlabLeft < nBlock) {
    // What is left of the old slab is too small for this class and stays unused.
    auto* pSlab = static_cast<uint8_t*>(std::malloc(kSlab));
    if (!pSlab) return nullptr;
    c.pSlab = pSlab;
    c.nSlabLeft = kSlab;
  }
  void* p = c.pSlab;
  c.pSlab += nBlock;
  c.nSlabLeft -= nBlock;
  return p;
}

void FreeSmallBlock(void* pBlock, size_t nBytes) noexcept {
  if (!pBlock) return;
  if (nBytes > SMALLBLOCK_MAX) {
    ::operator delete(pBlock);
    return;
  }
  Classes& c = tClasses;
  const size_t nClass = ClassOf(nBytes);
  auto* p = static_cast<FreeBlock*>(pBlock);
  p->pNext = c.aFree[nClass];
  c.aFree[nClass] = p;
}

void* SmallBlockObject::operator new(std::size_t nBytes) {
  if (void* p = operator new(nBytes, std::nothrow)) return p;
  return ::operator new(nBytes);  // fails the ordinary way
}

void* SmallBlockObject::operator new(std::size_t nBytes, const std::nothrow_t&) noexcept {
#if KN_SMALL_BLOCKS
  // Larger blocks come from the ordinary nothrow allocation, which asks the switch itself.
  if (nBytes <= SMALLBLOCK_MAX && TakeAllocationFailure()) return nullptr;
  return AllocateSmallBlock(nBytes);
#else
  return ::operator new(nBytes, std::nothrow);
#endif
}

void SmallBlockObject::operator delete(void* p, std::size_t nBytes) noexcept {
#if KN_SMALL_BLOCKS
  FreeSmallBlock(p, nBytes);
#else
  (void)nBytes;
  ::operator delete(p);
#endif
}
