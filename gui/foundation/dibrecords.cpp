#include "dibrecords.h"

#include "dibdecode.h"
#include "kutils/allocation.h"

DibPalette::~DibPalette() { Clear(); }

bool DibPalette::Create(uint16_t nCount) {
  Clear();
  auto* p = static_cast<uint8_t*>(AllocateHuge(uint32_t{nCount} * 4));
  if (!p) return false;
  mpEntries = p;
  mnCount = nCount;
  return true;
}

void DibPalette::Clear() {
  FreeHuge(mpEntries);
  mpEntries = nullptr;
  mnCount = 0;
}

DibData::~DibData() { Clear(); }

bool DibData::Create(int32_t nWidth, int32_t nHeight, uint16_t nBitCount, uint32_t nCompression,
                     uint32_t nImageSize) {
  Clear();
  auto* p = static_cast<uint8_t*>(AllocateHuge(nImageSize));
  if (!p) return false;
  mpBits = p;
  mnWidth = nWidth;
  mnRowBytes = GetDibRowBytes(nWidth, nBitCount);
  mnHeight = nHeight;
  mnBitCount = nBitCount;
  mnCompression = nCompression;
  mnImageSize = nImageSize;
  return true;
}

void DibData::Clear() {
  FreeHuge(mpBits);
  mpBits = nullptr;
  mnWidth = 0;
  mnRowBytes = 0;
  mnHeight = 0;
  mnBitCount = 0;
  mnCompression = 0;
  mnImageSize = 0;
}
