// Seeds of the item-set target: a pool block with a set of every item kind after it, and a
// set alone, as the library writes them.
#include <string>
#include <vector>

#include "fuzzhooks.h"
#include "kotlib/itemset.h"
#include "kutils/memorystream.h"
#include "testitems.h"

namespace {

KnFuzzSeed FromStream(std::string aName, const MemoryStream& r) {
  return KnFuzzSeed{std::move(aName),
                    std::vector<uint8_t>(r.GetBuffer(), r.GetBuffer() + r.GetEnd())};
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  std::vector<KnFuzzSeed> aSeeds;
  const std::unique_ptr<ItemPool> pPool = MakeTestPool();
  ItemSet aSet(*pPool, {{TW_FIRST, TW_LAST}});
  if (!pPool || !FillEveryKind(aSet)) return aSeeds;
  MemoryStream aBoth;
  if (pPool->Store(aBoth) && aSet.Store(aBoth))
    aSeeds.push_back(FromStream("pool-and-set.bin", aBoth));
  MemoryStream aAlone;
  if (aSet.Store(aAlone)) aSeeds.push_back(FromStream("set.bin", aAlone));
  return aSeeds;
}
