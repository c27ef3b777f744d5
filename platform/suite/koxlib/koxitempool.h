// KoxItemPool: the GUI-extension library's item pool of the ids from nFirst to nLast, in the
// version given; the item sets of its pages are made over GetPool.
#pragma once

#include <cstdint>

#include "kotlib/itempool.h"
#include "koxlib/koxobject.h"

class KoxItemPool final : public KoxObject {
 public:
  KoxItemPool(uint16_t nFirst, uint16_t nLast, uint16_t nVersion);
  ~KoxItemPool() override;

  uint16_t GetFirst() const { return nFirstId; }
  uint16_t GetLast() const { return nLastId; }
  uint16_t GetVersion() const { return nPoolVersion; }
  ItemPool& GetPool() { return aPool; }

 private:
  uint16_t nFirstId;
  uint16_t nLastId;
  uint16_t nPoolVersion;
  ItemPool aPool;
};
