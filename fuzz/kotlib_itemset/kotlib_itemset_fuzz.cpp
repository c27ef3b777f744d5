// A stored pool block and the item set after it, as a table's column formats are kept in a
// database file: the pool reads its block (or refuses it, and the set reads from the start),
// then the set reads its items. Invariants: a refused set keeps what it held; a set read whole
// writes out and reads back as the same items.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fuzzhooks.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kutils/memorystream.h"
#include "testitems.h"

namespace {

void Check(bool bHolds) {
  if (!bHolds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::unique_ptr<ItemPool> pPool = MakeTestPool();
  MemoryStream aIn(pData, static_cast<uint32_t>(nSize));
  if (!pPool->Load(aIn)) {
    aIn.ResetError();
    aIn.Seek(0);
  }
  ItemSet aSet(*pPool, {{TW_FIRST, TW_LAST}});
  Check(aSet.Put(StringItem(TW_STRING, "before")));
  if (!aSet.Load(aIn)) {
    Check(aIn.HasError());
    Check(aSet.Count() == 1 && aSet.GetItem(TW_STRING)->GetValueText() == String("before"));
    return 0;
  }
  MemoryStream aOut;
  Check(aSet.Store(aOut));
  ItemSet aBack(*pPool, {{TW_FIRST, TW_LAST}});
  aOut.Seek(0);
  Check(aBack.Load(aOut));
  Check(aBack.Count() == aSet.Count());
  for (uint16_t n = 0; n < aSet.Count(); ++n) Check(*aBack.GetItemAt(n) == *aSet.GetItemAt(n));
  return 0;
}
