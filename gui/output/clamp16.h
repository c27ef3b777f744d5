// GDI takes 16-bit coordinates: the drawing code narrows wide values here, saturating.
#pragma once

#include <algorithm>
#include <cstdint>

inline int16_t ClampTo16(int64_t n) {
  return static_cast<int16_t>(std::clamp<int64_t>(n, INT16_MIN, INT16_MAX));
}

// The low 16 bits of a coordinate, as the polygon calls pass coordinates they did not map.
inline int16_t Low16(int32_t n) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(n) & 0xFFFFu));
}
