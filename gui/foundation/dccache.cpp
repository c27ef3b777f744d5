#include "dccache.h"

void DCCache::ReleaseWindowDC(DCCacheDevice* pDevice) {
  if (pDevice == nullptr) return;
  for (DCCacheDevice*& rpSlot : mpWindows) {
    if (rpSlot == pDevice) {
      rpSlot = nullptr;
      if (mnWindowDCs > 0) --mnWindowDCs;
      return;
    }
  }
}

void DCCache::ReleaseAll() {
  for (DCCacheDevice*& rpSlot : mpWindows) {
    if (DCCacheDevice* pDevice = rpSlot) {
      pDevice->ReleaseDC();
      rpSlot = nullptr;
    }
  }
  mnWindowDCs = 0;
  mpPinned = nullptr;
}

void DCCache::ReleaseVirtualDeviceDC(DCCacheDevice* pDevice) {
  if (pDevice == nullptr) return;
  for (VirtualSlot& r : maVirtual) {
    if (r.pOwner == pDevice) {
      r.pOwner = nullptr;
      return;
    }
  }
}
