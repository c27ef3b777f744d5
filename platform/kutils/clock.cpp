/*
 * Hands out the current wall-clock time, from the installed source when there is one and otherwise
 * from the host's local time.
 */
#include "kutils/clock.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace {

ClockSource& Source() {
  static ClockSource aSource;
  return aSource;
}

ClockReading ReadHostClock() {
  using namespace std::chrono;
  auto aNow = system_clock::now();
  std::time_t nSeconds = system_clock::to_time_t(aNow);
  auto nMs = duration_cast<milliseconds>(aNow.time_since_epoch()).count() % 1000;
  std::tm aLocal{};
  ClockReading r;
  if (!localtime_r(&nSeconds, &aLocal)) return r;
  r.nYear = static_cast<uint16_t>(aLocal.tm_year + 1900);
  r.nMonth = static_cast<uint16_t>(aLocal.tm_mon + 1);
  r.nDay = static_cast<uint16_t>(aLocal.tm_mday);
  r.nHour = static_cast<uint16_t>(aLocal.tm_hour);
  r.nMinute = static_cast<uint16_t>(aLocal.tm_min);
  // A leap second may arrive as 60; it is held at 59.
  r.nSecond = static_cast<uint16_t>(aLocal.tm_sec > 59 ? 59 : aLocal.tm_sec);
  // The remainder is cut, not rounded: 987 ms gives 98 and 999 ms gives 99.
  r.nHundredth = static_cast<uint16_t>(nMs / 10);
  return r;
}

}  // namespace

void SetClockSource(ClockSource aSource) { Source() = std::move(aSource); }

ClockReading ReadClock() { return Source() ? Source()() : ReadHostClock(); }
