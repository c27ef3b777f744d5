// A mouse move or button event as the window procedures hand it to a window's virtual
// handler. Built on the handler's stack; it starts zeroed.
#pragma once

#include <cstdint>

#include "kutils/point.h"

// Mode bits of moves.
constexpr uint16_t MOUSE_SIMPLEMOVE = 0x01;
constexpr uint16_t MOUSE_DRAGMOVE = 0x02;
constexpr uint16_t MOUSE_DRAGCOPY = 0x04;
constexpr uint16_t MOUSE_ENTERWINDOW = 0x10;
constexpr uint16_t MOUSE_LEAVEWINDOW = 0x20;
// Mode bits of button events.
constexpr uint16_t MOUSE_SIMPLECLICK = 0x01;
constexpr uint16_t MOUSE_SELECT = 0x02;
constexpr uint16_t MOUSE_MULTISELECT = 0x04;
constexpr uint16_t MOUSE_RANGESELECT = 0x08;

// Buttons in nCode, beside the modifier bits of KeyCode.
constexpr uint16_t MOUSE_LEFT = 0x0001;
constexpr uint16_t MOUSE_MIDDLE = 0x0002;
constexpr uint16_t MOUSE_RIGHT = 0x0004;

class MouseEvent {
 public:
  Point aPos;  // output pixels of the receiving window
  uint16_t nMode = 0;
  uint16_t nClicks = 0;  // 0 in moves
  uint16_t nCode = 0;    // buttons and modifiers
};
