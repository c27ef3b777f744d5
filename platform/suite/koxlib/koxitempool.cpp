#include "koxlib/koxitempool.h"

#include "tavfrm/suitelog.h"

KoxItemPool::KoxItemPool(uint16_t nFirst, uint16_t nLast, uint16_t nVersion)
    : KoxObject("ItemPool"), nFirstId(nFirst), nLastId(nLast), nPoolVersion(nVersion),
      aPool("KoxItemPool", nFirst, nLast) {
  LogSuiteCall("kox.ItemPool.Range", nFirst, nLast);
}

KoxItemPool::~KoxItemPool() = default;
