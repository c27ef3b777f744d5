// A time of day or a duration: hours, minutes, seconds and hundredths, with a sign. Kept
// packed as hour * 1000000 + minute * 10000 + second * 100 + hundredth (negative for a
// negative duration). Hours are not limited to a day, so durations add up freely; sums and
// differences are normalised (minutes and seconds below 60, hundredths below 100).
#pragma once

#include <compare>
#include <cstdint>

class Time {
 public:
  // Now, from the library's clock (clock.h).
  Time();
  // The packed form; 0 is midnight, the zero duration.
  explicit Time(int32_t nPacked) : nTime(nPacked) {}
  Time(uint16_t nHour, uint16_t nMinute, uint16_t nSecond = 0, uint16_t nHundredth = 0) {
    SetParts(nHour, nMinute, nSecond, nHundredth, false);
  }

  int32_t GetTime() const { return nTime; }
  void SetTime(int32_t n) { nTime = n; }

  uint16_t GetHour() const { return static_cast<uint16_t>(Magnitude() / 1000000); }
  uint16_t GetMin() const { return static_cast<uint16_t>(Magnitude() / 10000 % 100); }
  uint16_t GetSec() const { return static_cast<uint16_t>(Magnitude() / 100 % 100); }
  uint16_t Get100Sec() const { return static_cast<uint16_t>(Magnitude() % 100); }
  bool IsNegative() const { return nTime < 0; }
  // Each keeps the other parts and the sign; minutes, seconds and hundredths are taken
  // mod 100, hours mod 2000 (what the packed form holds).
  void SetHour(uint16_t n) { SetParts(n, GetMin(), GetSec(), Get100Sec(), IsNegative()); }
  void SetMin(uint16_t n) { SetParts(GetHour(), n, GetSec(), Get100Sec(), IsNegative()); }
  void SetSec(uint16_t n) { SetParts(GetHour(), GetMin(), n, Get100Sec(), IsNegative()); }
  void Set100Sec(uint16_t n) { SetParts(GetHour(), GetMin(), GetSec(), n, IsNegative()); }

  // The whole time in hundredths of a second, signed.
  int64_t GetTotal100Sec() const;
  // A normalised time from hundredths; hours beyond the packed range wrap mod 2000.
  static Time From100Sec(int64_t n100Sec);

  Time& operator+=(const Time& r) {
    return *this = From100Sec(GetTotal100Sec() + r.GetTotal100Sec());
  }
  Time& operator-=(const Time& r) {
    return *this = From100Sec(GetTotal100Sec() - r.GetTotal100Sec());
  }
  friend Time operator+(Time a, const Time& b) { return a += b; }
  friend Time operator-(Time a, const Time& b) { return a -= b; }

  // By length of time, so that unnormalised times (a minute part of 75) compare right.
  friend bool operator==(const Time& a, const Time& b) {
    return a.GetTotal100Sec() == b.GetTotal100Sec();
  }
  friend auto operator<=>(const Time& a, const Time& b) {
    return a.GetTotal100Sec() <=> b.GetTotal100Sec();
  }

 private:
  int64_t Magnitude() const { return nTime < 0 ? -int64_t{nTime} : nTime; }
  void SetParts(uint16_t nHour, uint16_t nMinute, uint16_t nSecond, uint16_t nHundredth,
                bool bNegative);

  int32_t nTime = 0;
};
