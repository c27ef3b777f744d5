// The device that the drawing targets draw their inputs on.
#pragma once

#include <cstdint>

namespace knfuzz {

// Small, so that drawing costs little, and not square, so that the two axes do not mix
// unnoticed.
constexpr int32_t kDeviceWidth = 48;
constexpr int32_t kDeviceHeight = 32;

}  // namespace knfuzz
