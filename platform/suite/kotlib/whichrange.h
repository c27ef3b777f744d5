// WhichRange: the which ids from nFrom to nTo, both included.
#pragma once

#include <cstdint>

struct WhichRange {
  uint16_t nFrom = 0;
  uint16_t nTo = 0;

  bool Contains(uint16_t nWhich) const { return nWhich >= nFrom && nWhich <= nTo; }
  friend bool operator==(const WhichRange&, const WhichRange&) = default;
};
