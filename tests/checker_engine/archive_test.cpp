/*
 * Tests when archiving is due, what it copies and logs, and how the user's request for it behaves.
 * The fixture watches two files, and FindAChange brings them to the state where one has changed
 * since its archived copy was made. The tests then archive at exit, on request or directly, and
 * compare the copy in the work directory, the change log and the last_archive stamp. Because the
 * log is compared whole, log_before_ must hold its text from just before the archiving.
 */
#include "checker/engine/changes/archive.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "checker_engine/checks_fixture.h"
#include "platform/profile.h"

namespace vorn {
namespace {

using testing::ChecksFixture;
using testing::EntryHeader;
using testing::kChangeLog;
using testing::kEndMarker;
using testing::kJune15th1994;
using testing::Stamp;

// Seconds since 1970 of a UTC date and time (the fixture's time zone is UTC).
std::int64_t At(int year, int month, int day, int hour = 12) {
  // tm counts years from 1900 and months from 0, so At(1994, 6, 15) sets 94 and 5. timegm reads
  // the fields as UTC whatever the local zone.
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  return static_cast<std::int64_t>(::timegm(&fields));
}

// Shared ground of the tests: one enabled monitor over CONFIG.SYS and AUTOEXEC.BAT, and helpers
// that read back what an archive leaves behind.
class ArchiveTest : public ::testing::Test, public ChecksFixture {
 protected:
  void SetUp() override {
    settings().selected = {0, 1, 0};
    Configure("C:\\KOR\\RULES.KOR",
              "[GENERAL]\nKOR_FORMAT=3.00\n"
              "[MONITOR1]\nENABLED=1\nMN_BEGIN\nC:\\CONFIG.SYS\nC:\\AUTOEXEC.BAT\nMN_END\n");
  }
  // The empty default makes a stamp that was never written read as "".
  std::string LastArchive() {
    return profiles().GetPrivateProfileString("history", "last_archive", "", 128, "C:\\VORN\\VORN.INI");
  }
  void SetLastArchive(const std::string& stamp) {
    // A fatal assertion needs a void function and leaves only this helper; the calling test goes
    // on.
    ASSERT_TRUE(profiles().WritePrivateProfileString("history", "last_archive", stamp, "C:\\VORN\\VORN.INI"));
  }
  // A first run archives both files; CONFIG.SYS then changes (a new date too) and a second
  // run finds it changed. The clock ends an hour after the fixture's time.
  void FindAChange() {
    WriteStamped("C:\\CONFIG.SYS", "FILES=30\r\n", Stamp(1994, 6, 1, 8, 30));
    WriteStamped("C:\\AUTOEXEC.BAT", "@ECHO OFF\r\n", Stamp(1994, 5, 2, 9, 0));
    RunChecks();
    // Contents and date both differ from the first run, while AUTOEXEC.BAT stays as it was and
    // must not be reported later.
    WriteStamped("C:\\CONFIG.SYS", "FILES=40\r\n", Stamp(1994, 6, 15, 10, 0));
    clock().Advance(60 * 60);
    RunChecks();
    ASSERT_TRUE(AnyFileChanged(context()));
    // Taken after the second run, so it already holds that run's entries and a test sees only what
    // the archive adds.
    log_before_ = Read(kChangeLog);
  }
  std::string ArchivedConfig() { return ReadOnMachine("C:\\VORN\\WORK\\CONFIG.SYS"); }
  // The change log entry an archive of the given report lines adds in front of the log.
  std::string WithReport(const std::string& lines) {
    // New entries go in front, so the earlier log must follow unchanged. 11:30 is the clock after
    // FindAChange's hour.
    return EntryHeader("Wed Jun 15 11:30:00 1994") + "\r\nThe following files have been archived:\r\n" +
           lines + std::string(kEndMarker) + log_before_;
  }

