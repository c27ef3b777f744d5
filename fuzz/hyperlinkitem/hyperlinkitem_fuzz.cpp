// The hyperlink item read from a stream. Invariants: bytes that make no item leave the stream's
// error set; an item read writes out and reads back as the same item.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "app/explorer/stringtripleitem.h"
#include "fuzzhooks.h"
#include "kutils/memorystream.h"

namespace {

void Check(bool bHolds) {
  if (!bHolds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::unique_ptr<PoolItem> pFactory = StringTripleItem::CreateInstance();
  Check(pFactory != nullptr);
  MemoryStream aIn(pData, static_cast<uint32_t>(nSize));
  const std::unique_ptr<PoolItem> pItem = pFactory->Create(aIn, 0);
  if (!pItem) {
    Check(aIn.HasError());
    return 0;
  }
  MemoryStream aOut;
  pItem->Store(aOut, 0);
  MemoryStream aBack(aOut.GetBuffer(), aOut.GetEnd());
  const std::unique_ptr<PoolItem> pAgain = pFactory->Create(aBack, 0);
  Check(pAgain != nullptr && *pAgain == *pItem);
  return 0;
}
