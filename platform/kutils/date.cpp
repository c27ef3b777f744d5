/*
 * Checks calendar dates and does arithmetic on them by way of a day number counted from
 * 0001-01-01. Sums turn the packed date into that number and back through FromDayNumber, while
 * differences subtract two such numbers. Number 0 stands for an invalid date along the whole path,
 * so a bad operand ends in the zero date or a difference of 0.
 */
#include "kutils/date.h"

#include "kutils/clock.h"

namespace {

constexpr uint16_t kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Days before January 1st of the year, counted from 0001-01-01.
int64_t DaysBeforeYear(int64_t nYear) {
  // Counts the leap days of the full years before: for 2001, y is 2000, and 500 - 20 + 5 = 485
  // leap days join 730000 others.
  int64_t y = nYear - 1;
  return y * 365 + y / 4 - y / 100 + y / 400;
}

constexpr int64_t kLastDay = 3652059;  // 9999-12-31

}  // namespace

Date::Date() {
  ClockReading r = ReadClock();
  SetParts(r.nDay, r.nMonth, r.nYear);
}

bool Date::IsLeapYear(uint16_t nYear) {
  return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
}

uint16_t Date::DaysInMonth(uint16_t nMonth, uint16_t nYear) {
  if (nMonth < 1 || nMonth > 12) return 0;
  if (nMonth == 2 && IsLeapYear(nYear)) return 29;
  return kDaysInMonth[nMonth - 1];
}

bool Date::IsValid() const {
  uint16_t nDay = GetDay(), nMonth = GetMonth(), nYear = GetYear();
  return nYear >= 1 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 &&
         nDay <= DaysInMonth(nMonth, nYear);
}

uint16_t Date::GetDayOfYear() const {
  if (!IsValid()) return 0;
  uint16_t n = GetDay();
  for (uint16_t m = 1; m < GetMonth(); ++m)
    n = static_cast<uint16_t>(n + DaysInMonth(m, GetYear()));
  return n;
}

int32_t Date::GetDayNumber() const {
  if (!IsValid()) return 0;
  return static_cast<int32_t>(DaysBeforeYear(GetYear()) + GetDayOfYear());
}

Date Date::FromDayNumber(int64_t nDays) {
  if (nDays < 1 || nDays > kLastDay) return Date(uint32_t{0});
  // An estimate from the mean year, then corrected by at most a year either way.
  int64_t nYear = (nDays * 400) / 146097 + 1;
  while (nYear > 1 && DaysBeforeYear(nYear) >= nDays) --nYear;
  while (DaysBeforeYear(nYear + 1) < nDays) ++nYear;
  int64_t nLeft = nDays - DaysBeforeYear(nYear);
  uint16_t nMonth = 1;
  // The strict comparison keeps a month's last day in that month: 31 stays January 31st, while 60
  // in a common year loses 31 and 28 and becomes March 1st.
  while (nLeft > DaysInMonth(nMonth, static_cast<uint16_t>(nYear))) {
    nLeft -= DaysInMonth(nMonth, static_cast<uint16_t>(nYear));
    ++nMonth;
  }
  return Date(static_cast<uint16_t>(nLeft), nMonth, static_cast<uint16_t>(nYear));
}

DayOfWeek Date::GetDayOfWeek() const {
  // 0001-01-01 was a Monday in the proleptic Gregorian calendar.
  int32_t n = GetDayNumber();
  // An invalid date also answers MONDAY; only IsValid tells the two apart.
  if (n == 0) return MONDAY;
  return static_cast<DayOfWeek>((n - 1) % 7);
}

Date& Date::operator+=(int32_t nDays) {
  int32_t n = GetDayNumber();
  *this = n == 0 ? Date(uint32_t{0}) : FromDayNumber(int64_t{n} + nDays);
  return *this;
}

Date& Date::operator-=(int32_t nDays) {
  int32_t n = GetDayNumber();
  *this = n == 0 ? Date(uint32_t{0}) : FromDayNumber(int64_t{n} - nDays);
  return *this;
}

int32_t operator-(const Date& a, const Date& b) {
  int32_t na = a.GetDayNumber(), nb = b.GetDayNumber();
  if (na == 0 || nb == 0) return 0;
  return na - nb;
}
