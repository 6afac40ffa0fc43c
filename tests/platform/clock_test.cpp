/*
 * Checks how seconds since 1970 become ctime text and calendar fields, both in local time. Each
 * test sets its time zone through a ScopedTimeZone before it converts anything, because the
 * expected values hold in that zone alone. UTC gives the plain values, and the zones further east
 * show that the offset is applied.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/scoped_time_zone.h"

namespace vorn {
namespace {

TEST(ClockTest, CtimeTextIsTheCLibraryCtime) {
  const testing::ScopedTimeZone utc("UTC");
  EXPECT_EQ(CtimeText(771676200), "Wed Jun 15 10:30:00 1994\n");
  EXPECT_EQ(CtimeText(1704438489), "Fri Jan  5 07:08:09 2024\n");  // day padded with a blank
  // Every weekday and month name, midnight and the last second of a day, against ctime_r.
  for (std::time_t time = 0; time < 400LL * 86400; time += 86400 * 13 + 3599) {
    char expected[32];
    ASSERT_NE(::ctime_r(&time, expected), nullptr);
    EXPECT_EQ(CtimeText(time), expected);
  }
  // 2040 lies beyond a 32-bit time.
  EXPECT_EQ(CtimeText(2208988800), "Sun Jan  1 00:00:00 2040\n");
}

TEST(ClockTest, CtimeTextFollowsTheLocalTimeZone) {
  // POSIX zone offsets count westward, so -2 lies east of UTC and 10:30 becomes 12:30.
  const testing::ScopedTimeZone two_hours_east("XYZ-2");
  EXPECT_EQ(CtimeText(771676200), "Wed Jun 15 12:30:00 1994\n");
}

TEST(ClockTest, LocalCalendarFields) {
  const testing::ScopedTimeZone utc("UTC");
  struct Case {
    std::int64_t time;
    // month, day_of_year and day_of_week count from 0, with Sunday as 0, but day counts from 1:
    // June 15 is month 5, day 15, day_of_year 165.
    int year, month, day, day_of_year, day_of_week, hour, minute, second;
  };
  const Case cases[] = {
      {771676200, 1994, 5, 15, 165, 3, 10, 30, 0},
      {946684800, 2000, 0, 1, 0, 6, 0, 0, 0},       // first day of a year
      {978307199, 2000, 11, 31, 365, 0, 23, 59, 59},  // last day of a leap year
      {1704438489, 2024, 0, 5, 4, 5, 7, 8, 9},
  };
  for (const Case& c : cases) {
    const CalendarFields fields = LocalCalendar(c.time);
    EXPECT_EQ(fields.year, c.year) << c.time;
    EXPECT_EQ(fields.month, c.month) << c.time;
    EXPECT_EQ(fields.day, c.day) << c.time;
    EXPECT_EQ(fields.day_of_year, c.day_of_year) << c.time;
    EXPECT_EQ(fields.day_of_week, c.day_of_week) << c.time;
    EXPECT_EQ(fields.hour, c.hour) << c.time;
    EXPECT_EQ(fields.minute, c.minute) << c.time;
    EXPECT_EQ(fields.second, c.second) << c.time;
  }
}

TEST(ClockTest, LocalCalendarIsLocalTime) {
  const testing::ScopedTimeZone twelve_hours_east("XYZ-12");
  // Twelve hours later it is 11:59:59 on January 1, so year, month and day_of_year must all roll
  // over.
  const CalendarFields fields = LocalCalendar(978307199);  // 2000-12-31 23:59:59 UTC
  EXPECT_EQ(fields.year, 2001);
  EXPECT_EQ(fields.month, 0);
  EXPECT_EQ(fields.day_of_year, 0);
  EXPECT_EQ(fields.hour, 11);
}

}  // namespace
}  // namespace vorn
