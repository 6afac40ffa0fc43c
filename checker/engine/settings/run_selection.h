#pragma once
// Which tests a processing run performs, decided once when its loading starts.
//
// A manual run takes the stored selection (the main window's check boxes). An automatic run
// asks each test's schedule, in the order versions, changes, validations, against its stamp
// in VORN.INI [history] (last_file, last_change, last_validate: decimal seconds since 1970):
//
//   "never"    not selected, the stamp untouched
//   no stamp   selected (an empty stamp is tested before the word)
//   "always"   selected
//   "daily"    selected when now.year > last.year or now.yday > last.yday
//   "weekly"   ... or now.month > last.month or now.yday > last.yday + 6
//   "monthly"  selected when now.year > last.year or now.month > last.month
//   any other  not selected
//
// Words are compared without regard to case; the calendar fields are local time, each
// compared on its own, so a clock set back can still select a test by its day of the year. A
// selected test gets the current time as its new stamp before it runs.
#include <array>
#include <string_view>

#include "checker/engine/core/settings.h"
#include "platform/clock.h"

namespace vorn {

struct CheckerContext;

// The rule alone: the schedule word, whether the stamp is empty, and the calendar fields of
// the stamp and of now.
bool ScheduleSelects(std::string_view schedule, bool no_stamp, const CalendarFields& last,
                     const CalendarFields& now);

// The tests of this run (manual or automatic, by context.run.automatic), stamping the
// history of each scheduled test that is selected.
std::array<bool, kTestCount> SelectRunTests(CheckerContext& context);

}  // namespace vorn
