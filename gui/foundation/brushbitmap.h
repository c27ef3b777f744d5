// The bitmap a brush holds. Until the bitmap value is part of the library, brushes carry an
// empty stand-in, so that every bitmap brush is hollow.
#pragma once

#include <cstdint>

#if __has_include("bitmap.h")
#include "bitmap.h"
#else
class Bitmap {
 public:
  bool IsEmpty() const { return true; }
  friend bool operator==(const Bitmap&, const Bitmap&) { return true; }
};
inline uint16_t GetBitmapHandle(const Bitmap&) { return 0; }
inline bool IsBitmapHandleDIB(const Bitmap&) { return false; }
#endif
