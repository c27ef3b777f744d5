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

// Failure injection for tests: the next nCount allocations fail as if memory had run out
// (the handler is still asked, and each retry counts as one more allocation).
void InjectAllocationFailures(uint32_t nCount);
