// The bitmap a brush holds. Until the bitmap value is part of the library, brushes carry an
// empty stand-in, so that every bitmap brush is hollow.
#pragma once

#include <cstdint>

#include "resourceid.h"

#if __has_include("bitmap.h")
#include "bitmap.h"
// The bitmap of an embedded bitmap resource.
inline Bitmap EmbeddedBitmap(const uint8_t* pData) { return Bitmap(ResourceId::FromData(pData)); }
#else
class Bitmap {
 public:
  bool IsEmpty() const { return true; }
  friend bool operator==(const Bitmap&, const Bitmap&) { return true; }
};
inline uint16_t GetBitmapHandle(const Bitmap&) { return 0; }
inline bool IsBitmapHandleDIB(const Bitmap&) { return false; }
inline Bitmap EmbeddedBitmap(const uint8_t*) { return Bitmap(); }
#endif
