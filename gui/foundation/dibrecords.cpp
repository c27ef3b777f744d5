/*
 * Allocates and frees the buffers behind the palette and pixel records. Create clears the record
 * first and stores count or geometry after the allocation has succeeded, so a failure leaves it
 * empty.
 */
#include "dibrecords.h"

#include "dibdecode.h"
#include "kutils/allocation.h"

DibPalette::~DibPalette() { Clear(); }

bool DibPalette::Create(uint16_t nNewCount) {
  Clear();
  // Widened before multiplying: 65535 entries take 262140 bytes, more than 16 bits hold.
  auto* p = static_cast<uint8_t*>(AllocateHuge(uint32_t{nNewCount} * 4));
  if (!p) return false;
  pEntries = p;
  nCount = nNewCount;
  return true;
}

void DibPalette::Clear() {
  FreeHuge(pEntries);
  pEntries = nullptr;
  nCount = 0;
}

DibData::~DibData() { Clear(); }

bool DibData::Create(int32_t nNewWidth, int32_t nNewHeight, uint16_t nNewBitCount,
                     uint32_t nNewCompression, uint32_t nNewImageSize) {
  Clear();
  auto* p = static_cast<uint8_t*>(AllocateHuge(nNewImageSize));
  if (!p) return false;
  pBits = p;
  nWidth = nNewWidth;
  // Kept apart from nNewImageSize, which the caller works out itself.
  nRowBytes = GetDibRowBytes(nNewWidth, nNewBitCount);
  nHeight = nNewHeight;
  nBitCount = nNewBitCount;
  nCompression = nNewCompression;
  nImageSize = nNewImageSize;
  return true;
}

void DibData::Clear() {
  FreeHuge(pBits);
  pBits = nullptr;
  nWidth = 0;
  nRowBytes = 0;
  nHeight = 0;
  nBitCount = 0;
  nCompression = 0;
  nImageSize = 0;
}
