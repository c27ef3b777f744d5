// The bytes of a stream that the library holds itself: what was written into it, or its copy
// for writing. Shared between the element and the streams reading it; a writer copies them
// before it changes bytes that another holds.
#pragma once

#include <cstdint>

#include "kutils/countedobject.h"

namespace jo {

class Bytes final : public CountedObject {
 public:
  Bytes() = default;
  ~Bytes() override;

  const uint8_t* GetData() const { return pData; }
  uint8_t* GetMutableData() { return pData; }
  uint32_t GetSize() const { return nSize; }
  // Room for nNewSize bytes (the added ones zero); false when the memory cannot be had.
  [[nodiscard]] bool Resize(uint32_t nNewSize);
  void Put(uint32_t nOffset, const void* pFrom, uint32_t nCount);
  // A copy of the bytes, never referenced yet; null when the memory cannot be had.
  Bytes* Clone() const;

 private:
  uint8_t* pData = nullptr;
  uint32_t nSize = 0;
  uint32_t nCapacity = 0;
};

}  // namespace jo