  std::string log_before_;
};

// One row of the schedule table: the setting, the stamp of the last archive, the clock and the
// expected answer.
struct ScheduleCase {
  const char* setting;
  const char* last_archive;  // empty: no stamp
  std::int64_t now;
  bool due;
};

TEST_F(ArchiveTest, ScheduleDue) {
  // The rows keep only c_str() pointers, so these strings need names that outlive the loop; a
  // temporary would leave a dangling pointer.
  const std::string june14 = std::to_string(At(1994, 6, 14));
  // From 1:00 to 23:00 is 22 hours but the same day, so daily is not yet due.
  const std::string early_june15 = std::to_string(At(1994, 6, 15, 1));
  // January 17 is day 16, six days on and not due; January 18 is day 17, seven days on and due.
  const std::string day10 = std::to_string(At(1994, 1, 11));  // day 10 of the year, from 0
  // February 1 is only one day later, yet weekly and monthly are both due because the month
  // differs. January 5 to 31 stays within one month, so monthly is not.
  const std::string january31 = std::to_string(At(1994, 1, 31));
  const std::string january5 = std::to_string(At(1994, 1, 5));
  // The "hourly" rows show a setting that is due without a stamp but not with one, even half a
  // year later.
  const std::vector<ScheduleCase> cases = {
      {"daily", june14.c_str(), At(1994, 6, 15), true},
      {"daily", early_june15.c_str(), At(1994, 6, 15, 23), false},
      {"DAILY", june14.c_str(), At(1994, 6, 15), true},
      // A clock set back a year with a later day of the year is still due: each field alone.
      {"daily", january5.c_str(), At(1993, 3, 1), true},
      {"weekly", day10.c_str(), At(1994, 1, 17), false},
      {"weekly", day10.c_str(), At(1994, 1, 18), true},
      {"weekly", january31.c_str(), At(1994, 2, 1), true},
      {"monthly", january31.c_str(), At(1994, 2, 1), true},
      {"monthly", january5.c_str(), At(1994, 1, 31), false},
      {"monthly", "abc", At(1994, 1, 31), true},  // not a number: 1970
      {"hourly", "", At(1994, 1, 31), true},
      {"hourly", june14.c_str(), At(1995, 1, 1), false},
      {"daily", "", At(1994, 1, 31), true},
  };
  for (const ScheduleCase& c : cases) {
    settings().archive = c.setting;
    SetLastArchive(c.last_archive);
    clock().Set(c.now);
    EXPECT_EQ(ArchiveScheduleDue(context()), c.due) << c.setting << " " << c.last_archive << " " << c.now;
  }
}

TEST_F(ArchiveTest, AlwaysArchivesTheChangedFilesAtExitWithAReport) {
  FindAChange();
  settings().archive = "always";
  EXPECT_TRUE(ArchiveAtExit(context()));
  EXPECT_EQ(ArchivedConfig(), "FILES=40\r\n");
  const FileStatus copy = files().Stat("C:\\VORN\\WORK\\CONFIG.SYS");
  // The copy carries the source's date of 10:00, not the clock's 11:30.
  EXPECT_EQ(copy.stamp.date, Stamp(1994, 6, 15, 10, 0).date);
  EXPECT_EQ(copy.stamp.time, Stamp(1994, 6, 15, 10, 0).time);
  // This copy dates from the first run; the unchanged file is missing from the report below.
  EXPECT_EQ(ReadOnMachine("C:\\VORN\\WORK\\AUTOEXEC.BAT"), "@ECHO OFF\r\n");
  EXPECT_EQ(Read(kChangeLog), WithReport("\tc:\\config.sys\r\n"));
  EXPECT_EQ(LastArchive(), std::to_string(kJune15th1994 + 60 * 60));
  EXPECT_TRUE(AnyFileChanged(context()));  // the flags stay
  EXPECT_EQ(context().run.state, RunState::kIdle);
}

// One row of the exit table: archived says whether the copy, the log and the stamp should all
// change, or none of them.
struct ExitCase {
  const char* setting;
  const char* last_archive;
  bool archived;
};

TEST_F(ArchiveTest, ExitDecisionFollowsTheSetting) {
  // Once is enough for all rows, since archiving at exit leaves the change flags set. The clock
  // stays on June 15, so this_morning is the same day and yesterday is not.
  FindAChange();
  const std::string yesterday = std::to_string(At(1994, 6, 14));
  const std::string this_morning = std::to_string(At(1994, 6, 15, 1));
  const std::vector<ExitCase> cases = {
      {"on_request", "", false}, {"never", "", false},          {"daily", this_morning.c_str(), false},
      {"hourly", this_morning.c_str(), false}, {"daily", yesterday.c_str(), true},
      {"Always", this_morning.c_str(), true},
  };
  for (const ExitCase& c : cases) {
    settings().archive = c.setting;
    SetLastArchive(c.last_archive);
    // Read back after the row's stamp is set, so that a difference can only come from
    // ArchiveAtExit.
    const std::string stamp_before = LastArchive();
    // Puts the old copy back, or a row that archived would make the next one look archived too.
    // The temporary stream is closed at the end of the statement, before the copy is read.
    std::ofstream(*machine().ToHost("C:\\VORN\\WORK\\CONFIG.SYS"), std::ios::binary) << "FILES=30\r\n";
    Write(std::string(kChangeLog), log_before_);
    // True whether or not anything was archived, so the three checks below must tell the rows
    // apart.
    EXPECT_TRUE(ArchiveAtExit(context()));
    EXPECT_EQ(ArchivedConfig(), c.archived ? "FILES=40\r\n" : "FILES=30\r\n") << c.setting;
    EXPECT_EQ(Read(kChangeLog) != log_before_, c.archived) << c.setting;
    EXPECT_EQ(LastArchive() != stamp_before, c.archived) << c.setting;
  }
}

TEST_F(ArchiveTest, NothingChangedNothingArchivedAtExit) {
  WriteStamped("C:\\CONFIG.SYS", "FILES=30\r\n", Stamp(1994, 6, 1, 8, 30));
  WriteStamped("C:\\AUTOEXEC.BAT", "@ECHO OFF\r\n", Stamp(1994, 5, 2, 9, 0));
  RunChecks();
  // The second run compares with what the first recorded and finds no difference.
  RunChecks();
  const std::string log = Read(kChangeLog);
  settings().archive = "always";
  EXPECT_FALSE(AnyFileChanged(context()));
  EXPECT_TRUE(ArchiveAtExit(context()));
  EXPECT_EQ(Read(kChangeLog), log);
  // Even "always" writes no stamp when there is nothing to archive, and the copies of a first run
  // do not count as an archive.
  EXPECT_EQ(LastArchive(), "");
}

TEST_F(ArchiveTest, ArchiveNowArchivesAndClearsTheChangeResults) {
  FindAChange();
  settings().archive = "on_request";
  // Copied beforehand, because ArchiveNow empties the monitor list that holds these names.
  const std::vector<std::string> result_files = {
      context().lists.monitors.head().entries[0].result_file_name,
      context().lists.monitors.head().entries[1].result_file_name};
  // Drops what the two runs left behind, so the counts of one box and one outcome below cover
  // ArchiveNow alone.
  view().outcomes.clear();
  host().ClearEvents();
  host().ExpectMessageBox(Answer::kYes, "Confirm Request to Archive Now",
                          "Do you wish to archive the changes found so far?");
  ArchiveNow(context());

  const std::vector<MessageBoxEvent> boxes = host().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].request.text, "Do you wish to archive the changes found so far?");
  EXPECT_EQ(boxes[0].request.buttons, MessageButtons::kYesNo);
  EXPECT_EQ(boxes[0].request.icon, MessageIcon::kQuestion);
  EXPECT_TRUE(boxes[0].request.owned);
  EXPECT_EQ(host().beeps().front(), Beep::kQuestion);
  EXPECT_EQ(ArchivedConfig(), "FILES=40\r\n");
  EXPECT_EQ(Read(kChangeLog), WithReport("\tc:\\config.sys\r\n"));
  EXPECT_EQ(LastArchive(), std::to_string(kJune15th1994 + 60 * 60));
  EXPECT_TRUE(context().lists.monitors.empty());
  for (const std::string& name : result_files) EXPECT_FALSE(Exists("C:\\VORN\\WORK\\" + name)) << name;
  EXPECT_EQ(view().archive_now, false);
  // FindAChange leaves 1 here, as the test of the answer No shows; -1 is the cleared result.
  EXPECT_EQ(context().run.outcomes[1], -1);
  EXPECT_EQ(context().run.state, RunState::kIdle);
  ASSERT_EQ(view().outcomes.size(), 1u);
  EXPECT_EQ(view().outcomes[0].overall, -1);  // the change light goes out
}

