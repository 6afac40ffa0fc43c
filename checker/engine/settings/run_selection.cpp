/*
 * Decides which tests a run performs. SelectRunTests either copies the stored selection or asks
 * SelectScheduledTest for each test, which reads the schedule and the stamp, lets ScheduleSelects
 * judge them and stamps a selected test. ScheduleSelects touches no state, so the rule can be used
 * with calendar fields from anywhere.
 */
#include "checker/engine/settings/run_selection.h"

#include <string>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/leading_number.h"
#include "checker/engine/settings/history_stamp.h"
#include "platform/dos_path.h"
#include "platform/profile.h"

namespace vorn {
namespace {

// Indexed by Index(kind), so the order must follow the test kinds.
constexpr std::string_view kHistoryKeys[kTestCount] = {"last_file", "last_change", "last_validate"};
constexpr int kStampWidth = 128;

bool SelectScheduledTest(CheckerContext& context, TestKind kind) {
  const std::string& schedule = context.settings.schedules[Index(kind)];
  if (EqualsIgnoreCase(schedule, "never")) return false;
  const std::string_view key = kHistoryKeys[Index(kind)];
  const std::string& ini = context.settings.initialization_file;
  const std::string stamp = context.profiles.GetPrivateProfileString("history", key, "", kStampWidth, ini);
  const std::int64_t now = context.clock.Now();
  // With an empty stamp the calendar fields of the stamp mean nothing; ScheduleSelects returns
  // before it looks at them.
  if (!ScheduleSelects(schedule, stamp.empty(), LocalCalendar(LeadingNumber(stamp)), LocalCalendar(now))) {
    return false;
  }
  // A stamp that cannot be written makes the test due again at the next start; it is reported.
  WriteHistoryStamp(context, key, now);
  return true;
}

}  // namespace

bool ScheduleSelects(std::string_view schedule, bool no_stamp, const CalendarFields& last,
                     const CalendarFields& now) {
  if (EqualsIgnoreCase(schedule, "never")) return false;
  if (no_stamp || EqualsIgnoreCase(schedule, "always")) return true;
  if (EqualsIgnoreCase(schedule, "daily")) {
    return now.year > last.year || now.day_of_year > last.day_of_year;
  }
  if (EqualsIgnoreCase(schedule, "weekly")) {
    // With a stamp on day 100, day 106 is not yet due (106 > 106 fails) and day 107 is. A new
    // month is due at once: a stamp of 31 January selects on 1 February.
    return now.year > last.year || now.month > last.month || now.day_of_year > last.day_of_year + 6;
  }
  if (EqualsIgnoreCase(schedule, "monthly")) {
    return now.year > last.year || now.month > last.month;
  }
  return false;
}

// Call it once per run: an automatic call moves the stamps, so a second call on the same day would
// no longer select a daily test.
std::array<bool, kTestCount> SelectRunTests(CheckerContext& context) {
  std::array<bool, kTestCount> selected{};
  for (TestKind kind : kAllTests) {
    selected[Index(kind)] = context.run.automatic ? SelectScheduledTest(context, kind)
                                                  : context.settings.selected[Index(kind)] != 0;
  }
  return selected;
}

}  // namespace vorn
