/*
 * Checks version entries at two depths. The grading table calls CompareVersion and GradeVersion on
 * entries built by hand, while the other tests mostly configure rules, write files with known
 * sizes and stamps, run the checks and read back the log, the result records and the levels. The
 * records of an entry form a block in one results file, found through its result_offset, and the
 * worst level ends up in outcomes[0].
 */
#include "checker/engine/versions/version_check.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

#include <string>
#include <vector>

#include "checker/engine/core/progress.h"
#include "checker_engine/checks_fixture.h"

namespace vorn {
namespace {

using testing::ChecksFixture;
using testing::EntryHeader;
using testing::kEndMarker;
using testing::kVersionLog;
using testing::Stamp;

namespace status = entry_status;

// One row of the grading table: which checks are on, what was expected and found, and the level
// for each way they can differ. The expected results are the comparison bits and the final level.
struct GradeCase {
  const char* name;
  std::uint16_t checks;
  std::uint16_t incomplete;  // status bits 0x02, 0x04, 0x08
  bool found;
  std::uint32_t expected_size, actual_size;
  VersionDateTime expected, actual;
  // size_level applies when the sizes differ; one of the other three is picked by whether the
  // actual date is older, the same or newer.
  std::int16_t size_level, older_level, same_level, newer_level;
  std::uint16_t comparison;  // the bits the comparison sets
  std::int16_t level;
};

// The year counts from 1980, so 13 stands for 1993.
constexpr VersionDateTime kJune15 = {13, 6, 15, 10, 0};  // 06-15-93 10:00

// Where size and date both give a level the larger wins: sizes 10 and 11 give 2, a newer date
// gives 1, and the result is 2. Incomplete size or date data gives 3, and a file that was not
// found gives 2 whatever its configured levels are. The comparison bits are set in those cases
// too: a missing file with an empty date counts as older, and one with size 0 as different in
// size.
TEST(VersionGradeTest, ComparesAndGrades) {
  const std::vector<GradeCase> cases = {
      {"size equal", version_check::kSize, 0, true, 54619, 54619, {}, {}, 1, 0, 0, 0, 0, 0},
      {"size one byte more", version_check::kSize, 0, true, 54619, 54620, {}, {}, 1, 0, 0, 0,
       status::kSizeDiffers, 1},
      {"a day older", version_check::kDate, 0, true, 0, 0, kJune15, {13, 6, 14, 10, 0}, 0, 2, 0, 1,
       status::kOlder, 2},
      {"the same day", version_check::kDate, 0, true, 0, 0, kJune15, kJune15, 0, 2, 0, 1, status::kSame, 0},
      {"a day newer", version_check::kDate, 0, true, 0, 0, kJune15, {13, 6, 16, 10, 0}, 0, 2, 0, 1,
       status::kNewer, 1},
      {"same with a same level", version_check::kDate, 0, true, 0, 0, kJune15, kJune15, 0, 2, 1, 1,
       status::kSame, 1},
      {"a minute older", version_check::kDate | version_check::kTime, 0, true, 0, 0, kJune15,
       {13, 6, 15, 9, 59}, 0, 2, 0, 1, status::kOlder, 2},
      {"time ignored without its check", version_check::kDate, 0, true, 0, 0, kJune15,
       {13, 6, 15, 9, 59}, 0, 2, 0, 1, status::kSame, 0},
      {"the month decides before the day", version_check::kDate, 0, true, 0, 0, kJune15,
       {13, 7, 1, 0, 0}, 0, 2, 0, 1, status::kNewer, 1},
      {"the year decides first", version_check::kDate, 0, true, 0, 0, kJune15, {12, 12, 31, 23, 59},
       0, 2, 0, 1, status::kOlder, 2},
      {"size and date: the larger", version_check::kSize | version_check::kDate, 0, true, 10, 11,
       kJune15, {13, 6, 16, 0, 0}, 2, 0, 0, 1, status::kSizeDiffers | status::kNewer, 2},
      {"a negative size level does not lower", version_check::kSize | version_check::kDate, 0, true,
       10, 11, kJune15, kJune15, -1, 0, 1, 0, status::kSizeDiffers | status::kSame, 1},
      {"size data incomplete", version_check::kSize, status::kSizeIncomplete, true, 0, 0, {}, {}, 0,
       0, 0, 0, 0, 3},
      // The date was complete, the levels were not: the date comparison's level (0) wins.
      {"levels missing after a complete date", version_check::kDate, status::kTimeIncomplete, true,
       0, 0, kJune15, {13, 6, 14, 0, 0}, 0, 0, 0, 0, status::kOlder, 0},
      {"date data incomplete", version_check::kDate, status::kDateIncomplete, true, 0, 0,
       {13, 6, 0, 0, 0}, {13, 6, 14, 0, 0}, 0, 0, 0, 0, status::kNewer, 3},
      {"not found, whatever the levels", version_check::kSize, 0, false, 54619, 0, {}, {}, 0, 0, 0,
       0, status::kSizeDiffers, 2},
      {"not found with a date check", version_check::kDate, 0, false, 0, 0, kJune15, {}, 0, 1, 0, 3,
       status::kOlder, 2},
  };
  for (const GradeCase& c : cases) {
    VersionEntry entry;
    entry.checks = c.checks;
    // The found bit and the incomplete bits are inputs to the comparison, so they are set before
    // CompareVersion runs.
    entry.status = static_cast<std::uint16_t>(c.incomplete | (c.found ? status::kFound : 0) |
                                              status::kSame);  // a stale bit is cleared
    entry.expected_size = c.expected_size;
    entry.actual_size = c.actual_size;
    entry.expected = c.expected;
    entry.actual = c.actual;
    entry.size_level = c.size_level;
    entry.older_level = c.older_level;
    entry.same_level = c.same_level;
    entry.newer_level = c.newer_level;
    CompareVersion(entry);
    // The mask keeps the comparison bits alone; the found and incomplete bits put in above would
    // otherwise spoil the match.
    EXPECT_EQ(entry.status & 0xF0, c.comparison) << c.name;
    EXPECT_EQ(GradeVersion(entry), c.level) << c.name;
  }
}

class VersionCheckTest : public ::testing::Test, public ChecksFixture {
 protected:
  // Turns on the first check and leaves the other two off, so that only version results and
  // outcomes[0] matter here.
  void SetUp() override { settings().selected = {1, 0, 0}; }
  std::string VersionResults() { return Read(context().results.version_path); }
};

// The first three numbers of a rule switch the size, date and time checks. A size check adds the
// size and its level; a date check adds year, month and day, then hour and minute if the time
// counts, and last the older, same and newer levels. WIN.COM thus expects 4 bytes at level 3 and
// 06-15-93 10:00 with levels 2, 0 and 1. HIMEM.SYS has a size but no level, which makes its
// expected version invalid. GONE.EXE is never written.
TEST_F(VersionCheckTest, LogAndRecordsOfEveryKindOfFinding) {
  Configure("C:\\KOR\\RULES.KOR",
            "[GENERAL]\nKOR_FORMAT=3.00\n"
            "[FILES1]\nENABLED=1\nFS_BEGIN\n"
            "C:\\DOS\\COMMAND.COM=1, 0, 0, 54619, 1\n"
            "C:\\WINDOWS\\WIN.COM=1, 1, 1, 4, 3, 93, 6, 15, 10, 0, 2, 0, 1\n"
            "C:\\WINDOWS\\SYSTEM\\VGA.DRV=0, 1, 0, 93, 6, 15, 0, 0, 7\n"
            "C:\\WINDOWS\\PROGMAN.EXE=0, 1, 0, 93, 6, 15, 0, 1, 0\n"
            "C:\\DOS\\HIMEM.SYS=1, 0, 0, 4000\n"
            "C:\\DOS\\GONE.EXE=1, 0, 0, 10, 1\n"
            "FS_END\n");
  // One byte more than the rule expects, so the size level 1 applies.
  WriteStamped("C:\\DOS\\COMMAND.COM", std::string(54620, 'c'), Stamp(1993, 6, 15, 6, 0));
  // Three bytes instead of 4 gives level 3, and a stamp one minute early gives 2; the entry keeps
  // the 3.
  WriteStamped("C:\\WINDOWS\\WIN.COM", "win", Stamp(1993, 6, 15, 9, 59));
  WriteStamped("C:\\WINDOWS\\SYSTEM\\VGA.DRV", "vga", Stamp(2005, 1, 2, 3, 4));
  // The hour differs from the expected 00:00, but the time check is off, so the dates count as the
  // same and the same level 1 applies.
  WriteStamped("C:\\WINDOWS\\PROGMAN.EXE", "pm", Stamp(1993, 6, 15, 23, 0));
  WriteStamped("C:\\DOS\\HIMEM.SYS", "himem", Stamp(1993, 6, 15, 6, 0));
  // Earlier log text must survive: the new entry is expected ahead of it, closed by the end
  // marker.
  Write(std::string(kVersionLog), "Older entry\r\n");
  RunChecks();

  // Levels 1 to 3 are written as Warning, Error and Critical; 7 has no word and appears as the
  // bare number.
  EXPECT_EQ(Read(kVersionLog),
            EntryHeader() +
                "\r\n\tc:\\dos\\command.com\r\n"
                "\t\tSize: 54620\r\n"
                "Warning: Expected: 54619, Actual size is different.\r\n"
                "\t\tDatestamp: 06-15-93 06:00\r\n"
                "\r\n\tc:\\windows\\win.com\r\n"
                "\t\tSize: 3\r\n"
                "Critical: Expected: 4, Actual size is different.\r\n"
                "\t\tDatestamp: 06-15-93 09:59\r\n"
                "Error: Expected: 06-15-93 10:00, Actual datestamp is lower.\r\n"
                "\r\n\tc:\\windows\\system\\vga.drv\r\n"
                "\t\tSize: 3\r\n"
                "\t\tDatestamp: 01-02-05 03:04\r\n"
                "7: Expected: 06-15-93 00:00, Actual datestamp is higher.\r\n"
                "\r\n\tc:\\windows\\progman.exe\r\n"
                "\t\tSize: 2\r\n"
                "\t\tDatestamp: 06-15-93 23:00\r\n"
                "Warning: Expected: 06-15-93 00:00, It should be be different.\r\n"
                "\r\n\tc:\\dos\\himem.sys\r\n"
                "\t\tExpected Version invalid.\r\n"
                "\r\n\tc:\\dos\\gone.exe\r\n"
                "Error:\tFile not found.\r\n" +
                std::string(kEndMarker) + "Older entry\r\n");
  // The first field tells what a record is about: 1 the entry as a whole, 2 its size, 3 its
  // datestamp. The second is -1 for plain information and the level for a finding. An empty line
  // ends each block.
  EXPECT_EQ(VersionResults(),
            "2,-1,0,0,Size: 54620\r\n"
            "2,1,0,0,Expected: 54619, Actual size is different.\r\n"
            "3,-1,0,0,Datestamp: 06-15-93 06:00\r\n"
            "\r\n"
            "2,-1,0,0,Size: 3\r\n"
            "2,3,0,0,Expected: 4, Actual size is different.\r\n"
            "3,-1,0,0,Datestamp: 06-15-93 09:59\r\n"
            "3,2,0,0,Expected: 06-15-93 10:00, Actual datestamp is lower.\r\n"
            "\r\n"
            "2,-1,0,0,Size: 3\r\n"
            "3,-1,0,0,Datestamp: 01-02-05 03:04\r\n"
            "3,7,0,0,Expected: 06-15-93 00:00, Actual datestamp is higher.\r\n"
            "\r\n"
            "2,-1,0,0,Size: 2\r\n"
            "3,-1,0,0,Datestamp: 06-15-93 23:00\r\n"
            "3,1,0,0,Expected: 06-15-93 00:00, It should be be different.\r\n"
            "\r\n"
            "1,3,0,0,Expected Version invalid.\r\n"
            "\r\n"
            "1,2,0,0,File not found.\r\n"
            "\r\n");

  const std::vector<VersionEntry>& entries = context().lists.versions.head().entries;
  std::vector<std::int16_t> levels;
  for (const VersionEntry& entry : entries) levels.push_back(entry.level);
  EXPECT_EQ(levels, (std::vector<std::int16_t>{1, 3, 7, 1, 3, 2}));
  // The outcome is the highest level of the six entries, here the 7 of VGA.DRV.
  EXPECT_EQ(context().run.outcomes[0], 7);
  // Each block starts at its entry's result offset.
  const std::string results = VersionResults();
  // The expected record is 18 characters long with its line end, so only the start of the second
  // block is compared.
  EXPECT_EQ(results.substr(static_cast<std::size_t>(entries[1].result_offset), 18), "2,-1,0,0,Size: 3\r\n");
  EXPECT_EQ(results.substr(static_cast<std::size_t>(entries[5].result_offset)), "1,2,0,0,File not found.\r\n\r\n");
}

// The size is exactly the expected 54619, so the block has no finding and both the run's outcome
// and the one given to the view stay at 0.
TEST_F(VersionCheckTest, MatchingFileHasOnlyTheInformingRecords) {
  Configure("C:\\KOR\\RULES.KOR",
            "[GENERAL]\nKOR_FORMAT=3.00\n[FILES1]\nENABLED=1\nFS_BEGIN\n"
            "C:\\DOS\\COMMAND.COM=1, 0, 0, 54619, 1\nFS_END\n");
  WriteStamped("C:\\DOS\\COMMAND.COM", std::string(54619, 'c'), Stamp(1993, 6, 15, 6, 0));
  RunChecks();
  EXPECT_EQ(VersionResults(), "2,-1,0,0,Size: 54619\r\n3,-1,0,0,Datestamp: 06-15-93 06:00\r\n\r\n");
  EXPECT_EQ(context().run.outcomes[0], 0);
  EXPECT_EQ(view().outcomes.back().overall, 0);
}

// The year as DOS shows it, in the log and in the records the views show.
struct ShownYearCase {
  int year;
  const char* shown;  // the date as shown
};

class ShownYearTest : public VersionCheckTest, public ::testing::WithParamInterface<ShownYearCase> {};

// Both date checks are on but the three levels are 0, so a stamp on either side of 1993 adds no
// finding to the records and only the shown date varies.
TEST_P(ShownYearTest, ShowsTheYearWithTwoDigits) {
  Configure("C:\\KOR\\RULES.KOR",
            "[GENERAL]\nKOR_FORMAT=3.00\n[FILES1]\nENABLED=1\nFS_BEGIN\n"
            "C:\\DOS\\COMMAND.COM=0, 1, 1, 93, 6, 15, 10, 0, 0, 0, 0\nFS_END\n");
  WriteStamped("C:\\DOS\\COMMAND.COM", "c", Stamp(GetParam().year, 12, 26, 9, 5));
  RunChecks();
  const std::string shown = std::string("Datestamp: ") + GetParam().shown + " 09:05\r\n";
  EXPECT_NE(Read(kVersionLog).find("\t\t" + shown), std::string::npos) << Read(kVersionLog);
  EXPECT_EQ(VersionResults(), "2,-1,0,0,Size: 1\r\n3,-1,0,0," + shown + "\r\n");
}

// The first and last years are the ends of what a DOS date can hold, since its seven-bit year
// counts from 1980. 1999 and 2000 lie on both sides of the change of century, and 2107 shows as
// 07.
INSTANTIATE_TEST_SUITE_P(Years, ShownYearTest,
                         ::testing::Values(ShownYearCase{1980, "12-26-80"}, ShownYearCase{1999, "12-26-99"},
                                           ShownYearCase{2000, "12-26-00"}, ShownYearCase{2026, "12-26-26"},
                                           ShownYearCase{2107, "12-26-07"}),
                         [](const ::testing::TestParamInfo<ShownYearCase>& info) {
                           return test::CaseName(info, info.param.year);
                         });

// The rule names no directory, so COMMAND.COM is found in both fast paths. The second copy hangs
// from the first entry's next_copy and is graded on its own: 100 bytes match and give 0, 101
// differ and give 2.
TEST_F(VersionCheckTest, CopiesFromDuplicateSearchAreBlocksOfTheirOwn) {
  Configure("C:\\KOR\\RULES.KOR",
            "[GENERAL]\nKOR_FORMAT=3.00\nDUP_SEARCH=1\nFASTPATHS=1\nFASTPATH=C:\\;C:\\DOS\n"
            "[FILES1]\nENABLED=1\nFS_BEGIN\nCOMMAND.COM=1, 0, 0, 100, 2\nFS_END\n");
  WriteStamped("C:\\COMMAND.COM", std::string(100, 'c'), Stamp(1993, 6, 15, 6, 0));
  WriteStamped("C:\\DOS\\COMMAND.COM", std::string(101, 'c'), Stamp(1994, 1, 1, 0, 0));
  RunChecks();

  const VersionEntry& entry = context().lists.versions.head().entries.at(0);
  // The copy is dereferenced on the next line, so the test has to stop here if there is none.
  ASSERT_NE(entry.next_copy, nullptr);
  const VersionEntry& copy = *entry.next_copy;
  EXPECT_EQ(entry.level, 0);
  EXPECT_EQ(copy.level, 2);
  EXPECT_EQ(context().run.outcomes[0], 2);  // the worst of them
  const std::string results = VersionResults();
  EXPECT_EQ(results.substr(static_cast<std::size_t>(copy.result_offset)),
            "2,-1,0,0,Size: 101\r\n"
            "2,2,0,0,Expected: 100, Actual size is different.\r\n"
            "3,-1,0,0,Datestamp: 01-01-94 00:00\r\n\r\n");
  // The copy's block follows directly, so everything before its offset belongs to the first entry.
  EXPECT_EQ(results.substr(0, static_cast<std::size_t>(copy.result_offset)),
            "2,-1,0,0,Size: 100\r\n3,-1,0,0,Datestamp: 06-15-93 06:00\r\n\r\n");
  const std::string log = Read(kVersionLog);
  EXPECT_NE(log.find("\r\n\t" + entry.path + "\r\n\t\tSize: 100\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\r\n\t" + copy.path + "\r\n\t\tSize: 101\r\nError: Expected: 100"),
            std::string::npos) << log;
}

// Both rules name WIN.COM, which has 3 bytes. The first expects 3 and would stay at level 0; the
// second expects 9 and gets level 2, which is also raised on the first entry through primary.
TEST_F(VersionCheckTest, LaterEnvironmentFileRaisesTheFirstEntryOfTheSameFile) {
  Configure("C:\\KOR\\FIRST.KOR",
            "[GENERAL]\nKOR_FORMAT=3.00\n[FILES1]\nENABLED=1\nFS_BEGIN\nC:\\WINDOWS\\WIN.COM=1, 0, 0, 3, 2\nFS_END\n");
  Configure("C:\\KOR\\SECOND.KOR",
            "[GENERAL]\nKOR_FORMAT=3.00\n[FILES1]\nENABLED=1\nFS_BEGIN\nC:\\WINDOWS\\WIN.COM=1, 0, 0, 9, 2\nFS_END\n");
  WriteStamped("C:\\WINDOWS\\WIN.COM", "win", Stamp(1993, 6, 15, 6, 0));
  RunChecks();
  const VersionEntry& first = context().lists.versions.head().entries.at(0);
  const VersionEntry& second = context().lists.versions.tail().entries.at(0);
  EXPECT_EQ(second.primary, &first);
  EXPECT_EQ(second.level, 2);
  EXPECT_EQ(first.level, 2);
  // The first entry's own block still says what its own check found.
  EXPECT_EQ(VersionResults().substr(0, static_cast<std::size_t>(second.result_offset)),
            "2,-1,0,0,Size: 3\r\n3,-1,0,0,Datestamp: 06-15-93 06:00\r\n\r\n");
  // The fourth field of a record is 1 for the second environment file and 0 for the first.
  EXPECT_EQ(VersionResults().substr(static_cast<std::size_t>(second.result_offset)),
            "2,-1,0,1,Size: 3\r\n2,2,0,1,Expected: 9, Actual size is different.\r\n"
            "3,-1,0,1,Datestamp: 06-15-93 06:00\r\n\r\n");
}

// The hook cancels at the second pump. The first entry has been checked by then, and the second is
// left before its check, with its level still 0.
TEST_F(VersionCheckTest, CancelAbandonsTheGroupAtTheNextEntry) {
  Group<VersionEntry> group;
  group.entries.resize(2);
  group.entries[0].path = "c:\\a.exe";
  group.entries[1].path = "c:\\b.exe";
  // CheckVersionGroup is called directly and not through RunChecks, so the test itself puts the
  // run into the running state.
  context().run.state = RunState::kRunning;
  int pumps = 0;
  host().SetPumpHook([&] {
    if (++pumps == 2) context().run.state = RunState::kCancelled;
  });
  EXPECT_THROW(CheckVersionGroup(context(), group), RunCancelled);
  EXPECT_EQ(group.entries[0].level, 2);  // checked: not found
  EXPECT_EQ(group.entries[1].level, 0);  // never reached
  // The level of the entry already checked reaches the outcome although the group ends with an
  // exception.
  EXPECT_EQ(context().run.outcomes[0], 2);
}

}  // namespace
}  // namespace vorn
