// The first byte chooses the reader: 0 a record of item 13, 1 one of item 14; the rest is its
// input. Invariant: an item that took its record stores one that it reads back and stores
// again byte for byte; one that refused it stores what it stored before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzzhooks.h"
#include "kutils/memorystream.h"
#include "services/options/autocorrectconfigitem.h"
#include "services/options/htmloptionsconfigitem.h"

namespace {

void Check(bool bHolds) {
  if (!bHolds) std::abort();
}

std::vector<uint8_t> Stored(ConfigItem& rItem) {
  MemoryStream aOut;
  Check(rItem.Store(aOut));
  return std::vector<uint8_t>(aOut.GetBuffer(), aOut.GetBuffer() + aOut.GetEnd());
}

template <class Item, class... Args>
void Record(const uint8_t* pData, uint32_t nSize, Args... aArgs) {
  Item aItem(aArgs...);
  const std::vector<uint8_t> aBefore = Stored(aItem);
  MemoryStream aIn(pData, nSize);
  if (aItem.Load(aIn) != 0) {
    Check(Stored(aItem) == aBefore);
    return;
  }
  const std::vector<uint8_t> aStored = Stored(aItem);
  Item aBack(aArgs...);
  MemoryStream aAgain(aStored.data(), static_cast<uint32_t>(aStored.size()));
  Check(aBack.Load(aAgain) == 0);
  Check(Stored(aBack) == aStored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize == 0 || nSize > 0xFFFF) return 0;
  const auto nRest = static_cast<uint32_t>(nSize - 1);
  if (pData[0] % 2 == 0)
    Record<HtmlOptionsConfigItem>(pData + 1, nRest);
  else
    // No file: the list starts empty and is never written.
    Record<AutoCorrectConfigItem>(pData + 1, nRest, String());
  return 0;
}
