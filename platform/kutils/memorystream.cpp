#include "kutils/memorystream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kutils/allocation.h"

MemoryStream::MemoryStream(uint32_t nInitSize, uint32_t nResize)
    : mnInitSize(nInitSize), mnResize(nResize ? nResize : 1), mbOwnBuffer(true), mbWritable(true) {}

MemoryStream::MemoryStream(void* pBuffer, uint32_t nSize, uint16_t nMode)
    : mpBuffer(static_cast<uint8_t*>(pBuffer)),
      mnCapacity(pBuffer ? nSize : 0),
      mnEnd(mnCapacity),
      mnInitSize(0),
      mnResize(0),
      mbOwnBuffer(false),
      mbWritable((nMode & STREAM_WRITE) != 0) {}

// Read-only: the block is never written through the cast.
MemoryStream::MemoryStream(const void* pBuffer, uint32_t nSize)
    : MemoryStream(const_cast<void*>(pBuffer), nSize, STREAM_READ) {}

MemoryStream::~MemoryStream() {
  if (mbOwnBuffer) std::free(mpBuffer);
}

bool MemoryStream::Reserve(uint32_t nSize) {
  if (nSize <= mnCapacity) return true;
  if (!mbOwnBuffer) return false;
  // At least the first size, then steps of the resize amount; a step is never less than half
  // of what the block holds, so that a large stream written piece by piece grows in linear
  // time rather than being copied at every small step.
  uint64_t nNew = mnCapacity ? mnCapacity : mnInitSize;
  if (nNew < nSize) {
    const uint64_t nStep = std::max<uint64_t>(mnResize, nNew / 2);
    const uint64_t nSteps = (nSize - nNew + nStep - 1) / nStep;
    nNew += nSteps * nStep;
  }
  if (nNew > 0xFFFFFFFFu) nNew = 0xFFFFFFFFu;
  if (TakeAllocationFailure()) return false;
  auto* pNew = static_cast<uint8_t*>(std::realloc(mpBuffer, static_cast<size_t>(nNew)));
  if (!pNew) return false;
  mpBuffer = pNew;
  mnCapacity = static_cast<uint32_t>(nNew);
  return true;
}

uint32_t MemoryStream::GetData(uint32_t nPos, void* pData, uint32_t nCount) {
  if (nPos >= mnEnd) return 0;
  const uint32_t nAvail = mnEnd - nPos;
  const uint32_t n = nCount < nAvail ? nCount : nAvail;
  std::memcpy(pData, mpBuffer + nPos, n);
  return n;
}

uint32_t MemoryStream::PutData(uint32_t nPos, const void* pData, uint32_t nCount) {
  if (!mbWritable) {
    SetError(ERRCODE_IO_CANTWRITE);
    return 0;
  }
  const uint64_t nWanted = uint64_t{nPos} + nCount;
  uint32_t n = nCount;
  if (!Reserve(static_cast<uint32_t>(nWanted))) {
    // A lent block takes what fits; an own block that cannot grow takes nothing.
    SetError(mbOwnBuffer ? ERRCODE_IO_OUTOFMEMORY : ERRCODE_IO_CANTWRITE);
    n = (!mbOwnBuffer && nPos < mnCapacity) ? mnCapacity - nPos : 0;
    if (n > nCount) n = nCount;
  }
  if (n == 0) return 0;
  std::memcpy(mpBuffer + nPos, pData, n);
  if (nPos + n > mnEnd) mnEnd = nPos + n;
  return n;
}

GlobalHandle MemoryStream::ReleaseToGlobal(uint16_t nFlags) {
  if (!mbOwnBuffer || mnEnd == 0) return 0;
  GlobalMemoryProvider& rMemory = GetGlobalMemory();
  const GlobalHandle hMem = rMemory.Alloc(nFlags, mnEnd);
  if (!hMem) return 0;
  void* p = rMemory.Lock(hMem);
  if (!p) {
    rMemory.Free(hMem);
    return 0;
  }
  std::memcpy(p, mpBuffer, mnEnd);
  rMemory.Unlock(hMem);
  std::free(mpBuffer);
  mpBuffer = nullptr;
  mnCapacity = 0;
  mnEnd = 0;
  ResetState();
  return hMem;
}
