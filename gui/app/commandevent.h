// A command raised by mouse or keyboard: a context menu or the start of a drag.
#pragma once

#include <cstdint>

#include "kutils/point.h"

constexpr uint16_t COMMAND_CONTEXTMENU = 1;
constexpr uint16_t COMMAND_STARTDRAG = 2;

class CommandEvent {
 public:
  Point aPos;  // output pixels of the receiving window
  void* pData = nullptr;
  uint16_t nCommand = 0;
  uint8_t bMouseEvent = 0;  // 1 raised by the mouse, 0 by the keyboard
};
