// The library's allocator. Blocks come zero-filled. When memory runs out the out-of-memory
// handler is asked to free some; while it answers true the allocation is tried again.
// Callers whose own resources ran out (a bitmap that cannot be made) call the handler the
// same way through CallOutOfMemoryHandler and retry while it answers true.
#pragma once

#include <cstdint>

// Answers true when it freed something worth another try.
using OutOfMemoryHandler = bool (*)();

// A block of up to 64 KB; null when no memory can be had. A size of 0 still gives a block.
void* Allocate(uint16_t nSize);
void Free(void* pBlock);
// A block of any size ("huge": beyond 64 KB).
void* AllocateHuge(uint32_t nSize);
void FreeHuge(void* pBlock);

// Installs the handler (null: none) and answers the previous one.
OutOfMemoryHandler SetOutOfMemoryHandler(OutOfMemoryHandler pHandler);
// False without a handler.
bool CallOutOfMemoryHandler();

// Failure injection for tests: the next nCount allocations of Allocate and AllocateHuge fail
// as if memory had run out (the handler is still asked, and each retry counts as one more
// allocation).
void InjectAllocationFailures(uint32_t nCount);

// The allocation-failure switch of every allocator of the library and the stand-in (these
// blocks, texts, lists, tables, memory streams, global memory, and in tests new (std::nothrow)):
// the nth allocation from now fails (1: the next one), that one only; 0 switches it off.
void FailAllocationAt(uint32_t nNth);
// Whether the allocation set by FailAllocationAt has come and failed.
bool HasAllocationFailed();
// Asked by each of those allocators before it allocates: true when this allocation is to fail.
bool TakeAllocationFailure();
