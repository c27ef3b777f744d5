// Global memory blocks on 16-bit handles, as the platform's global memory gives them out.
//
// The library needs them where it hands memory to others (a memory stream giving up its bytes
// for the clipboard). The platform installs its own provider; until then, and when it is
// removed again, a plain heap provider serves.
#pragma once

#include <cstdint>

using GlobalHandle = uint16_t;

// Allocation flags, with the values of the platform's global memory.
constexpr uint16_t GLOBALMEM_FIXED = 0x0000;
constexpr uint16_t GLOBALMEM_MOVEABLE = 0x0002;
constexpr uint16_t GLOBALMEM_ZEROINIT = 0x0040;

class GlobalMemoryProvider {
 public:
  virtual ~GlobalMemoryProvider();
  // 0 when the block cannot be had.
  virtual GlobalHandle Alloc(uint16_t nFlags, uint32_t nSize) = 0;
  // Null for an unknown handle.
  virtual void* Lock(GlobalHandle hMem) = 0;
  // False when the block is no longer locked (or unknown).
  virtual bool Unlock(GlobalHandle hMem) = 0;
  // 0 for an unknown handle.
  virtual uint32_t Size(GlobalHandle hMem) = 0;
  // False for an unknown handle.
  virtual bool Free(GlobalHandle hMem) = 0;
};

GlobalMemoryProvider& GetGlobalMemory();
// Null puts the heap provider back. The caller keeps ownership of the provider.
void SetGlobalMemory(GlobalMemoryProvider* pProvider);
