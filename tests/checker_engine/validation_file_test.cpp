#include "checker/engine/logs/log_files.h"
#include "checker/engine/validation/file_validation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/engine/environment/group_reader.h"
#include "checker/engine/run/processing_run.h"
#include "checker/engine/core/progress.h"
#include "checker_engine/validation_fixture.h"

namespace vorn {
namespace {

using testing::ValidationFixture;

constexpr std::string_view kConfigSys = "FILES=30\r\nBUFFERS=20\r\n";

class FileValidationTest : public ::testing::Test, public ValidationFixture {
 protected:
  void SetUp() override { Write("C:\\CONFIG.SYS", kConfigSys); }
  std::vector<Group<ValidationEntry>> groups;
};

constexpr std::string_view kFilesRule = "20\n30|r|2|0|80|FILES| |0|0|0|\n\n";

TEST_F(FileValidationTest, FileNotFoundAndOpenErrorAreOneFindingEach) {
  Write("C:\\CONFIG.DIR\\x", "");  // a directory where a file is expected cannot be opened
  const int index = Configure("C:\\KOR\\DOS.KOR",
                              "10|r|3|4|0|AUTOEXEC.BAT|0|0|0|0|\n" + std::string(kFilesRule) +
                                  "10|r|1|5|0|CONFIG.DIR|0|0|0|0|\n" + std::string(kFilesRule) +
                                  "10|r|2|0|0|CONFIG.SYS|0|0|0|0|\n" + std::string(kFilesRule));
  groups.push_back(MakeGroup(index, {Missing("autoexec.bat"), Found("C:\\CONFIG.DIR"), Found("C:\\CONFIG.SYS")}));
  EXPECT_EQ(Validate(groups), std::vector<bool>{true});
  EXPECT_EQ(Log(), LogWith("\nThe following lines have been validated using C:\\KOR\\DOS.KOR:\n"
                           "\n\tCritical 0004:\tFile not found. 'autoexec.bat'"
                           "\n\tWarning 0005:\tOpen error on file 'C:\\CONFIG.DIR'"
                           "\n\tC:\\CONFIG.SYS\n"
                           "\nLine 00001:\t'FILES=30'\n"));
  EXPECT_EQ(Results(),
            "0,3,0,0,File not found.\r\n\r\n"
            "0,1,0,0,Open error on file\r\n\r\n"
            "1,-1,0,0,FILES=30\r\n\r\n");
  const std::vector<ValidationEntry>& entries = groups[0].entries;
  EXPECT_EQ(entries[0].level, 3);
  EXPECT_EQ(entries[1].level, 1);
  EXPECT_EQ(entries[2].level, 0);
  // Each entry's block begins where the file stood before it.
  EXPECT_EQ(entries[0].result_offset, 0);
  EXPECT_EQ(entries[1].result_offset, 27);
  EXPECT_EQ(entries[2].result_offset, 27 + 30);
  EXPECT_EQ(outcome(), 3);
}

TEST_F(FileValidationTest, EntriesBeyondTheFileRecordsAreErrors) {
  const int index = Configure("C:\\KOR\\DOS.KOR", "10|r|0|0|0|CONFIG.SYS|0|0|0|0|\n" + std::string(kFilesRule));
  groups.push_back(MakeGroup(index, {Found("C:\\CONFIG.SYS"), Found("C:\\AUTOEXEC.BAT")}));
  Validate(groups);
  EXPECT_EQ(groups[0].entries[0].level, 0);
  EXPECT_EQ(groups[0].entries[1].level, 2);
  EXPECT_EQ(Results(), "1,-1,0,0,FILES=30\r\n\r\n\r\n");
  EXPECT_EQ(outcome(), 2);
}

TEST_F(FileValidationTest, FileRecordsWithoutNameStayOutOfStep) {
  // The group is read as a run reads it: the record without a file name gives no entry, so
  // the validation passes it over with its sections.
  const int index = Configure("C:\\KOR\\DOS.KOR", "10|r|3|0|\n20\n30|r|3|0|0|X| |0|0|0|\n\n"
                                                  "; a comment\n"
                                                  "10|r|2|0|0|C:\\CONFIG.SYS|0|0|0|0|\n" + std::string(kFilesRule));
  std::optional<Group<ValidationEntry>> group = ReadValidationGroup(context(), index);
  ASSERT_TRUE(group);
  ASSERT_EQ(group->entries.size(), 1u);
  group->entries[0].status = entry_status::kFound;
  group->entries[0].path = "C:\\CONFIG.SYS";
  groups.push_back(std::move(*group));
  Validate(groups);
  EXPECT_EQ(Results(), "1,-1,0,0,FILES=30\r\n\r\n");
  EXPECT_EQ(groups[0].entries[0].level, 0);
}

TEST_F(FileValidationTest, DuplicateEntryRaisesItsPrimary) {
  const int first = Configure("C:\\KOR\\A.KOR", "10|r|0|0|0|CONFIG.SYS|\n" + std::string(kFilesRule));
  const int second = Configure("C:\\KOR\\B.KOR", "10|r|0|0|0|CONFIG.SYS|\n20\n30|r|1|0|80|LASTDRIVE| |0|0|0|\n\n");
  groups.push_back(MakeGroup(first, {Found("C:\\CONFIG.SYS")}));
  groups.push_back(MakeGroup(second, {Found("C:\\CONFIG.SYS")}));
  groups[1].entries[0].primary = &groups[0].entries[0];
  Validate(groups);
  EXPECT_EQ(groups[0].entries[0].level, 1);
  EXPECT_EQ(groups[1].entries[0].level, 1);
  EXPECT_EQ(groups[1].entries[0].environment_index, 1);
  EXPECT_EQ(Results(), "1,-1,0,0,FILES=30\r\n\r\n-2,-1,0,1,LASTDRIVE\r\n-2,1,0,1,Required line not found.\r\n\r\n");
  // The record id counter runs on across the environment files of the pass.
  EXPECT_EQ(context().run.validation_record_id, -2);
}

TEST_F(FileValidationTest, EnvironmentFileWithoutRulesIsPassedOverSilently) {
  const int no_block = Configure("C:\\KOR\\A.KOR", "");
  Write("C:\\KOR\\A.KOR", "[GENERAL]\nKOR_FORMAT=3.00\n[VALIDATE1]\nENABLED=1\n");
  const int no_file_record = Configure("C:\\KOR\\B.KOR", "20\n30|r|2|0|0|X| |0|0|0|\n");
  const int missing = Configure("C:\\KOR\\C.KOR", "");
  Write("C:\\KOR\\C.KOR", "");
  std::filesystem::remove(Host("C:\\KOR\\C.KOR"));
  for (int index : {no_block, no_file_record, missing}) {
    groups.push_back(MakeGroup(index, {Found("C:\\CONFIG.SYS")}));
  }
  EXPECT_EQ(Validate(groups), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Log(), LogWith(""));
  EXPECT_EQ(Results(), "");
  EXPECT_EQ(outcome(), 0);
}

TEST_F(FileValidationTest, ResultsAreWrittenWhileTheLogIsDisabled) {
  context().settings.logs[Index(TestKind::kValidations)].enabled = 0;
  const int index = Configure("C:\\KOR\\DOS.KOR", "10|r|0|0|0|CONFIG.SYS|\n" + std::string(kFilesRule));
  groups.push_back(MakeGroup(index, {Found("C:\\CONFIG.SYS")}));
  Validate(groups);
  EXPECT_FALSE(std::filesystem::exists(Host(testing::kValidationLog)));
  EXPECT_EQ(Results(), "1,-1,0,0,FILES=30\r\n\r\n");
}

TEST_F(FileValidationTest, PhaseErrorEndsTheRun) {
  const int index = Configure("C:\\KOR\\DOS.KOR", "10|r|0|0|0|AUTOEXEC.BAT|\n" + std::string(kFilesRule));
  groups.push_back(MakeGroup(index, {Found("C:\\CONFIG.SYS")}));
  host().ExpectMessageBox(Answer::kOk, std::nullopt, "Phase error - ValidateFile");
  StartPass();
  EXPECT_THROW(ValidateEnvironmentFile(context(), groups[0]), RunCancelled);
  EXPECT_EQ(context().run.state, RunState::kCancelled);
  const std::vector<MessageBoxEvent> boxes = host().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].request.icon, MessageIcon::kStop);
  EXPECT_EQ(boxes[0].request.modality, MessageModality::kSystem);
  EXPECT_EQ(host().beeps(), std::vector<Beep>{Beep::kStop});
  DiscardLogs(context());
  EXPECT_EQ(context().results.validations.Close(), 0);
}

