#include "kutils/memorystream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kutils/allocation.h"

MemoryStream::MemoryStream(uint32_t nNewInitSize, uint32_t nNewResize)
    : nInitSize(nNewInitSize),
      nResize(nNewResize ? nNewResize : 1),
      bOwnBuffer(true),
      bWritable(true) {}

MemoryStream::MemoryStream(void* pNewBuffer, uint32_t nSize, uint16_t nMode)
    : pBuffer(static_cast<uint8_t*>(pNewBuffer)),
      nCapacity(pNewBuffer ? nSize : 0),
      nEnd(nCapacity),
      nInitSize(0),
      nResize(0),
      bOwnBuffer(false),
      bWritable((nMode & STREAM_WRITE) != 0) {}

// Read-only: the block is never written through the cast.
MemoryStream::MemoryStream(const void* pNewBuffer, uint32_t nSize)
    : MemoryStream(const_cast<void*>(pNewBuffer), nSize, STREAM_READ) {}

MemoryStream::~MemoryStream() {
  if (bOwnBuffer) std::free(pBuffer);
}

bool MemoryStream::Reserve(uint32_t nSize) {
  if (nSize <= nCapacity) return true;
  if (!bOwnBuffer) return false;
  // At least the first size, then steps of the resize amount; a step is never less than half
  // of what the block holds, so that a large stream written piece by piece grows in linear
  // time rather than being copied at every small step.
  uint64_t nNew = nCapacity ? nCapacity : nInitSize;
  if (nNew < nSize) {
    const uint64_t nStep = std::max<uint64_t>(nResize, nNew / 2);
    const uint64_t nSteps = (nSize - nNew + nStep - 1) / nStep;
    nNew += nSteps * nStep;
  }
  if (nNew > 0xFFFFFFFFu) nNew = 0xFFFFFFFFu;
  if (TakeAllocationFailure()) return false;
  auto* pNew = static_cast<uint8_t*>(std::realloc(pBuffer, static_cast<size_t>(nNew)));
  if (!pNew) return false;
  pBuffer = pNew;
  nCapacity = static_cast<uint32_t>(nNew);
  return true;
}

uint32_t MemoryStream::GetData(uint32_t nNewPos, void* pData, uint32_t nCount) {
  if (nNewPos >= nEnd) return 0;
  const uint32_t nAvail = nEnd - nNewPos;
  const uint32_t n = nCount < nAvail ? nCount : nAvail;
  std::memcpy(pData, pBuffer + nNewPos, n);
  return n;
}

uint32_t MemoryStream::PutData(uint32_t nNewPos, const void* pData, uint32_t nCount) {
  if (!bWritable) {
    SetError(ERRCODE_IO_CANTWRITE);
    return 0;
  }
  const uint64_t nWanted = uint64_t{nNewPos} + nCount;
  uint32_t n = nCount;
  if (!Reserve(static_cast<uint32_t>(nWanted))) {
    // A lent block takes what fits; an own block that cannot grow takes nothing.
    SetError(bOwnBuffer ? ERRCODE_IO_OUTOFMEMORY : ERRCODE_IO_CANTWRITE);
    n = (!bOwnBuffer && nNewPos < nCapacity) ? nCapacity - nNewPos : 0;
    if (n > nCount) n = nCount;
  }
  if (n == 0) return 0;
  std::memcpy(pBuffer + nNewPos, pData, n);
  if (nNewPos + n > nEnd) nEnd = nNewPos + n;
  return n;
}

GlobalHandle MemoryStream::ReleaseToGlobal(uint16_t nFlags) {
  if (!bOwnBuffer || nEnd == 0) return 0;
  GlobalMemoryProvider& rMemory = GetGlobalMemory();
  const GlobalHandle hMem = rMemory.Alloc(nFlags, nEnd);
  if (!hMem) return 0;
  void* p = rMemory.Lock(hMem);
  if (!p) {
    rMemory.Free(hMem);
    return 0;
  }
  std::memcpy(p, pBuffer, nEnd);
  rMemory.Unlock(hMem);
  std::free(pBuffer);
  pBuffer = nullptr;
  nCapacity = 0;
  nEnd = 0;
  ResetState();
  return hMem;
}
