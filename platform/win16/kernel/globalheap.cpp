#include "kernel/globalheap.h"

#include <cstring>
#include <new>

#include "kutils/allocation.h"

namespace win16 {

GlobalHeap* GlobalHeap::Current() {
  Machine* m = Machine::Current();
  return m == nullptr ? nullptr : &m->State<GlobalHeap>();
}

bool GlobalHeap::TakeFailure() {
  // The utility library's switch counts global memory as well.
  if (failCount_ == 0) return TakeAllocationFailure();
  --failCount_;
  return true;
}

HGLOBAL GlobalHeap::NewHandle() {
  // Handles are even values from kFirstHandle up, handed out round the range so that a freed
  // handle is not met again soon.
  constexpr unsigned kSlots = (0x10000u - kFirstHandle) / 2;
  for (unsigned tries = 0; tries < kSlots; ++tries) {
    HGLOBAL h = next_;
    next_ = next_ >= 0xFFFE ? kFirstHandle : static_cast<HGLOBAL>(next_ + 2);
    if (!blocks_.contains(h)) return h;
  }
  return 0;
}

std::unique_ptr<BYTE[]> GlobalHeap::NewData(DWORD bytes, UINT flags) {
  // At least one byte, so that every live block has an address of its own.
  std::unique_ptr<BYTE[]> data(new (std::nothrow) BYTE[bytes == 0 ? 1 : bytes]);
  // Without GMEM_ZEROINIT the bytes are a pattern, so that a reader of unset bytes shows.
  if (data) std::memset(data.get(), (flags & GMEM_ZEROINIT) ? 0 : 0xCD, bytes == 0 ? 1 : bytes);
  return data;
}

HGLOBAL GlobalHeap::Alloc(UINT flags, DWORD bytes) {
  if (bytes > kMaxBlock) return 0;
  // A moveable block of no bytes is a handle to a discarded block; a fixed one is refused.
  if (bytes == 0 && !(flags & GMEM_MOVEABLE)) return 0;
  if (TakeFailure()) return 0;
  HGLOBAL h = NewHandle();
  if (h == 0) return 0;
  Block block;
  if (bytes != 0) {
    block.data = NewData(bytes, flags);
    if (!block.data) return 0;
  }
  block.size = bytes;
  block.flags = flags & (GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_DDESHARE | GMEM_NOT_BANKED);
  block.owner = machine_.CurrentTask();
  blocks_.emplace(h, std::move(block));
  return h;
}

HGLOBAL GlobalHeap::ReAlloc(HGLOBAL hMem, DWORD bytes, UINT flags) {
  auto it = blocks_.find(hMem);
  if (it == blocks_.end()) return 0;
  Block& b = it->second;
  if (flags & GMEM_MODIFY) {
    if (flags & GMEM_MOVEABLE) b.flags |= GMEM_MOVEABLE;
    b.flags = (b.flags & ~GMEM_DISCARDABLE) | (flags & GMEM_DISCARDABLE);
    return hMem;
  }
  bool pinned = !(b.flags & GMEM_MOVEABLE) || b.lockCount != 0;
  if (bytes == 0) {
    // Size 0 discards a moveable block that nobody holds locked.
    if (!(flags & GMEM_MOVEABLE) || pinned) return 0;
    b.data.reset();
    b.size = 0;
    return hMem;
  }
  if (bytes > kMaxBlock) return 0;
  if (b.data && bytes <= b.size && pinned) {
    b.size = bytes;  // shrinks where it is
    return hMem;
  }
  // A block that is locked or fixed stays where it is unless the caller lets it move: our
  // addresses are real ones, and moving would leave the caller's pointer dangling.
  if (b.data && pinned && !(flags & GMEM_MOVEABLE)) return 0;
  if (TakeFailure()) return 0;
  auto data = NewData(bytes, flags);
  if (!data) return 0;
  // An unlocked block always moves, so that a stale address is caught at once.
  if (b.data) std::memcpy(data.get(), b.data.get(), b.size < bytes ? b.size : bytes);
  b.data = std::move(data);
  b.size = bytes;
  return hMem;
}

HGLOBAL GlobalHeap::Free(HGLOBAL hMem) {
  auto it = blocks_.find(hMem);
  if (it == blocks_.end() || it->second.lockCount != 0) return hMem;
  blocks_.erase(it);
  return 0;
}

void* GlobalHeap::Lock(HGLOBAL hMem) {
  auto it = blocks_.find(hMem);
  if (it == blocks_.end() || !it->second.data) return nullptr;
  Block& b = it->second;
  if ((b.flags & GMEM_MOVEABLE) && b.lockCount < 0xFF) ++b.lockCount;
  return b.data.get();
}

BOOL GlobalHeap::Unlock(HGLOBAL hMem) {
  auto it = blocks_.find(hMem);
  if (it == blocks_.end() || it->second.lockCount == 0) return FALSE;
  --it->second.lockCount;
  return it->second.lockCount != 0 ? TRUE : FALSE;
}

DWORD GlobalHeap::Size(HGLOBAL hMem) const {
  auto it = blocks_.find(hMem);
  return it == blocks_.end() ? 0 : it->second.size;
}

UINT GlobalHeap::Flags(HGLOBAL hMem) const {
  auto it = blocks_.find(hMem);
  if (it == blocks_.end()) return 0;
  const Block& b = it->second;
  UINT flags = b.lockCount | (b.flags & (GMEM_DISCARDABLE | GMEM_DDESHARE));
  if (!b.data) flags |= GMEM_DISCARDED;
  return flags;
}

HGLOBAL GlobalHeap::HandleOf(const void* address) const {
  auto p = reinterpret_cast<uintptr_t>(address);
  for (const auto& [h, b] : blocks_) {
    if (!b.data) continue;
    auto start = reinterpret_cast<uintptr_t>(b.data.get());
    if (p >= start && p - start < (b.size == 0 ? 1 : b.size)) return h;
  }
  return 0;
}

DWORD GlobalHeap::Count(HTASK owner) const {
  DWORD n = 0;
  for (const auto& [h, b] : blocks_)
    if (owner == 0 || b.owner == owner) ++n;
  return n;
}

bool GlobalHeap::SetOwner(HGLOBAL hMem, HTASK owner) {
  auto it = blocks_.find(hMem);
  if (it == blocks_.end()) return false;
  it->second.owner = owner;
  return true;
}

void GlobalHeap::OnTaskEnded(HTASK hTask) {
  // What a task allocated goes with it, except the blocks it shares with other tasks.
  std::erase_if(blocks_, [hTask](const auto& entry) {
    return entry.second.owner == hTask && !(entry.second.flags & GMEM_DDESHARE);
  });
}

// ---- The API ------------------------------------------------------------------------------

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  GlobalHeap* heap = GlobalHeap::Current();
  return heap == nullptr ? 0 : heap->Alloc(flags, bytes);
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, DWORD bytes, UINT flags) {
  GlobalHeap* heap = GlobalHeap::Current();
  return heap == nullptr ? 0 : heap->ReAlloc(hMem, bytes, flags);
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
  GlobalHeap* heap = GlobalHeap::Current();
  return heap == nullptr ? hMem : heap->Free(hMem);
}

