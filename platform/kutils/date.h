// A calendar date kept as year * 10000 + month * 100 + day (1996-03-14 is 19960314), in the
// Gregorian calendar throughout. Parts may be set out of range; IsValid says whether the
// date exists. Arithmetic on an invalid date gives the zero date.
#pragma once

#include <compare>
#include <cstdint>

enum DayOfWeek : uint16_t { MONDAY = 0, TUESDAY, WEDNESDAY, THURSDAY, FRIDAY, SATURDAY, SUNDAY };

class Date {
 public:
  // Today, from the library's clock (clock.h).
  Date();
  // The packed form; 0 is the zero date.
  explicit Date(uint32_t nPacked) : nDate(nPacked) {}
  Date(uint16_t nDay, uint16_t nMonth, uint16_t nYear) { SetParts(nDay, nMonth, nYear); }

  uint32_t GetDate() const { return nDate; }
  void SetDate(uint32_t n) { nDate = n; }

  uint16_t GetDay() const { return static_cast<uint16_t>(nDate % 100); }
  uint16_t GetMonth() const { return static_cast<uint16_t>(nDate / 100 % 100); }
  uint16_t GetYear() const { return static_cast<uint16_t>(nDate / 10000); }
  // Each keeps the other parts; the day and month are taken mod 100, the year mod 10000.
  void SetDay(uint16_t nDay) { SetParts(nDay, GetMonth(), GetYear()); }
  void SetMonth(uint16_t nMonth) { SetParts(GetDay(), nMonth, GetYear()); }
  void SetYear(uint16_t nYear) { SetParts(GetDay(), GetMonth(), nYear); }

  // Year 1 to 9999, month 1 to 12, day within the month.
  bool IsValid() const;
  bool IsLeapYear() const { return IsLeapYear(GetYear()); }
  static bool IsLeapYear(uint16_t nYear);
  // Days of the date's month (0 for a month out of range).
  uint16_t GetDaysInMonth() const { return DaysInMonth(GetMonth(), GetYear()); }
  static uint16_t DaysInMonth(uint16_t nMonth, uint16_t nYear);
  uint16_t GetDaysInYear() const { return IsLeapYear() ? 366 : 365; }
  // 1 for January 1st; 0 for an invalid date.
  uint16_t GetDayOfYear() const;
  DayOfWeek GetDayOfWeek() const;

  // Days since 0001-01-01 (day 1); 0 for an invalid date.
  int32_t GetDayNumber() const;
  // The date of a day number; the zero date outside 0001-01-01 .. 9999-12-31.
  static Date FromDayNumber(int64_t nDays);

  Date& operator+=(int32_t nDays);
  Date& operator-=(int32_t nDays);
  Date& operator++() { return *this += 1; }
  Date& operator--() { return *this -= 1; }
  friend Date operator+(Date a, int32_t nDays) { return a += nDays; }
  friend Date operator-(Date a, int32_t nDays) { return a -= nDays; }
  // Days from b to a (both valid, else 0).
  friend int32_t operator-(const Date& a, const Date& b);

  friend bool operator==(const Date& a, const Date& b) = default;
  friend auto operator<=>(const Date& a, const Date& b) { return a.nDate <=> b.nDate; }

 private:
  void SetParts(uint16_t nDay, uint16_t nMonth, uint16_t nYear) {
    nDate = uint32_t{nYear % 10000u} * 10000 + uint32_t{nMonth % 100u} * 100 + nDay % 100u;
  }

  uint32_t nDate = 0;
};
