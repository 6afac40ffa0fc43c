/*
 * Checks how the texts typed for a version entry become its date, time and size checks, and how an
 * entry is laid out as a row of tab-separated columns. Each table row goes through
 * ReadVersionFields, which gives either a message number with the field to focus or a filled
 * entry, whose date and time are then formatted back to text. The later tests build entries by
 * hand and compare the row text and the tab stops.
 */
#include "editor/ui/versions/version_fields.h"

#include <gtest/gtest.h>

#include "editor/core/version_entry_text.h"
#include "editor/ui/versions/version_item_text.h"

namespace vorn {
namespace {

struct FieldsCase {
  const char* name;
  VersionFieldTexts texts;
  int message;
  int focus;
  std::string shown_date;  // as the list shows it, when accepted with a date
  std::string shown_time;
};

class VersionFieldsTest : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(VersionFieldsTest, FieldsAreCheckedInTheirOrder) {
  const FieldsCase& c = GetParam();
  VersionEntry entry;
  const FieldError error = ReadVersionFields(c.texts, entry);
  EXPECT_EQ(error.message, c.message);
  // A refused input must leave the entry untouched: with 01/01/94 and 24:00 the good date is not
  // stored either.
  if (c.message != 0) {
    EXPECT_EQ(error.focus, c.focus);
    EXPECT_FALSE(entry.date_check || entry.time_check || entry.size_check) << "nothing is stored";
    return;
  }
  EXPECT_EQ(entry.date_check, !c.texts.date.empty());
  EXPECT_EQ(entry.time_check, !c.texts.time.empty());
  EXPECT_EQ(entry.size_check, !c.texts.size.empty());
  if (entry.date_check) {
    EXPECT_EQ(VersionDateText(entry.date), c.shown_date);
  }
  if (entry.time_check) {
    EXPECT_EQ(VersionTimeText(entry.time), c.shown_time);
  }
}

using F = FieldsCase;
constexpr int kDate = version_field::kDate;
constexpr int kTime = version_field::kTime;
constexpr int kSize = version_field::kSize;

// Days are checked up to 31 whatever the month, so 02/31 passes and 02/32 fails. A short year
// counts from 1900: 94 is 1994, 100 is 2000, and 208 would be 2108, one past the last year
// accepted. The list shows the year minus 1900, so 2026 appears as 126, and that text must read
// back as the same date.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionFieldsTest,
    ::testing::Values(
        F{"DashesAccepted", {"3-10-94", "", ""}, 0, 0, "03-10-94", ""},
        F{"FourDigitYearAccepted", {"3/10/1994", "", ""}, 0, 0, "03-10-94", ""},
        F{"DotsAreNoDivider", {"3.10.94", "", ""}, 234, kDate, "", ""},
        F{"Month13", {"13/01/94", "", ""}, 236, kDate, "", ""},
        F{"Day32", {"02/32/94", "", ""}, 235, kDate, "", ""},
        F{"February31Accepted", {"02/31/94", "", ""}, 0, 0, "02-31-94", ""},
        F{"Day0Accepted", {"02/00/94", "", ""}, 0, 0, "02-00-94", ""},
        F{"Year79", {"01/01/79", "", ""}, 237, kDate, "", ""},
        F{"Year2026Accepted", {"12/26/2026", "", ""}, 0, 0, "12-26-126", ""},
        F{"TodayAsShownReadsBack", {"12-26-126", "", ""}, 0, 0, "12-26-126", ""},
        F{"Year2107Accepted", {"12/31/2107", "", ""}, 0, 0, "12-31-207", ""},
        F{"Year208", {"01/01/208", "", ""}, 237, kDate, "", ""},
        F{"Year2108", {"01/01/2108", "", ""}, 237, kDate, "", ""},
        F{"Year1979", {"01/01/1979", "", ""}, 237, kDate, "", ""},
        F{"Year100Is2000", {"01/01/100", "", ""}, 0, 0, "01-01-100", ""},
        F{"Hour24", {"01/01/94", "24:00", ""}, 238, kTime, "", ""},
        F{"Minute60", {"01/01/94", "23:60", ""}, 239, kTime, "", ""},
        F{"NoMinutes", {"01/01/94", "23", ""}, 231, kTime, "", ""},
        F{"ShortTimeAccepted", {"01/01/94", "9:5", ""}, 0, 0, "01-01-94", "09:05"},
        F{"TimeAloneNeedsADate", {"", "10:00", ""}, 240, kDate, "", ""},
        F{"TimeBeforeMissingSize", {"", "10:00", "100"}, 240, kDate, "", ""},
        F{"Size16000000Accepted", {"", "", "16000000"}, 0, 0, "", ""},
        F{"Size16000001", {"", "", "16000001"}, 232, kSize, "", ""},
        F{"NothingToCheck", {"", "", ""}, 241, kDate, "", ""}),
    [](const ::testing::TestParamInfo<FieldsCase>& info) { return std::string(info.param.name); });

TEST(VersionItemTextTest, TheColumnsFollowTheChecks) {
  const std::string letters[3] = {"O", "W", "E"};
  VersionEntry entry;
  entry.name = "himem.sys";
  entry.size_check = true;
  entry.size = 29136;
  entry.size_level = 2;
  EXPECT_EQ(VersionItemText(entry, letters), "himem.sys\t29136 \tE");
  // The size stays in the entry but is no longer shown; blanks hold its columns so that the date
  // keeps its place.
  entry.size_check = false;
  entry.date_check = true;
  entry.date = PackDosDate(2000, 1, 1);
  EXPECT_EQ(VersionItemText(entry, letters), "himem.sys\t  \t  \t01-01-100\t \tE\tO\tW");
  // The form decides before the checks do: date_check is still on, yet no date appears.
  entry.form = VersionEntryForm::kTextSearch;
  entry.search = "\"Copyright\"";
  EXPECT_EQ(VersionItemText(entry, letters), "himem.sys\tE \"Copyright\"");
}

TEST(VersionItemTextTest, TabStopsGrowWithTheWidestTexts) {
  EntryLists<VersionEntry> lists;
  VersionEntry entry;
  entry.name = "ab";
  lists.without_path.push_back(entry);
  // Two characters at 4 units each plus 25 give 33. The unused size, size level, date and time
  // columns add 1 each, and the last two stops add 10 each.
  EXPECT_EQ(VersionTabStops(lists), (std::vector<int>{33, 34, 35, 36, 37, 47, 57}));
  entry.name = "abcd";
  entry.size_check = true;
  entry.size = 123;
  entry.date_check = true;
  entry.time_check = true;
  // The longer name sits in the other list, so the widths must be taken over both lists.
  lists.with_path.push_back(entry);
  // name 16 + 25; size 12 + 6, then 23; date 8 characters 32 + 6; time 5 characters 20 + 6.
  EXPECT_EQ(VersionTabStops(lists), (std::vector<int>{41, 59, 82, 120, 146, 156, 166}));
}

}  // namespace
}  // namespace vorn