void* GlobalLock(HGLOBAL hMem) {
  GlobalHeap* heap = GlobalHeap::Current();
  return heap == nullptr ? nullptr : heap->Lock(hMem);
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  GlobalHeap* heap = GlobalHeap::Current();
  return heap == nullptr ? FALSE : heap->Unlock(hMem);
}

DWORD GlobalSize(HGLOBAL hMem) {
  GlobalHeap* heap = GlobalHeap::Current();
  return heap == nullptr ? 0 : heap->Size(hMem);
}

UINT GlobalFlags(HGLOBAL hMem) {
  GlobalHeap* heap = GlobalHeap::Current();
  return heap == nullptr ? 0 : heap->Flags(hMem);
}

DWORD GlobalHeap::Compact(DWORD minFree) {
  const DWORD total = machine_.Config().globalHeapBytes;
  auto freeAfter = [total](DWORD used) { return used < total ? total - used : 0; };
  DWORD used = 0;
  DWORD discardable = 0;
  for (const auto& [h, b] : blocks_) {
    if (!b.data) continue;
    used += b.size;
    if ((b.flags & GMEM_DISCARDABLE) && b.lockCount == 0) discardable += b.size;
  }
  if (minFree == 0) return freeAfter(used - discardable);
  // Oldest first: handles are handed out in order (a wrapped range is not told apart).
  for (auto& [h, b] : blocks_) {
    if (freeAfter(used) >= minFree) break;
    if (!b.data || !(b.flags & GMEM_DISCARDABLE) || b.lockCount != 0) continue;
    used -= b.size;
    b.data.reset();
    b.size = 0;
  }
  return freeAfter(used);
}

DWORD GlobalCompact(DWORD dwMinFree) {
  GlobalHeap* heap = GlobalHeap::Current();
  return heap != nullptr ? heap->Compact(dwMinFree) : 0;
}

HGLOBAL GlobalDiscard(HGLOBAL hMem) { return GlobalReAlloc(hMem, 0, GMEM_MOVEABLE); }

HGLOBAL GlobalHandle(const void* address) {
  GlobalHeap* heap = GlobalHeap::Current();
  return heap == nullptr || address == nullptr ? 0 : heap->HandleOf(address);
}

void UnlockSegment(UINT segment) {
  if (segment != static_cast<UINT>(-1)) GlobalUnlock(static_cast<HGLOBAL>(segment));
}

namespace {
// Local flags share the global ones' values for what the local heap here honours.
UINT LocalToGlobal(UINT flags) { return flags & (LMEM_MOVEABLE | LMEM_ZEROINIT | GMEM_MODIFY); }
}  // namespace

HLOCAL LocalAlloc(UINT flags, UINT bytes) { return GlobalAlloc(LocalToGlobal(flags), bytes); }
HLOCAL LocalReAlloc(HLOCAL hMem, UINT bytes, UINT flags) {
  return GlobalReAlloc(hMem, bytes, LocalToGlobal(flags));
}
HLOCAL LocalFree(HLOCAL hMem) { return GlobalFree(hMem); }
void* LocalLock(HLOCAL hMem) { return GlobalLock(hMem); }
BOOL LocalUnlock(HLOCAL hMem) { return GlobalUnlock(hMem); }
UINT LocalSize(HLOCAL hMem) { return static_cast<UINT>(GlobalSize(hMem)); }

DWORD GlobalBlockCount(HTASK owner) {
  GlobalHeap* heap = GlobalHeap::Current();
  return heap == nullptr ? 0 : heap->Count(owner);
}

void FailNextGlobalAllocs(UINT count) {
  if (GlobalHeap* heap = GlobalHeap::Current()) heap->FailNext(count);
}

}  // namespace win16
