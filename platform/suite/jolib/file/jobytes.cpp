/*
 * Keeps a byte buffer whose capacity may run ahead of its size. Resize must make the room before
 * Put, which checks no bounds.
 */
#include "file/jobytes.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace jo {

Bytes::~Bytes() { delete[] pData; }

bool Bytes::Resize(uint32_t nNewSize) {
  if (nNewSize > nCapacity) {
    // Grows by half at least, so that writing a stream in small pieces stays linear.
    const uint64_t nGrown = std::max<uint64_t>(nNewSize, uint64_t{nCapacity} * 3 / 2 + 64);
    // From capacity 64, a request for 65 bytes allocates 64 * 3 / 2 + 64 = 160.
    const auto nNewCapacity = static_cast<uint32_t>(std::min<uint64_t>(nGrown, 0xFFFFFFFFu));
    auto* pNew = new (std::nothrow) uint8_t[nNewCapacity];
    if (pNew == nullptr) return false;
    if (nSize != 0) std::memcpy(pNew, pData, nSize);
    delete[] pData;
    pData = pNew;
    nCapacity = nNewCapacity;
  }
  // Shrinking keeps the old bytes in place, so growing again has to clear them.
  if (nNewSize > nSize) std::memset(pData + nSize, 0, nNewSize - nSize);
  nSize = nNewSize;
  return true;
}

void Bytes::Put(uint32_t nOffset, const void* pFrom, uint32_t nCount) {
  std::memcpy(pData + nOffset, pFrom, nCount);
}

Bytes* Bytes::Clone() const {
  auto* pCopy = new (std::nothrow) Bytes;
  if (pCopy == nullptr) return nullptr;
  if (!pCopy->Resize(nSize)) {
    delete pCopy;
    return nullptr;
  }
  if (nSize != 0) std::memcpy(pCopy->pData, pData, nSize);
  return pCopy;
}

}  // namespace jo
