#include "checker/engine/logs/log_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_engine/checker_fixture.h"

namespace vorn {
namespace {

using testing::CheckerFixture;

constexpr const char* kLog = "C:\\LOGS\\VERSIONS.LOG";

// The entry a run writes with the line "a" at the fixture's time: 128 bytes on disk.
const std::string kEntry =
    "VORN - Version 2.00.06\r\n"
    "User: Ada, PC7\r\n"
    "Wed Jun 15 10:30:00 1994\r\n"
    "a\r\n"
    "\r\n==== End of Log Entry ===============================\r\n\r\n";

// Old log lines of 11 characters: 12 in text mode, 13 bytes on disk.
std::string OldLines(int first, int count) {
  std::string lines;
  for (int i = first; i < first + count; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "old l %05d\r\n", i);
    lines += line;
  }
  return lines;
}

class LogFilesTest : public ::testing::Test, public CheckerFixture {
 protected:
  void SetUp() override {
    MakeDirectory("C:\\LOGS");
    settings().user_name = "Ada";
    settings().machine_name = "PC7";
    settings().logs[0].path = kLog;
  }
  // One run's entry with the line "a".
  bool WriteEntry(TestKind kind = TestKind::kVersions) {
    if (!StartLog(context(), kind)) return false;
    WriteToLog(context(), kind, "a\n");
    return EndLog(context(), kind);
  }
};

TEST_F(LogFilesTest, FirstEntryIsTheWholeLog) {
  ASSERT_TRUE(WriteEntry());
  EXPECT_EQ(Read(kLog), kEntry);
  EXPECT_EQ(Names("C:\\LOGS"), std::vector<std::string>{"VERSIONS.LOG"});  // no temporary file left
  EXPECT_TRUE(context().logs.open[0].temporary_path.empty());
}

TEST_F(LogFilesTest, EntryIsWrittenBesideTheLogAndMergedNewestFirst) {
  Write(kLog, "older entry\r\n");
  ASSERT_TRUE(StartLog(context(), TestKind::kVersions));
  const std::string temporary = context().logs.open[0].temporary_path;
  EXPECT_EQ(temporary.rfind("C:\\LOGS\\~KOR", 0), 0u) << temporary;
  EXPECT_EQ(temporary.size(), std::string("C:\\LOGS\\~KOR1234.TMP").size());
  EXPECT_TRUE(StartLog(context(), TestKind::kVersions));  // already open: nothing new
  EXPECT_EQ(context().logs.open[0].temporary_path, temporary);
  WriteToLog(context(), TestKind::kVersions, "a\n");
  ASSERT_TRUE(EndLog(context(), TestKind::kVersions));
  EXPECT_EQ(Read(kLog), kEntry + "older entry\r\n");
  EXPECT_EQ(Names("C:\\LOGS"), std::vector<std::string>{"VERSIONS.LOG"});
  EXPECT_EQ(host().Transcript().back(), "wait off");
}

TEST_F(LogFilesTest, OldLogThatFitsExactlyIsKeptWhole) {
  settings().logs[0].max_size = 300;
  const std::string old = std::string(170, 'x') + "\r\n";  // 128 + 172 = 300
  Write(kLog, old);
  ASSERT_TRUE(WriteEntry());
  EXPECT_EQ(Read(kLog), kEntry + old);
}

TEST_F(LogFilesTest, TruncationKeepsWholeLinesAndEndsWithTheNotice) {
  settings().logs[0].max_size = 300;
  Write(kLog, OldLines(1, 20));
  ASSERT_TRUE(WriteEntry());
  // The notice is 59 characters, so 241 remain: 128 + 9 lines of 12 = 236; a tenth would pass.
  const std::string expected =
      kEntry + OldLines(1, 9) + "\r\nLog file truncated at configured maximum size: 300 bytes.\r\n";
  EXPECT_EQ(Read(kLog), expected);
  // Counted in text-mode characters, the CR LF line ends take the file a little past 300.
  EXPECT_EQ(Read(kLog).size(), 306u);
}

TEST_F(LogFilesTest, EntryLargerThanTheMaximumStandsAlone) {
  settings().logs[0].max_size = 100;
  Write(kLog, OldLines(1, 3));
  ASSERT_TRUE(WriteEntry());
  EXPECT_EQ(Read(kLog), kEntry + "\r\nLog file truncated at configured maximum size: 100 bytes.\r\n");
}

TEST_F(LogFilesTest, TruncationAtTheDefaultMaximum) {
  // A new entry of about 1000 bytes in front of an old log of 31500 bytes, here with LF line
  // ends, so that its bytes and its text-mode characters are the same: 2625 lines of 12.
  std::string old = OldLines(0, 2625);
  for (std::size_t at = old.find('\r'); at != std::string::npos; at = old.find('\r', at)) old.erase(at, 1);
  ASSERT_EQ(old.size(), 31500u);
  Write(kLog, old);
  ASSERT_TRUE(StartLog(context(), TestKind::kVersions));
  for (int i = 0; i < 33; ++i) WriteToLog(context(), TestKind::kVersions, "\t\tSize: 12345678901234567\n");
  ASSERT_TRUE(EndLog(context(), TestKind::kVersions));
  const std::string log = Read(kLog);
  const std::string notice = "\r\nLog file truncated at configured maximum size: 32000 bytes.\r\n";
  const std::size_t entry_size = log.find("==== End of Log Entry") + 53 + 4;
  EXPECT_NEAR(static_cast<double>(entry_size), 1000.0, 50.0);
  ASSERT_EQ(log.substr(log.size() - notice.size()), notice);
  const std::string kept = log.substr(entry_size, log.size() - notice.size() - entry_size);
  // Whole lines from the start of the old log, as many as fit, written with CR LF.
  const int lines = static_cast<int>(kept.size() / 13);
  EXPECT_EQ(kept, OldLines(0, lines));
  EXPECT_LT(lines, 2625);
  // The entry counts its bytes, each kept line its characters as text mode reads them (12),
  // the notice its characters (61).
  const long limit = 32000 - 61;
  EXPECT_LE(static_cast<long>(entry_size) + 12L * lines, limit);
  EXPECT_GT(static_cast<long>(entry_size) + 12L * (lines + 1), limit);
}

TEST_F(LogFilesTest, DisabledLogIsNeitherStartedNorWritten) {
  settings().logs[0].enabled = 0;
  Write(kLog, "old\r\n");
  ASSERT_TRUE(WriteEntry());
  EXPECT_EQ(Read(kLog), "old\r\n");
  EXPECT_EQ(Names("C:\\LOGS"), std::vector<std::string>{"VERSIONS.LOG"});
  EXPECT_EQ(host().pump_count(), 1);  // writing still lets the window breathe
}

TEST_F(LogFilesTest, DiscardLeavesEveryLogAsItWas) {
  settings().logs[1].path = "C:\\LOGS\\CHANGES.LOG";
  settings().logs[2].path = "C:\\LOGS\\VALID.LOG";
  Write(kLog, "old versions\r\n");
  ASSERT_TRUE(StartLog(context(), TestKind::kVersions));
  ASSERT_TRUE(StartLog(context(), TestKind::kChanges));
  ASSERT_TRUE(StartLog(context(), TestKind::kValidations));
  WriteToLog(context(), TestKind::kChanges, "found something\n");
  EXPECT_EQ(Names("C:\\LOGS").size(), 4u);
  DiscardLogs(context());
  EXPECT_EQ(Names("C:\\LOGS"), std::vector<std::string>{"VERSIONS.LOG"});
  EXPECT_EQ(Read(kLog), "old versions\r\n");
  for (const OpenLog& open : context().logs.open) EXPECT_TRUE(open.temporary_path.empty());
  EXPECT_TRUE(EndLog(context(), TestKind::kVersions));  // nothing open: nothing happens
  EXPECT_EQ(Read(kLog), "old versions\r\n");
}

TEST_F(LogFilesTest, RelativeLogPathUsesTheCurrentDirectory) {
  settings().logs[0].path = "versions.log";
  ASSERT_TRUE(WriteEntry());
  EXPECT_EQ(Read("C:\\versions.log"), kEntry);
}

TEST_F(LogFilesTest, UnreachableLogAsksWithTheDosErrorAsCaption) {
  struct Case {
    const char* path;
    const char* caption;
  };
  const Case cases[] = {
      {"E:\\LOGS\\V.LOG", "Invalid drive"},
      {"C:\\NOWHERE\\V.LOG", "Path not found"},
      {"C:\\LOGS", "Access denied"},  // a directory of that name
  };
  for (const Case& c : cases) {
    CheckerFixture fixture;
    fixture.MakeDirectory("C:\\LOGS");
    fixture.settings().logs[0].path = c.path;
    fixture.host().ExpectMessageBox(
        Answer::kCancel, c.caption,
        std::string("VORN PRO encoutered an error trying to access ") + c.path +
            ".  Select OK to specify another file.  Select Cancel to return to the VORN PRO main screen.");
    EXPECT_FALSE(StartLog(fixture.context(), TestKind::kVersions)) << c.path;
    EXPECT_TRUE(fixture.context().logs.open[0].temporary_path.empty());
    EXPECT_EQ(fixture.settings().logs[0].path, c.path);
  }
}

TEST_F(LogFilesTest, RespecifiedLogIsUsedFromThenOn) {
  settings().logs[0].path = "E:\\V.LOG";
  host().ExpectMessageBox(Answer::kOk, "Invalid drive");
  host().ExpectOpenFile({FileDialogResult::Status::kPicked, "C:\\LOGS\\NEW.LOG"});
  ASSERT_TRUE(WriteEntry());
  EXPECT_EQ(settings().logs[0].path, "c:\\logs\\new.log");
  EXPECT_EQ(Read("C:\\LOGS\\new.log"), kEntry);  // a new file takes the name as given
}

TEST_F(LogFilesTest, LogThatCannotBeReplacedIsAskedForAgainAndNeverLost) {
  ASSERT_TRUE(StartLog(context(), TestKind::kVersions));
  WriteToLog(context(), TestKind::kVersions, "a\n");
  // Meanwhile something else took the log's name: a directory with a file in it.
  Write("C:\\LOGS\\VERSIONS.LOG\\KEEP.TXT", "keep");
  host().ExpectMessageBox(Answer::kOk, std::nullopt, kLog);
  host().ExpectOpenFile({FileDialogResult::Status::kPicked, "C:\\LOGS\\OTHER.LOG"});
  ASSERT_TRUE(EndLog(context(), TestKind::kVersions));
  EXPECT_EQ(Read("C:\\LOGS\\other.log"), kEntry);
  EXPECT_EQ(Read("C:\\LOGS\\VERSIONS.LOG\\KEEP.TXT"), "keep");
  EXPECT_EQ(Names("C:\\LOGS"), (std::vector<std::string>{"VERSIONS.LOG", "other.log"}));
}

TEST_F(LogFilesTest, GivingUpOnTheReplaceDropsOnlyTheNewEntry) {
  ASSERT_TRUE(StartLog(context(), TestKind::kVersions));
  Write("C:\\LOGS\\VERSIONS.LOG\\KEEP.TXT", "keep");
  host().ExpectMessageBox(Answer::kCancel);
  EXPECT_FALSE(EndLog(context(), TestKind::kVersions));
  EXPECT_EQ(Names("C:\\LOGS"), std::vector<std::string>{"VERSIONS.LOG"});
  EXPECT_EQ(Read("C:\\LOGS\\VERSIONS.LOG\\KEEP.TXT"), "keep");
  EXPECT_TRUE(context().logs.open[0].temporary_path.empty());
}

TEST_F(LogFilesTest, EachKindKeepsItsOwnLog) {
  settings().logs[2].path = "C:\\LOGS\\VALID.LOG";
  Write("C:\\LOGS\\VALID.LOG", "old validations\r\n");
  ASSERT_TRUE(StartLog(context(), TestKind::kVersions));
  ASSERT_TRUE(StartLog(context(), TestKind::kValidations));
  WriteToLog(context(), TestKind::kVersions, "a\n");
  WriteToLog(context(), TestKind::kValidations, "a\n");
  ASSERT_TRUE(EndLog(context(), TestKind::kValidations));
  ASSERT_TRUE(EndLog(context(), TestKind::kVersions));
  EXPECT_EQ(Read(kLog), kEntry);
  EXPECT_EQ(Read("C:\\LOGS\\VALID.LOG"), kEntry + "old validations\r\n");
}

}  // namespace
}  // namespace vorn
