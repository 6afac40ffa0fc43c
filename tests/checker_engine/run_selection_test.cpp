/*
 * Checks which of the three tests a run carries out. A manual run takes the stored selection,
 * while an automatic run judges each test by its schedule word and by the time stamp kept under
 * [history] in VORN.INI. ScheduleSelects decides a single case from calendar fields;
 * SelectRunTests applies it to all three tests and stamps those it selects with the current time.
 * The stamps carry the state from one run to the next, so the tests that run twice move the fixed
 * clock in between.
 */
#include "checker/engine/settings/run_selection.h"

#include <gtest/gtest.h>

#include <string>

#include "checker_engine/checker_fixture.h"

namespace vorn {
namespace {

using testing::CheckerFixture;
using testing::kJune15th1994;

constexpr std::int64_t kDay = 24 * 60 * 60;

// Seconds since 1970 of a UTC date (the fixture runs in UTC).
std::int64_t TimeAt(int year, int month, int day, int hour = 12) {
  // tm counts years from 1900 and months from 0, hence the two subtractions. timegm reads the
  // fields as UTC, so the result does not depend on the time zone of the host.
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  return static_cast<std::int64_t>(timegm(&fields));
}

class RunSelectionTest : public ::testing::Test, public CheckerFixture {
 protected:
  // The file exists but is empty, so a test begins without stamps unless it sets them itself.
  void SetUp() override {
    settings().initialization_file = "C:\\VORN\\VORN.INI";
    Write("C:\\VORN\\VORN.INI", "");
  }
  std::string Stamp(std::string_view key) {
    // The default "(none)" lets a test tell a key that was not written from one that holds a time.
    return profiles().GetPrivateProfileString("history", key, "(none)", 128, "C:\\VORN\\VORN.INI");
  }
  void SetStamp(std::string_view key, std::int64_t time) {
    profiles().WritePrivateProfileString("history", key, std::to_string(time), "C:\\VORN\\VORN.INI");
  }
};

// The rule compares calendar fields and not elapsed time. From 23:00 on 15 June to 0:00 on 16 June
// is one hour, yet "daily" selects because the day of the year grew. "weekly" needs seven days
// more within a month (1 June is day 151, 8 June day 158), or a larger month or year. A larger
// field is enough by itself, even when the year went back.
TEST_F(RunSelectionTest, ScheduleRule) {
  struct Case {
    const char* schedule;
    std::int64_t last;
    std::int64_t now;
    bool selected;
    const char* why;
  };
  const Case cases[] = {
      {"always", TimeAt(1994, 6, 15, 9), TimeAt(1994, 6, 15, 10), true, "always"},
      {"ALWAYS", TimeAt(1994, 6, 15, 9), TimeAt(1994, 6, 15, 10), true, "words without regard to case"},
      {"daily", TimeAt(1994, 6, 15, 1), TimeAt(1994, 6, 15, 23), false, "same day"},
      {"daily", TimeAt(1994, 6, 15, 23), TimeAt(1994, 6, 16, 0), true, "next day"},
      {"Daily", TimeAt(1994, 12, 31), TimeAt(1995, 1, 1), true, "next year"},
      {"weekly", TimeAt(1994, 6, 1), TimeAt(1994, 6, 7), false, "six days later"},
      {"weekly", TimeAt(1994, 6, 1), TimeAt(1994, 6, 8), true, "seven days later"},
      // Day 30 of the year is 31 January: day 36 already lies in the next month.
      {"weekly", TimeAt(1994, 1, 31), TimeAt(1994, 1, 31) + 6 * kDay, true, "day 30 to day 36"},
      {"weekly", TimeAt(1994, 6, 30), TimeAt(1994, 7, 1), true, "next month, whatever the day"},
      {"weekly", TimeAt(1994, 12, 30), TimeAt(1995, 1, 2), true, "next year"},
      {"monthly", TimeAt(1994, 6, 1), TimeAt(1994, 6, 30), false, "same month"},
      {"monthly", TimeAt(1994, 6, 30), TimeAt(1994, 7, 1), true, "next month"},
      {"monthly", TimeAt(1994, 12, 1), TimeAt(1995, 1, 1), true, "next year"},
      {"never", TimeAt(1990, 1, 1), TimeAt(1994, 6, 15), false, "never"},
      {"hourly", TimeAt(1990, 1, 1), TimeAt(1994, 6, 15), false, "unknown word"},
      // The clock set back: each field on its own.
      {"daily", TimeAt(1994, 6, 15), TimeAt(1993, 12, 31), true, "a larger day of the year, an earlier year"},
      {"daily", TimeAt(1994, 6, 15), TimeAt(1994, 6, 10), false, "earlier day, same year"},
      {"monthly", TimeAt(1994, 6, 15), TimeAt(1993, 12, 1), true, "a larger month, an earlier year"},
      {"monthly", TimeAt(1994, 6, 15), TimeAt(1994, 3, 1), false, "earlier month, same year"},
      {"weekly", TimeAt(1994, 6, 15), TimeAt(1993, 1, 5), false, "everything earlier"},
  };
  for (const Case& c : cases) {
    // The second argument is false here: a stamp exists, so the two dates decide.
    EXPECT_EQ(ScheduleSelects(c.schedule, false, LocalCalendar(c.last), LocalCalendar(c.now)), c.selected)
        << c.schedule << ": " << c.why;
  }
}

// With the second argument true there is no earlier run to compare with, and the date passed for
// it does not matter. Even an unknown or empty word selects then; "never" still refuses, in either
// case of letters.
TEST_F(RunSelectionTest, NoStampSelectsEveryWordButNever) {
  const CalendarFields now = LocalCalendar(TimeAt(1994, 6, 15));
  for (const char* schedule : {"always", "daily", "weekly", "monthly", "hourly", ""}) {
    EXPECT_TRUE(ScheduleSelects(schedule, true, LocalCalendar(0), now)) << schedule;
  }
  EXPECT_FALSE(ScheduleSelects("NEVER", true, LocalCalendar(0), now));
}

TEST_F(RunSelectionTest, ManualRunTakesTheStoredSelection) {
  // A stored 2 counts as selected, just like 1. The schedules all say "never" to show that a
  // manual run ignores them, and no stamp is written.
  settings().selected = {1, 0, 2};
  settings().schedules = {"never", "never", "never"};
  EXPECT_EQ(SelectRunTests(context()), (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(Stamp("last_file"), "(none)");
}

TEST_F(RunSelectionTest, AutomaticDailyRunsOncePerDay) {
  context().run.automatic = true;
  settings().selected = {0, 0, 0};  // the check boxes do not count
  settings().schedules = {"daily", "daily", "daily"};
  clock().Set(TimeAt(1994, 6, 15, 8));
  EXPECT_EQ(SelectRunTests(context()), (std::array<bool, 3>{true, true, true}));
  const std::string stamp = std::to_string(TimeAt(1994, 6, 15, 8));
  EXPECT_EQ(Stamp("last_file"), stamp);
  EXPECT_EQ(Stamp("last_change"), stamp);
  EXPECT_EQ(Stamp("last_validate"), stamp);

  // This is still 15 June, so nothing is selected, and the stamps keep the time of the morning
  // run.
  clock().Set(TimeAt(1994, 6, 15, 17));
  EXPECT_EQ(SelectRunTests(context()), (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(Stamp("last_file"), stamp);  // not selected: not stamped

  // Only 23 hours have passed since the stamp, but the date has changed, and that is what counts.
  clock().Set(TimeAt(1994, 6, 16, 7));
  EXPECT_EQ(SelectRunTests(context()), (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(Stamp("last_validate"), std::to_string(TimeAt(1994, 6, 16, 7)));
}

TEST_F(RunSelectionTest, NeverLeavesItsStampAlone) {
  context().run.automatic = true;
  settings().schedules = {"never", "always", "monthly"};
  // The old value 123 must come through unchanged: a test that is not selected leaves its stamp as
  // it was.
  SetStamp("last_file", 123);
  SetStamp("last_validate", TimeAt(1994, 6, 1));
  EXPECT_EQ(SelectRunTests(context()), (std::array<bool, 3>{false, true, false}));
  EXPECT_EQ(Stamp("last_file"), "123");
  // The "always" test had no stamp and gets the time of the fixture's clock. The monthly one was
  // last run on 1 June, in the same month, so it is neither run nor stamped.
  EXPECT_EQ(Stamp("last_change"), std::to_string(kJune15th1994));
  EXPECT_EQ(Stamp("last_validate"), std::to_string(TimeAt(1994, 6, 1)));
}

// The first run selects "hourly" because there is no stamp, and then writes one. After that the
// word matches no rule, so even 400 days later the test is not run again.
TEST_F(RunSelectionTest, UnknownWordRunsOnlyWhileItsStampIsEmpty) {
  context().run.automatic = true;
  settings().schedules = {"hourly", "never", "never"};
  EXPECT_EQ(SelectRunTests(context()), (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(Stamp("last_file"), std::to_string(kJune15th1994));
  clock().Advance(400 * kDay);
  EXPECT_EQ(SelectRunTests(context()), (std::array<bool, 3>{false, false, false}));
}

TEST_F(RunSelectionTest, UnreadableStampCountsAsLongAgo) {
  context().run.automatic = true;
  settings().schedules = {"daily", "never", "never"};
  // The key is present but holds no number. It must not block the run: "daily" selects as it would
  // after a very old stamp.
  profiles().WritePrivateProfileString("history", "last_file", "garbage", "C:\\VORN\\VORN.INI");
  EXPECT_EQ(SelectRunTests(context()), (std::array<bool, 3>{true, false, false}));
}

}  // namespace
}  // namespace vorn
