// A help request at a screen position.
#pragma once

#include <cstdint>

#include "kutils/point.h"

constexpr uint16_t HELPMODE_CONTEXT = 1;
constexpr uint16_t HELPMODE_EXTENDED = 2;
constexpr uint16_t HELPMODE_BALLOON = 4;
constexpr uint16_t HELPMODE_QUICK = 8;

class HelpEvent {
 public:
  Point aPos;  // screen pixels
  uint16_t nMode = 0;
};
