/*
 * Writes environment files to a test machine, reads them into version, monitor and validation
 * groups, and checks the entries, the change log and the outcomes. The fixture adds each file to
 * the settings and gives back its index, which is what the readers take. Most tests share one
 * sample text with a list for each reader. The later tests cover input that gives no group: a
 * missing list, a missing file, a directory, a FIFO and a failed allocation.
 */
#include "checker/engine/environment/group_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "checker/engine/logs/log_files.h"
#include "checker_fixture.h"
#include "support/case_name.h"

namespace vorn {
namespace {

using testing::CheckerFixture;

// In the first two lists the block gives the names and the keys of the same section give their
// values. That is why autoexec.bat=lines counts although it stands after MN_END, while
// c:\config.sys has no key at all. himem.sys asks for a size check but gives no size.
const std::string kOffice =
    "[GENERAL]\r\nKOR_NAME=Office\r\nKOR_FORMAT=3.00\r\nFASTPATH=C:\\OFFICE\r\nPATH=0\r\n \r\n"
    "[FILES1]\r\nGROUP_TITLE=Files\r\nENABLED=1\r\nFS_BEGIN\r\n"
    "c:\\windows\\win.com= 0, 1, 1, 93, 03, 10, 03, 10, 2, 0, 1\r\n"
    "COMMAND.COM = 1, 0, 0, 54619, 2\r\n"
    "himem.sys= 1, 0, 0\r\n"
    "FS_END\r\n \r\n"
    "[MONITOR1]\r\nENABLED=1\r\nMN_BEGIN\r\nc:\\config.sys\r\nautoexec.bat\r\nMN_END\r\n \r\n"
    "autoexec.bat=lines\r\n"
    "[VALIDATE1]\r\nENABLED=1\r\nVA_BEGIN\r\n10|r|2|0|0|CONFIG.SYS|0|0|0|0|\r\n20\r\n"
    "10|o|1|0|0|SYSTEM.INI|0|0|0|0|\r\nVA_END\r\n";

class GroupReaderTest : public ::testing::Test {
 protected:
  // Configures an environment file with the given text; returns its environment index.
  int AddEnvironmentFile(const std::string& dos_path, const std::string& text) {
    checker_.Write(dos_path, text);
    ConfiguredEnvironmentFile file;
    file.path = dos_path;
    context_.settings.environment_files.push_back(file);
    return static_cast<int>(context_.settings.environment_files.size()) - 1;
  }

