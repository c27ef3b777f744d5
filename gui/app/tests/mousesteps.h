// Scripted mouse steps at screen points given as 32-bit values.
#pragma once

#include <cstdint>

#include "win16.h"

namespace wintest {

inline win16::input::Step Down(int32_t nX, int32_t nY) {
  return win16::input::Down(static_cast<win16::INT>(nX), static_cast<win16::INT>(nY));
}
inline win16::input::Step Up(int32_t nX, int32_t nY) {
  return win16::input::Up(static_cast<win16::INT>(nX), static_cast<win16::INT>(nY));
}
inline win16::input::Step MouseMove(int32_t nX, int32_t nY) {
  return win16::input::MouseMove(static_cast<win16::INT>(nX), static_cast<win16::INT>(nY));
}

}  // namespace wintest
