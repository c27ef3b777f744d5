// The hyperlink item read from a stream, and the same bytes as a dragged bookmark's record.
// Invariants: bytes that make no item leave the stream's error set; an item read writes out
// and reads back as the same item; a bookmark read writes a record that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/explorer/stringtripleitem.h"
#include "fuzzhooks.h"
#include "kotlib/inetbookmark.h"
#include "kutils/memorystream.h"

namespace {

void Check(bool bHolds) {
  if (!bHolds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::unique_ptr<PoolItem> pFactory = StringTripleItem::CreateInstance();
  Check(pFactory != nullptr);
  InetBookmark aMark;
  if (aMark.FromBytes(pData, static_cast<uint32_t>(nSize))) {
    const std::string aBytes = aMark.ToBytes();
    InetBookmark aAgain;
    Check(aAgain.FromBytes(reinterpret_cast<const uint8_t*>(aBytes.data()),
                           static_cast<uint32_t>(aBytes.size())) &&
          aAgain.GetUrl() == aMark.GetUrl() && aAgain.GetTitle() == aMark.GetTitle());
  }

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
