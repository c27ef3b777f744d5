/*
 * Converts between the packed decimal form and a plain count of hundredths. Sums go through that
 * count, and only the way back normalises the parts.
 */
#include "kutils/time.h"

#include "kutils/clock.h"

Time::Time() {
  ClockReading r = ReadClock();
  SetParts(r.nHour, r.nMinute, r.nSecond, r.nHundredth, false);
}

void Time::SetParts(uint16_t nHour, uint16_t nMinute, uint16_t nSecond, uint16_t nHundredth,
                    bool bNegative) {
  // 2000 hours keep the packed value below 2^31.
  int64_t n = int64_t{nHour % 2000} * 1000000 + (nMinute % 100) * 10000 + (nSecond % 100) * 100 +
              nHundredth % 100;
  // The largest magnitude is 1999999999, which fits with either sign.
  nTime = static_cast<int32_t>(bNegative ? -n : n);
}

// Unnormalised parts count in full: packed 1750000 (1 h 75 min) gives 360000 + 450000 = 810000,
// the same as 2150000.
int64_t Time::GetTotal100Sec() const {
  int64_t m = Magnitude();
  int64_t n = m / 1000000 * 360000 + m / 10000 % 100 * 6000 + m / 100 % 100 * 100 + m % 100;
  return nTime < 0 ? -n : n;
}

Time Time::From100Sec(int64_t n100Sec) {
  bool bNegative = n100Sec < 0;
  // Hours wrap at 2000, so only the magnitude mod 2000 hours counts; -(n + 1) cannot overflow.
  int64_t m = (bNegative ? -(n100Sec + 1) : n100Sec) % (int64_t{2000} * 360000);
  if (bNegative) m = (m + 1) % (int64_t{2000} * 360000);
  // Starts from packed 0, because the default constructor would read the clock.
  Time t(0);
  t.SetParts(static_cast<uint16_t>(m / 360000 % 2000), static_cast<uint16_t>(m / 6000 % 60),
             static_cast<uint16_t>(m / 100 % 60), static_cast<uint16_t>(m % 100), bNegative);
  return t;
}
