/*
 * Empties slots of the cache without calling the system; the devices release the DCs themselves.
 */
#include "dccache.h"

void DCCache::ReleaseWindowDC(DCCacheDevice* pDevice) {
  if (pDevice == nullptr) return;
  for (DCCacheDevice*& rpSlot : pWindows) {
    if (rpSlot == pDevice) {
      rpSlot = nullptr;
      if (nWindowDCs > 0) --nWindowDCs;
      return;
    }
  }
}

void DCCache::ReleaseAll() {
  for (DCCacheDevice*& rpSlot : pWindows) {
    if (DCCacheDevice* pDevice = rpSlot) {
      pDevice->ReleaseDC();
      rpSlot = nullptr;
    }
  }
  // Set once at the end, because ReleaseDC may already have called ReleaseWindowDC and lowered the
  // count.
  nWindowDCs = 0;
  pPinned = nullptr;
}

void DCCache::ReleaseVirtualDeviceDC(DCCacheDevice* pDevice) {
  if (pDevice == nullptr) return;
  for (VirtualSlot& r : aVirtual) {
    if (r.pOwner == pDevice) {
      r.pOwner = nullptr;
      return;
    }
  }
}
