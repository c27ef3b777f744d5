// The wall clock that "today" (Date()) and "now" (Time()) read. By default the host's local
// time; a caller (a test, or the simulated machine) installs its own source to fix it.
#pragma once

#include <cstdint>
#include <functional>

struct ClockReading {
  uint16_t nYear = 1970;
  uint16_t nMonth = 1;
  uint16_t nDay = 1;
  uint16_t nHour = 0;
  uint16_t nMinute = 0;
  uint16_t nSecond = 0;
  uint16_t nHundredth = 0;
};

using ClockSource = std::function<ClockReading()>;

// An empty source goes back to the host's clock.
void SetClockSource(ClockSource aSource);
ClockReading ReadClock();
