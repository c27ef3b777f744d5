// A timer that stays active and fires every timeout, measured from its last firing.
#pragma once

#include "timer.h"

class AutoTimer : public Timer {
 public:
  AutoTimer() { bAutoRepeat = 1; }
  AutoTimer(const AutoTimer& rTimer) : Timer(rTimer) { bAutoRepeat = 1; }
  AutoTimer& operator=(const AutoTimer& rTimer) {
    Timer::operator=(rTimer);
    return *this;
  }
};
