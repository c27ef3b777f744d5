/*
 * Checks Date and Time through their packed decimal forms, year-month-day and
 * hour-minute-second-hundredth, with calendar arithmetic and signed time sums. Tests that read the
 * present run on a fixture that replaces the clock source with its own reading; the rest use fixed
 * values and need no clock.
 */
#include <gtest/gtest.h>

#include "kutils/clock.h"
#include "kutils/date.h"
#include "kutils/time.h"

namespace {

class FixedClock : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda reads aNow at each call, so a test can move the clock by assigning to it. It
    // holds the fixture's address, which is why TearDown has to remove it before the fixture goes.
    SetClockSource([this] { return aNow; });
  }
  void TearDown() override { SetClockSource(nullptr); }

  ClockReading aNow{1996, 3, 14, 13, 5, 9, 7};
};

TEST_F(FixedClock, TodayAndNowComeFromTheClock) {
  EXPECT_EQ(Date().GetDate(), 19960314u);
  Time t;
  // 13:05:09.07 packs as 13 * 1000000 + 5 * 10000 + 9 * 100 + 7.
  EXPECT_EQ(t.GetTime(), 13050907);
  EXPECT_EQ(t.GetHour(), 13);
  EXPECT_EQ(t.Get100Sec(), 7);
  aNow = {2000, 2, 29, 23, 59, 59, 99};
  EXPECT_EQ(Date(), Date(29, 2, 2000));
  EXPECT_EQ(Time(), Time(23, 59, 59, 99));
}

TEST(Date, CalendarRules) {
  EXPECT_EQ(Date(14, 3, 1996).GetDayOfWeek(), THURSDAY);
  // The Gregorian rules are carried back to year 1, long before that calendar was in use.
  EXPECT_EQ(Date(1, 1, 1).GetDayOfWeek(), MONDAY);
  EXPECT_EQ(Date(1, 1, 2000).GetDayOfWeek(), SATURDAY);
  EXPECT_TRUE(Date(29, 2, 2000).IsValid());
  // Divisible by 100 but not by 400, so 1900 is no leap year, while 2000 is.
  EXPECT_FALSE(Date(29, 2, 1900).IsValid());
  EXPECT_TRUE(Date(29, 2, 1996).IsValid());
  EXPECT_FALSE(Date(31, 4, 1996).IsValid());
  EXPECT_FALSE(Date(0, 4, 1996).IsValid());
  EXPECT_FALSE(Date(1, 13, 1996).IsValid());
  EXPECT_FALSE(Date(uint32_t{0}).IsValid());
  EXPECT_EQ(Date(31, 12, 1996).GetDayOfYear(), 366);
  // 31 + 28 + 1 in a common year.
  EXPECT_EQ(Date(1, 3, 1997).GetDayOfYear(), 60);
}

TEST(Date, ArithmeticAcrossMonthsAndYears) {
  EXPECT_EQ(Date(31, 12, 1999) + 1, Date(1, 1, 2000));
  EXPECT_EQ(Date(28, 2, 2000) + 1, Date(29, 2, 2000));
  EXPECT_EQ(Date(28, 2, 1900) + 1, Date(1, 3, 1900));
  EXPECT_EQ(Date(1, 3, 2000) - 1, Date(29, 2, 2000));
  EXPECT_EQ(Date(1, 3, 2000) - Date(1, 2, 2000), 29);
  EXPECT_EQ(Date(1, 3, 1900) - Date(1, 2, 1900), 28);
  EXPECT_EQ(Date(1, 1, 1997) - Date(1, 1, 1996), 366);
  EXPECT_EQ(Date(1, 1, 1996) + 366 - 366, Date(1, 1, 1996));
  // Past the calendar's ends, and from an invalid date: the zero date.
  EXPECT_EQ((Date(31, 12, 9999) + 1).GetDate(), 0u);
  EXPECT_EQ((Date(1, 1, 1) - 1).GetDate(), 0u);
  EXPECT_EQ((Date(31, 4, 1996) + 1).GetDate(), 0u);
  // A difference with an invalid date is 0, the same answer as for two equal dates.
  EXPECT_EQ(Date(31, 4, 1996) - Date(1, 1, 1996), 0);
}

TEST(Date, DayNumbersRoundTrip) {
  for (int64_t n = 1; n <= 3652059; n += 97) {
    Date d = Date::FromDayNumber(n);
    ASSERT_TRUE(d.IsValid()) << n;
    ASSERT_EQ(d.GetDayNumber(), n);
    ASSERT_EQ((d + 1).GetDayNumber(), n == 3652059 ? 0 : n + 1);
  }
  // Steps of 97 from 1 end at 3652051, so the calendar's last day is checked on its own.
  EXPECT_EQ(Date::FromDayNumber(3652059), Date(31, 12, 9999));
}

TEST(Date, SettersTakeTheirRange) {
  Date d(14, 3, 1996);
  d.SetMonth(12);
  d.SetDay(31);
  d.SetYear(2001);
  EXPECT_EQ(d.GetDate(), 20011231u);
  d.SetDay(131);  // mod 100
  EXPECT_EQ(d.GetDay(), 31);
  EXPECT_TRUE(Date(1, 1, 1996) < Date(2, 1, 1996));
}

TEST(Time, SumsAndDifferencesAreNormalised) {
  // A Time is a length, not a time of day: it reaches 24 hours instead of wrapping to zero.
  EXPECT_EQ((Time(23, 59, 59, 99) + Time(0, 0, 0, 1)).GetTime(), 24000000);
  Time d = Time(1, 0) - Time(2, 30);
  EXPECT_TRUE(d.IsNegative());
  EXPECT_EQ(d.GetHour(), 1);
  EXPECT_EQ(d.GetMin(), 30);
  // The sign belongs to the whole value, while GetHour and GetMin answer the parts without it:
  // minus 1:30 packs as -1300000.
  EXPECT_EQ(d.GetTime(), -1300000);
  EXPECT_EQ((d + Time(1, 30)).GetTime(), 0);
  // The deadline "now plus two minutes" across the hour.
  EXPECT_EQ(Time(13, 59, 30) + Time(0, 2), Time(14, 1, 30));
  // Comparison by length, also for unnormalised parts.
  Time u(0, 75);
  EXPECT_EQ(u, Time(1, 15));
  EXPECT_TRUE(Time(0, 59, 59, 99) < Time(1, 0));
  EXPECT_TRUE(d < Time(0, 0));
  // 12 * 3600 * 100 hundredths.
  EXPECT_EQ(Time(12, 0).GetTotal100Sec(), 4320000);
}

TEST(Time, SettersKeepTheOtherParts) {
  Time t(10, 20, 30, 40);
  t.SetMin(5);
  t.Set100Sec(99);
  EXPECT_EQ(t.GetTime(), 10053099);
  Time n = Time(0, 0) - Time(0, 0, 1);
  n.SetHour(2);
  // Minus one second is -100; setting the hour keeps sign and second, giving -(2000000 + 100).
  EXPECT_EQ(n.GetTime(), -2000100);
}

}  // namespace