TEST_F(FileValidationTest, CancelIsSeenAtTheNextFileEntry) {
  const int index = Configure("C:\\KOR\\DOS.KOR", "10|r|0|0|0|CONFIG.SYS|\n" + std::string(kFilesRule) +
                                                      "10|r|0|0|0|AUTOEXEC.BAT|\n" + std::string(kFilesRule));
  groups.push_back(MakeGroup(index, {Found("C:\\CONFIG.SYS"), Missing("autoexec.bat")}));
  // The user presses Cancel while the first entry's findings are being written.
  host().SetPumpHook([&] {
    if (context().results.validations.length() > 0) context().run.state = RunState::kCancelled;
  });
  StartPass();
  EXPECT_THROW(ValidateEnvironmentFile(context(), groups[0]), RunCancelled);
  EXPECT_EQ(context().results.validations.Close(), 0);
  EXPECT_EQ(Results(), "1,-1,0,0,FILES=30\r\n\r\n");
  EXPECT_EQ(groups[0].entries[1].level, 0);
  DiscardLogs(context());
}

// The whole run: loading reads the group, the file search finds the files, the validation
// pass calls the test for each group; the logs and the result file as the run leaves them.
class ValidationChecks final : public TestChecks {
 public:
  void CheckVersionGroup(CheckerContext&, Group<VersionEntry>&) override {}
  void CheckMonitorGroup(CheckerContext&, Group<MonitorEntry>&) override {}
  void CheckValidationGroup(CheckerContext& context, Group<ValidationEntry>& group) override {
    ValidateEnvironmentFile(context, group);
  }
};

