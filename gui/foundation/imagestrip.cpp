#include "imagestrip.h"

uint16_t ImageStrip::GetFreeSlot() {
  if (mnInUse >= mnCapacity) {
    const uint16_t nOld = mnCapacity;
    return Grow() ? nOld : STRIP_SLOT_NONE;
  }
  for (uint16_t n = 0; n < mnCapacity; ++n) {
    if ((mpFlags[n] & STRIP_SLOT_USED) == 0) return n;
  }
  return STRIP_SLOT_NONE;
}

void ImageStrip::TakeSlot(uint16_t nSlot, uint8_t nFlags) {
  mpFlags[nSlot] = nFlags;
  ++mnInUse;
}

void ImageStrip::RemoveSlot(uint16_t nSlot) {
  if (nSlot >= mnCapacity || (mpFlags[nSlot] & STRIP_SLOT_USED) == 0) return;
  mpFlags[nSlot] = 0;
  --mnInUse;
}
