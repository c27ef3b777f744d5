// MemoryStream: a stream over a block of memory, either its own (growing as it is written) or
// one the caller lends it (fixed in size, read-only unless opened for writing).
#pragma once

#include <cstdint>

#include "kutils/globalmemory.h"
#include "kutils/stream.h"

class MemoryStream final : public Stream {
 public:
  // An own block of nInitSize bytes that grows by at least nResize bytes at a time, and by at
  // least half its size once it is large.
  explicit MemoryStream(uint32_t nInitSize = 512, uint32_t nResize = 64);
  // Over the caller's nSize bytes, which stay the caller's.
  MemoryStream(void* pBuffer, uint32_t nSize, uint16_t nMode = STREAM_READ);
  MemoryStream(const void* pBuffer, uint32_t nSize);
  ~MemoryStream() override;

  // The bytes up to the end of the stream (null for an empty own block).
  const uint8_t* GetBuffer() const { return pBuffer; }
  uint32_t GetEnd() const { return nEnd; }

  // Gives up the bytes written as an unlocked global block of exactly that many bytes; the
  // stream is then empty. 0 when the block cannot be had (the stream keeps its bytes), for
  // an empty stream and for a lent buffer.
  GlobalHandle ReleaseToGlobal(uint16_t nFlags = GLOBALMEM_MOVEABLE);

 protected:
  uint32_t GetData(uint32_t nPos, void* pData, uint32_t nCount) override;
  uint32_t PutData(uint32_t nPos, const void* pData, uint32_t nCount) override;
  uint32_t GetSize() override { return nEnd; }

 private:
  [[nodiscard]] bool Reserve(uint32_t nSize);

  uint8_t* pBuffer = nullptr;
  uint32_t nCapacity = 0;
  uint32_t nEnd = 0;
  uint32_t nInitSize;
  uint32_t nResize;
  bool bOwnBuffer;
  bool bWritable;
};