TEST_F(FileValidationTest, ProcessingRunValidatesEveryGroup) {
  Write("C:\\AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\DOS;C:\\WINDOWS\r\nLH /L:1,16 C:\\DOS\\MOUSE.COM\r\n");
  Write("C:\\VORN\\VORN.INI", "");
  context().settings.initialization_file = "C:\\VORN\\VORN.INI";
  context().settings.selected = {0, 0, 1};
  Configure("C:\\KOR\\DOS.KOR",
            "10|r|2|0|0|C:\\CONFIG.SYS|0|0|0|0|\n20\n"
            "30|r|2|1|80|FILES| |0|0|0|\n40|r|2|1|2|1|p|Handles|>|1|n|40|0|0|0|\n\n"
            "10|r|2|0|0|C:\\AUTOEXEC.BAT|0|0|0|0|\n20\n"
            "30|r|1|0|30|MOUSE.COM| |0|0|0|\n40|f|1|0|1|0|k|/Y|a|0|0|0|0|\n\n"
            "30|f|3|2|0|@ECHO ON| |0|0|0|\n\n"
            "10|r|3|0|0|C:\\MISSING.SYS|0|0|0|0|\n20\n30|r|2|0|0|X| |0|0|0|\n\n");
  context().run.state = RunState::kRunning;
  ValidationChecks checks;
  PerformRun(context(), checks);

  EXPECT_EQ(Log(), LogWith("\nThe following lines have been validated using C:\\KOR\\DOS.KOR:\n"
                           "\n\tc:\\config.sys\n"
                           "\nLine 00001:\t'FILES=30'\n"
                           "\tError 0001:\t'Handles' should be greater than '40'.\n"
                           "\n\tc:\\autoexec.bat\n"
                           "\nLine 00003:\t'LH /L:1,16 C:\\DOS\\MOUSE.COM'\n"
                           "\n\tCritical 0000:\tFile not found. 'c:\\missing.sys'"));
  const std::string results = Read(context().results.validation_path);
  EXPECT_EQ(results,
            "1,-1,0,0,FILES=30\r\n1,2,1,0,'Handles' should be greater than '40'.\r\n\r\n"
            "3,-1,0,0,LH /L:1,16 C:\\DOS\\MOUSE.COM\r\n\r\n"
            "-3,3,0,0,File not found.\r\n\r\n");
  EXPECT_EQ(context().run.outcomes[Index(TestKind::kValidations)], 3);
  ASSERT_EQ(context().lists.validations.size(), 1u);
  const std::vector<ValidationEntry>& entries = context().lists.validations.head().entries;
  EXPECT_EQ(entries[0].level, 2);
  EXPECT_EQ(entries[1].level, 0);
  EXPECT_EQ(entries[2].level, 3);
  EXPECT_EQ(entries[2].result_offset, static_cast<std::int32_t>(results.find("-3,")));
}

}  // namespace
}  // namespace vorn
