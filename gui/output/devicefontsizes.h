// The fixed sizes of one face on a device: heights in device units, ascending, each once.
#pragma once

#include <cstdint>

#include "kutils/list.h"
#include "kutils/string.h"

struct DeviceFontSizes {
  String aFaceName;
  List aHeights;

  uint16_t Count() const {
    return static_cast<uint16_t>(aHeights.Count() > 0xFFFF ? 0xFFFF : aHeights.Count());
  }
  int32_t Get(uint32_t n) const {
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(aHeights.GetObject(n)));
  }
  void Clear() { aHeights.Clear(); }
  // In order; a height already there is not added again.
  void Add(int32_t nHeight) {
    uint32_t n = 0;
    while (n < aHeights.Count() && Get(n) < nHeight) ++n;
    if (n < aHeights.Count() && Get(n) == nHeight) return;
    // A height without memory for its entry is left out.
    static_cast<void>(aHeights.Insert(reinterpret_cast<void*>(static_cast<intptr_t>(nHeight)), n));
  }
};
