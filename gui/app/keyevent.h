// A key event: the key code, its ANSI character (0 when it makes none) and the repeat count
// of the message minus one.
#pragma once

#include <cstdint>

#include "keycode.h"

class KeyEvent {
 public:
  KeyCode aKeyCode;
  uint8_t cChar = 0;
  uint16_t nRepeat = 0;
};
