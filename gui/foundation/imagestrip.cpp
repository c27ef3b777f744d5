/*
 * Keeps the slot bookkeeping of a strip in pFlags and nInUse; GetFreeSlot only finds or grows a
 * slot, and the caller claims it later with TakeSlot.
 */
#include "imagestrip.h"

uint16_t ImageStrip::GetFreeSlot() {
  if (nInUse >= nCapacity) {
    const uint16_t nOld = nCapacity;
    return Grow() ? nOld : STRIP_SLOT_NONE;
  }
  for (uint16_t n = 0; n < nCapacity; ++n) {
    if ((pFlags[n] & STRIP_SLOT_USED) == 0) return n;
  }
  return STRIP_SLOT_NONE;
}

void ImageStrip::TakeSlot(uint16_t nSlot, uint8_t nFlags) {
  pFlags[nSlot] = nFlags;
  ++nInUse;
}

void ImageStrip::RemoveSlot(uint16_t nSlot) {
  if (nSlot >= nCapacity || (pFlags[nSlot] & STRIP_SLOT_USED) == 0) return;
  pFlags[nSlot] = 0;
  --nInUse;
}