  CheckerFixture checker_;
  // Refers into checker_, which therefore has to be declared first.
  CheckerContext& context_ = checker_.context();
};

TEST_F(GroupReaderTest, AVersionGroupHoldsTheNamesWithTheirExpectedVersions) {
  // The first file takes index 0, so the 1 expected below can't be a default value.
  AddEnvironmentFile("C:\\KOR\\FIRST.KOR", "[GENERAL]\r\n");
  const int index = AddEnvironmentFile("C:\\KOR\\OFFICE.KOR", kOffice);
  const std::optional<Group<VersionEntry>> group = ReadVersionGroup(context_, index);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->environment_index, 1);
  ASSERT_EQ(group->entries.size(), 3u);
  for (const VersionEntry& entry : group->entries) {
    EXPECT_EQ(entry.environment_index, 1);
    EXPECT_EQ(entry.level, 0);
    EXPECT_FALSE(entry.found());
  }
  const VersionEntry& win = group->entries[0];
  EXPECT_EQ(win.path, "c:\\windows\\win.com");
  // The leading flags stand for size, date and time, so 0, 1, 1 asks for the last two.
  EXPECT_EQ(win.checks, version_check::kDate | version_check::kTime);
  // Years count from 1980: 93 is held as 13, followed by month 3, day 10 and the time 03:10.
  EXPECT_EQ(win.expected, (VersionDateTime{13, 3, 10, 3, 10}));
  EXPECT_EQ(win.older_level, 2);
  EXPECT_EQ(win.newer_level, 1);
  const VersionEntry& command = group->entries[1];
  EXPECT_EQ(command.path, "command.com");
  EXPECT_EQ(command.checks, version_check::kSize);
  EXPECT_EQ(command.expected_size, 54619u);
  EXPECT_EQ(command.size_level, 2);
  EXPECT_EQ(group->entries[2].status, entry_status::kSizeIncomplete);
}

// The block is found although it lies in [OTHER], but values are looked up in [FILES1], where
// late.exe has no key. The entry stays in the group with no checks set.
TEST_F(GroupReaderTest, NamesFromALaterSectionsBlockHaveNoValuesInFiles1) {
  const int index = AddEnvironmentFile(
      "C:\\KOR\\LATE.KOR",
      "[FILES1]\r\nENABLED=1\r\n[OTHER]\r\nFS_BEGIN\r\nlate.exe= 1, 0, 0, 10, 2\r\nFS_END\r\n");
  const std::optional<Group<VersionEntry>> group = ReadVersionGroup(context_, index);
  ASSERT_TRUE(group);
  ASSERT_EQ(group->entries.size(), 1u);
  EXPECT_EQ(group->entries[0].path, "late.exe");
  EXPECT_EQ(group->entries[0].checks, 0);
}

TEST_F(GroupReaderTest, AMonitorGroupWritesItsHeadingToTheChangeLog) {
  const int index = AddEnvironmentFile("C:\\KOR\\OFFICE.KOR", kOffice);
  context_.settings.logs[Index(TestKind::kChanges)].path = "C:\\VORN\\CHANGES.LOG";
  // The log is open while the group is read, because the reader itself writes the heading; it is
  // ended before its text is checked.
  ASSERT_TRUE(StartLog(context_, TestKind::kChanges));
  const std::optional<Group<MonitorEntry>> group = ReadMonitorGroup(context_, index);
  ASSERT_TRUE(EndLog(context_, TestKind::kChanges));

  ASSERT_TRUE(group);
  ASSERT_EQ(group->entries.size(), 2u);
  EXPECT_EQ(group->entries[0].path, "c:\\config.sys");
  EXPECT_EQ(group->entries[0].attributes, "all");
  EXPECT_EQ(group->entries[1].path, "autoexec.bat");
  EXPECT_EQ(group->entries[1].attributes, "lines");
  const std::string log = checker_.Read("C:\\VORN\\CHANGES.LOG");
  EXPECT_NE(log.find("\r\nThe following changes have been found using C:\\KOR\\OFFICE.KOR:\r\n"),
            std::string::npos)
      << log;
}

TEST_F(GroupReaderTest, AValidationGroupHoldsTheFilesOfKind10Records) {
  const int index = AddEnvironmentFile("C:\\KOR\\OFFICE.KOR", kOffice);
  const std::optional<Group<ValidationEntry>> group = ReadValidationGroup(context_, index);
  ASSERT_TRUE(group);
  ASSERT_EQ(group->entries.size(), 2u);
  EXPECT_EQ(group->entries[0].path, "config.sys");
  EXPECT_EQ(group->entries[1].path, "system.ini");
  EXPECT_EQ(group->entries[1].environment_index, index);
}

TEST_F(GroupReaderTest, AFileWithoutTheListGivesNoGroupAndNoMessage) {
  const int index = AddEnvironmentFile("C:\\KOR\\EMPTY.KOR", "[GENERAL]\r\nKOR_NAME=x\r\n");
  const int missing = static_cast<int>(context_.settings.environment_files.size());
  // Configured but never written, so the path leads to no file.
  context_.settings.environment_files.push_back({0, "3.00", "C:\\KOR\\GONE.KOR", {}});
  for (int i : {index, missing}) {
    EXPECT_FALSE(ReadVersionGroup(context_, i));
    EXPECT_FALSE(ReadMonitorGroup(context_, i));
    EXPECT_FALSE(ReadValidationGroup(context_, i));
  }
  // A list that is merely absent leaves the outcomes at -1, unlike a refused allocation, which
  // sets 2 for changes and 3 for validations.
  EXPECT_EQ(context_.run.outcomes[Index(TestKind::kChanges)], -1);
  EXPECT_EQ(context_.run.outcomes[Index(TestKind::kValidations)], -1);
  EXPECT_TRUE(checker_.host().boxes().empty());
}

TEST_F(GroupReaderTest, APathThatIsNoRegularFileGivesNoVersionGroup) {
  const int directory = AddEnvironmentFile("C:\\KOR\\DIR.KOR\\X", "");
  // Writing X created DIR.KOR as its parent directory; the setting now names that directory
  // itself.
  context_.settings.environment_files[static_cast<std::size_t>(directory)].path = "C:\\KOR\\DIR.KOR";
  const int fifo = AddEnvironmentFile("C:\\KOR\\FIFO.KOR", "");
  const std::optional<std::filesystem::path> fifo_path = checker_.machine().ToHost("C:\\KOR\\FIFO.KOR");
  ASSERT_TRUE(fifo_path);
  // The regular file has to go first, because mkfifo fails on a name that exists.
  std::filesystem::remove(*fifo_path);
  ASSERT_EQ(::mkfifo(fifo_path->c_str(), 0600), 0);
  // Neither is waited on nor read: no writer ever opens the FIFO.
  EXPECT_FALSE(ReadVersionGroup(context_, directory));
  EXPECT_FALSE(ReadVersionGroup(context_, fifo));
  EXPECT_TRUE(checker_.host().boxes().empty());
}

// Fails the second allocation (the entries, after the names) and cancels the question.
struct RefusedEntriesCase {
  TestKind kind;
  std::int16_t versions, changes, validations;
};

class RefusedEntriesTest : public GroupReaderTest,
                           public ::testing::WithParamInterface<RefusedEntriesCase> {};

TEST_P(RefusedEntriesTest, LeavesTheGroupOutAndSetsTheOutcome) {
  const int index = AddEnvironmentFile("C:\\KOR\\OFFICE.KOR", kOffice);
  int attempt = 0;
  // Only the second call fails. The count is held by reference, so attempt has to stay alive
  // during the read below.
  context_.allocator.SetFailureSeam([&] { return ++attempt == 2; });
  checker_.host().ExpectMessageBox(Answer::kCancel, "", "unable to allocate required memory");
  // Starts as true, so the check fails if no case of the switch runs.
  bool read = true;
  switch (GetParam().kind) {
    case TestKind::kVersions:
      read = ReadVersionGroup(context_, index).has_value();
      break;
    case TestKind::kChanges:
      read = ReadMonitorGroup(context_, index).has_value();
      break;
    case TestKind::kValidations:
      read = ReadValidationGroup(context_, index).has_value();
      break;
  }
  EXPECT_FALSE(read);
  // Comparing all three outcomes shows that a refusal in one kind leaves the others alone. A
  // refused version group keeps even its own at -1.
  EXPECT_EQ(context_.run.outcomes,
            (std::array<std::int16_t, 3>{GetParam().versions, GetParam().changes,
                                         GetParam().validations}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RefusedEntriesTest,
                         ::testing::Values(RefusedEntriesCase{TestKind::kVersions, -1, -1, -1},
                                           RefusedEntriesCase{TestKind::kChanges, -1, 2, -1},
                                           RefusedEntriesCase{TestKind::kValidations, -1, -1, 3}),
    [](const auto& info) {
      const auto& p = info.param;
      return test::CaseName(info, p.kind == TestKind::kVersions  ? "versions"
                                 : p.kind == TestKind::kChanges ? "changes"
                                                                : "validations");
    });

}  // namespace
}  // namespace vorn
