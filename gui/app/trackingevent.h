// A mouse event of tracking mode with its flags (0 while tracking goes on).
#pragma once

#include <cstdint>

#include "mouseevent.h"

class TrackingEvent {
 public:
  MouseEvent aMouseEvent;
  uint16_t nFlags = 0;
};