TEST_F(ArchiveTest, ArchiveNowAnsweredNoChangesNothing) {
  FindAChange();
  view().outcomes.clear();
  host().ExpectMessageBox(Answer::kNo, "Confirm Request to Archive Now");
  ArchiveNow(context());
  EXPECT_EQ(ArchivedConfig(), "FILES=30\r\n");
  EXPECT_EQ(Read(kChangeLog), log_before_);
  // Still empty: neither run of FindAChange writes the stamp.
  EXPECT_EQ(LastArchive(), "");
  EXPECT_FALSE(context().lists.monitors.empty());
  EXPECT_EQ(context().run.outcomes[1], 1);
  EXPECT_TRUE(view().outcomes.empty());
}

TEST_F(ArchiveTest, ArchiveNowIsRefusedDuringARun) {
  FindAChange();
  // Set by hand, as RunChecks has already returned by now.
  context().run.state = RunState::kRunning;
  ArchiveNow(context());  // no question: the strict host would fail the test
  EXPECT_EQ(ArchivedConfig(), "FILES=30\r\n");
  EXPECT_FALSE(context().lists.monitors.empty());
}

TEST_F(ArchiveTest, CopyThatFailsIsReportedAndTheOthersAreStillArchived) {
  // A second rules file adds WIN.INI to the watched files; it must be in place before the first
  // run, which makes the copy to compare with.
  Configure("C:\\KOR\\MORE.KOR",
            "[GENERAL]\nKOR_FORMAT=3.00\n[MONITOR1]\nENABLED=1\nMN_BEGIN\nC:\\WIN.INI\nMN_END\n");
  WriteStamped("C:\\WIN.INI", "[windows]\r\n", Stamp(1994, 6, 1, 8, 30));
  FindAChange();
  Write("C:\\WIN.INI", "[windows]\r\nload=\r\n");
  RunChecks();  // both files changed now
  // The third run wrote to the log as well, so the text saved by FindAChange is out of date.
  log_before_ = Read(kChangeLog);
  // The change is already recorded, so the file is still due for archiving but its source can no
  // longer be read.
  std::filesystem::remove(Host("C:\\CONFIG.SYS"));
  ArchiveChangedFiles(context());
  EXPECT_EQ(ArchivedConfig(), "FILES=30\r\n");  // the old copy stays
  EXPECT_EQ(ReadOnMachine("C:\\VORN\\WORK\\WIN.INI"), "[windows]\r\nload=\r\n");
  // The failed file gets the error line and is still listed; the stamp moves on as well.
  EXPECT_EQ(Read(kChangeLog), WithReport("\t\tUnable to create archive copy of c:\\config.sys\r\n"
                                         "\tc:\\config.sys\r\n"
                                         "\tc:\\win.ini\r\n"));
  EXPECT_EQ(LastArchive(), std::to_string(kJune15th1994 + 60 * 60));
}

TEST_F(ArchiveTest, WithoutChangeLoggingTheFilesAreStillArchived) {
  FindAChange();
  // Switched off only now, because FindAChange needs the change log for log_before_.
  settings().logs[1].enabled = 0;
  ArchiveChangedFiles(context());
  EXPECT_EQ(ArchivedConfig(), "FILES=40\r\n");
  EXPECT_EQ(Read(kChangeLog), log_before_);
  // No other log file may appear in place of the one switched off.
  EXPECT_EQ(Names("C:\\LOGS"), (std::vector<std::string>{"CHANGES.LOG"}));
}

}  // namespace
}  // namespace vorn
