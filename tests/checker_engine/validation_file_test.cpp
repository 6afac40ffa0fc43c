/*
 * Applies the rules of environment files to configuration files and checks what is left behind:
 * the log text, the records in the result file, the level of each entry and the outcome of the
 * pass. Most tests build the groups by hand with Configure and MakeGroup and hand them to
 * Validate. The others go through PerformRun, which reads the groups and searches for the files
 * itself. Entries and file records are matched by position, so many cases upset that pairing and
 * check that later rules and other environment files are still handled.
 */
#include "checker/engine/logs/log_files.h"
#include "checker/engine/validation/file_validation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/engine/core/progress.h"
#include "checker/engine/environment/group_reader.h"
#include "checker/engine/run/processing_run.h"
#include "checker_engine/validation_fixture.h"
#include "support/case_name.h"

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
  // In a 10 record the numbers after the letter are the level and the message number: 3 and 4 give
  // "Critical 0004", 1 and 5 give "Warning 0005".
  const int index = Configure("C:\\KOR\\DOS.KOR",
                              "10|r|3|4|0|AUTOEXEC.BAT|0|0|0|0|\n" + std::string(kFilesRule) +
                                  "10|r|1|5|0|CONFIG.DIR|0|0|0|0|\n" + std::string(kFilesRule) +
                                  "10|r|2|0|0|CONFIG.SYS|0|0|0|0|\n" + std::string(kFilesRule));
  // The entries stand in the order of the 10 records, because the validation walks through both
  // together.
  groups.push_back(MakeGroup(index, {Missing("autoexec.bat"), Found("C:\\CONFIG.DIR"), Found("C:\\CONFIG.SYS")}));
  EXPECT_EQ(Validate(groups), std::vector<bool>{true});
  EXPECT_EQ(Log(), LogWith("\nThe following lines have been validated using C:\\KOR\\DOS.KOR:\n"
                           "\n\tCritical 0004:\tFile not found. 'autoexec.bat'"
                           "\n\tWarning 0005:\tOpen error on file 'C:\\CONFIG.DIR'"
                           "\n\tC:\\CONFIG.SYS\n"
                           "\nLine 00001:\t'FILES=30'\n"));
  // The first two files yield no "Required line not found.", so the line rules of a file that is
  // absent or cannot be opened are skipped, not failed.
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
  // "0,3,0,0,File not found." has 23 characters, and two line ends of two bytes each make 27. The
  // next block is 26 + 4 = 30 bytes long.
  EXPECT_EQ(entries[1].result_offset, 27);
  EXPECT_EQ(entries[2].result_offset, 27 + 30);
  // The outcome is the highest level of the pass, here from 3, 1 and 0.
  EXPECT_EQ(outcome(), 3);
}

TEST_F(FileValidationTest, EntriesBeyondTheFileRecordsAreErrors) {
  const int index = Configure("C:\\KOR\\DOS.KOR", "10|r|0|0|0|CONFIG.SYS|0|0|0|0|\n" + std::string(kFilesRule));
  groups.push_back(MakeGroup(index, {Found("C:\\CONFIG.SYS"), Found("C:\\AUTOEXEC.BAT")}));
  Validate(groups);
  EXPECT_EQ(groups[0].entries[0].level, 0);
  // There is a single file record, so the second entry has no rules to be checked by and is graded
  // as an error instead of being passed over.
  EXPECT_EQ(groups[0].entries[1].level, 2);
  // Each entry closes its block with a blank line. The second has no records, so its block is that
  // blank line alone.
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
  // Reading the group does not look for the file. These two lines do by hand what the file search
  // does in a full run.
  group->entries[0].status = entry_status::kFound;
  group->entries[0].path = "C:\\CONFIG.SYS";
  groups.push_back(std::move(*group));
  Validate(groups);
  EXPECT_EQ(Results(), "1,-1,0,0,FILES=30\r\n\r\n");
  // The nameless record carries a required rule of level 3 for X, which CONFIG.SYS does not have.
  // Level 0 shows that this rule was not applied to the entry.
  EXPECT_EQ(groups[0].entries[0].level, 0);
}

TEST_F(FileValidationTest, DuplicateEntryRaisesItsPrimary) {
  const int first = Configure("C:\\KOR\\A.KOR", "10|r|0|0|0|CONFIG.SYS|\n" + std::string(kFilesRule));
  const int second = Configure("C:\\KOR\\B.KOR", "10|r|0|0|0|CONFIG.SYS|\n20\n30|r|1|0|80|LASTDRIVE| |0|0|0|\n\n");
  groups.push_back(MakeGroup(first, {Found("C:\\CONFIG.SYS")}));
  groups.push_back(MakeGroup(second, {Found("C:\\CONFIG.SYS")}));
  // Set after both groups are in the vector, so that growing it cannot leave the pointer behind.
  groups[1].entries[0].primary = &groups[0].entries[0];
  Validate(groups);
  // Its own rule was met and gave 0. The missing LASTDRIVE of the second file raises it to 1
  // through primary.
  EXPECT_EQ(groups[0].entries[0].level, 1);
  EXPECT_EQ(groups[1].entries[0].level, 1);
  EXPECT_EQ(groups[1].entries[0].environment_index, 1);
  // A rule whose line is not found has no line number, so its records carry a negative id. The
  // counter goes down by one with each line rule: FILES used -1 although its line was found, and
  // LASTDRIVE gets -2. The fourth field is the index of the environment file.
  EXPECT_EQ(Results(), "1,-1,0,0,FILES=30\r\n\r\n-2,-1,0,1,LASTDRIVE\r\n-2,1,0,1,Required line not found.\r\n\r\n");
  // The record id counter runs on across the environment files of the pass.
  EXPECT_EQ(context().run.validation_record_id, -2);
}

TEST_F(FileValidationTest, EnvironmentFileWithoutRulesIsPassedOverSilently) {
  // Configure registers the file, and the Write that follows replaces its text with one that has
  // no rules block.
  const int no_block = Configure("C:\\KOR\\A.KOR", "");
  Write("C:\\KOR\\A.KOR", "[GENERAL]\nKOR_FORMAT=3.00\n[VALIDATE1]\nENABLED=1\n");
  const int no_file_record = Configure("C:\\KOR\\B.KOR", "20\n30|r|2|0|0|X| |0|0|0|\n");
  const int missing = Configure("C:\\KOR\\C.KOR", "");
  Write("C:\\KOR\\C.KOR", "");
  // The file was configured and is then removed, so opening it fails during the validation.
  std::filesystem::remove(Host("C:\\KOR\\C.KOR"));
  for (int index : {no_block, no_file_record, missing}) {
    groups.push_back(MakeGroup(index, {Found("C:\\CONFIG.SYS")}));
  }
  // Validate gives one value for each group, false where the environment file had nothing to
  // apply.
  EXPECT_EQ(Validate(groups), (std::vector<bool>{false, false, false}));
  // Not even the line naming the environment file is written; it appears only once there are rules
  // to apply.
  EXPECT_EQ(Log(), LogWith(""));
  EXPECT_EQ(Results(), "");
  EXPECT_EQ(outcome(), 0);
}

TEST_F(FileValidationTest, ResultsAreWrittenWhileTheLogIsDisabled) {
  context().settings.logs[Index(TestKind::kValidations)].enabled = 0;
  const int index = Configure("C:\\KOR\\DOS.KOR", "10|r|0|0|0|CONFIG.SYS|\n" + std::string(kFilesRule));
  groups.push_back(MakeGroup(index, {Found("C:\\CONFIG.SYS")}));
  Validate(groups);
  // With the log disabled the file is not created at all, while the result records are still
  // written in full.
  EXPECT_FALSE(std::filesystem::exists(Host(testing::kValidationLog)));
  EXPECT_EQ(Results(), "1,-1,0,0,FILES=30\r\n\r\n");
}

TEST_F(FileValidationTest, RulesOutOfStepWithTheirGroupAbandonOnlyTheirEnvironmentFile) {
  // The group was read before the environment file changed: its second file record (line 10
  // of the file) names another file than the entry.
  const int changed = Configure("C:\\KOR\\DOS.KOR", "10|r|0|0|0|CONFIG.SYS|\n" + std::string(kFilesRule) +
                                                        "10|r|0|0|0|AUTOEXEC.BAT|\n" + std::string(kFilesRule));
  const int other = Configure("C:\\KOR\\B.KOR", "10|r|0|0|0|CONFIG.SYS|\n" + std::string(kFilesRule));
  groups.push_back(MakeGroup(changed, {Found("C:\\CONFIG.SYS"), Found("C:\\WIN.INI"), Found("C:\\CONFIG.SYS")}));
  groups.push_back(MakeGroup(other, {Found("C:\\CONFIG.SYS")}));
  // The box has to be expected before Validate runs, since it comes up in the middle of the pass.
  host().ExpectMessageBox(Answer::kOk, std::nullopt,
                          "Phase error - ValidateFile\n\nThe validation rules of C:\\KOR\\DOS.KOR have "
                          "changed since this run loaded them: the file record in line 10 names another "
                          "file.  The validation of this environment file has been abandoned; the other "
                          "environment files are validated.");
  // The abandoned file also gives true: it had rules, and part of them was applied.
  EXPECT_EQ(Validate(groups), (std::vector<bool>{true, true}));
  const std::vector<MessageBoxEvent> boxes = host().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].request.icon, MessageIcon::kStop);
  EXPECT_EQ(host().beeps(), std::vector<Beep>{Beep::kStop});
  // The mismatch is reported but does not end the run.
  EXPECT_EQ(context().run.state, RunState::kRunning);
  EXPECT_EQ(groups[0].entries[0].level, 0);
  // The first entry keeps the result it already had. The one that did not match and the one after
  // it become errors, since neither was checked.
  EXPECT_EQ(groups[0].entries[1].level, 2);
  EXPECT_EQ(groups[0].entries[2].level, 2);
  // The two bare line ends after the first block belong to the two unchecked entries. The last
  // record has environment index 1 and comes from the second file.
  EXPECT_EQ(Results(), "1,-1,0,0,FILES=30\r\n\r\n\r\n\r\n1,-1,0,1,FILES=30\r\n\r\n");
  EXPECT_EQ(outcome(), 2);
}

TEST_F(FileValidationTest, CancelIsSeenAtTheNextFileEntry) {
  const int index = Configure("C:\\KOR\\DOS.KOR", "10|r|0|0|0|CONFIG.SYS|\n" + std::string(kFilesRule) +
                                                      "10|r|0|0|0|AUTOEXEC.BAT|\n" + std::string(kFilesRule));
  groups.push_back(MakeGroup(index, {Found("C:\\CONFIG.SYS"), Missing("autoexec.bat")}));
  // The user presses Cancel while the first entry's findings are being written.
  host().SetPumpHook([&] {
    if (context().results.validations.length() > 0) context().run.state = RunState::kCancelled;
  });
  // The pass is started by hand and the group validated directly, so that the exception reaches
  // the test. The test must then close the results and drop the logs itself.
  StartPass();
  EXPECT_THROW(ValidateEnvironmentFile(context(), groups[0]), RunCancelled);
  // Closed before reading, so that everything written is in the file; 0 means that closing
  // succeeded.
  EXPECT_EQ(context().results.validations.Close(), 0);
  EXPECT_EQ(Results(), "1,-1,0,0,FILES=30\r\n\r\n");
  EXPECT_EQ(groups[0].entries[1].level, 0);
  DiscardLogs(context());
}

// A file rule by its requirement letter, followed by a Required rule for CONFIG.SYS that
// must still be validated in step.
struct FileRequirementCase {
  // With 'r' an absent file is a finding, with 'f' a present one is, and with 'o' neither is.
  char requirement;
  bool present;
  std::string log;      // what the first entry writes to the log
  // Without the blank line that ends the block; the test adds it, so an entry with no findings is
  // an empty string here.
  std::string results;  // the first entry's records
  std::int16_t level;
};

class FileRequirementTest : public FileValidationTest,
                            public ::testing::WithParamInterface<FileRequirementCase> {};

TEST_P(FileRequirementTest, GradesTheFileByItsRequirement) {
  const FileRequirementCase& c = GetParam();
  // Written for the absent cases too: whether the file counts as found is decided by the entry's
  // status, not by the disk.
  Write("C:\\COUNTRY.SYS", "FILES=10\r\n");
  const int index = Configure("C:\\KOR\\DOS.KOR",
                              std::string("10|") + c.requirement + "|2|7|0|COUNTRY.SYS|\n" +
                                  std::string(kFilesRule) + "10|r|0|0|0|CONFIG.SYS|\n" +
                                  std::string(kFilesRule));
  groups.push_back(MakeGroup(index, {c.present ? Found("C:\\COUNTRY.SYS") : Missing("country.sys"),
                                     Found("C:\\CONFIG.SYS")}));
  Validate(groups);
  // The CONFIG.SYS part is the same in every case. If the rules of a skipped file were not passed
  // over as well, the second entry would meet the wrong record.
  EXPECT_EQ(Log(), LogWith("\nThe following lines have been validated using C:\\KOR\\DOS.KOR:\n" + c.log +
                           "\n\tC:\\CONFIG.SYS\n\nLine 00001:\t'FILES=30'\n"));
  EXPECT_EQ(Results(), c.results + "\r\n1,-1,0,0,FILES=30\r\n\r\n");
  EXPECT_EQ(groups[0].entries[0].level, c.level);
  // The second entry always ends at 0, so the outcome is the level of the first.
  EXPECT_EQ(outcome(), c.level);
}

INSTANTIATE_TEST_SUITE_P(
    Requirements, FileRequirementTest,
    ::testing::Values(
        FileRequirementCase{'r', false, "\n\tError 0007:\tFile not found. 'country.sys'",
                            "0,2,0,0,File not found.\r\n", 2},
        FileRequirementCase{'o', false, "", "", 0},
        FileRequirementCase{'f', false, "", "", 0},
        FileRequirementCase{'r', true, "\n\tC:\\COUNTRY.SYS\n\nLine 00001:\t'FILES=10'\n",
                            "1,-1,0,0,FILES=10\r\n", 0},
        FileRequirementCase{'o', true, "\n\tC:\\COUNTRY.SYS\n\nLine 00001:\t'FILES=10'\n",
                            "1,-1,0,0,FILES=10\r\n", 0},
        FileRequirementCase{'f', true, "\n\tError 0007:\tFile not allowed. 'C:\\COUNTRY.SYS'",
                            "0,2,0,0,File not allowed.\r\n", 2}),
    [](const ::testing::TestParamInfo<FileRequirementCase>& info) {
      // Each letter occurs twice, so the name needs the presence as well to be unique.
      return test::CaseName(info, info.param.requirement, info.param.present ? "present" : "absent");
    });

// The whole run: loading reads the group, the file search finds the files, the validation
// pass calls the test for each group; the logs and the result file as the run leaves them.
class ValidationChecks final : public TestChecks {
 public:
  // Empty because the runs below select validations alone; the interface still requires these two.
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
  // The third slot is the validations, so the other two tests stay out of the run.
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
  // FILES, MOUSE.COM and @ECHO ON have taken the ids -1, -2 and -3. The missing file is not a line
  // rule, so its record uses the counter as it stands, at -3.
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
  // The missing file's block begins with its one record, so the position of "-3," in the text is
  // the offset the entry must hold.
  EXPECT_EQ(entries[2].result_offset, static_cast<std::int32_t>(results.find("-3,")));
}


// Environment files that are a little wrong, each checked beside a correct one in one run:
// the group and the rules agree on every line, so no phase error arises, no rule after the
// odd line is lost, and the other file is validated too.
struct OddRulesCase {
  const char* name;
  std::string block;  // the [VALIDATE1] section after its ENABLED line
};

class OddRulesTest : public FileValidationTest, public ::testing::WithParamInterface<OddRulesCase> {};

TEST_P(OddRulesTest, EveryFileIsValidatedAndNoRuleIsLost) {
  Write("C:\\VORN\\VORN.INI", "");
  context().settings.initialization_file = "C:\\VORN\\VORN.INI";
  context().settings.selected = {0, 0, 1};
  // Configured before the good file, so it gets the first index and is validated first. The Write
  // below then replaces its whole text, since the odd lines need control over the block markers
  // too.
  const int odd = Configure("C:\\KOR\\ODD.KOR", "");
  Write("C:\\KOR\\ODD.KOR", "[GENERAL]\nKOR_FORMAT=3.00\n[VALIDATE1]\nENABLED=1\n" + GetParam().block +
                                   "\n[MESSAGES]\n1,Check the driver.\n");
  Configure("C:\\KOR\\GOOD.KOR", "10|r|2|0|0|C:\\CONFIG.SYS|\n20\n30|r|1|0|80|BUFFERS| |0|0|0|\n\n");
  context().run.state = RunState::kRunning;
  ValidationChecks checks;
  PerformRun(context(), checks);

  const std::string results = Read(context().results.validation_path);
  // The odd file's last rule, after the odd line, and the good file's rule.
  EXPECT_NE(results.find(",-1,0,0,LASTDRIVE\r\n"), std::string::npos) << results;
  // The search begins at the comma because the id in front differs: after the stray line LASTDRIVE
  // is the first line rule, while elsewhere others come before it.
  EXPECT_NE(results.find(",3,0,0,Required line not found.\r\n"), std::string::npos) << results;
  EXPECT_NE(results.find("2,-1,0,1,BUFFERS=20\r\n"), std::string::npos) << results;
  ASSERT_EQ(context().lists.validations.size(), 2u);
  const Group<ValidationEntry>& group = context().lists.validations.head();
  EXPECT_EQ(group.environment_index, odd);
  // The AUTOEXEC.BAT records in the odd blocks are traps. Had one been taken for a file record,
  // there would be a second entry.
  ASSERT_EQ(group.entries.size(), 1u);
  EXPECT_EQ(group.entries[0].path, "c:\\config.sys");
  // CONFIG.SYS has no LASTDRIVE, so the last rule of the odd file, with level 3, decides both this
  // entry and the outcome.
  EXPECT_EQ(group.entries[0].level, 3);
  EXPECT_EQ(context().run.outcomes[Index(TestKind::kValidations)], 3);
}

constexpr std::string_view kConfigRules =
    "10|r|2|0|0|C:\\CONFIG.SYS|\n20\n30|r|1|0|80|FILES| |0|0|0|\n\n";
// It has no 20 record and so belongs to the section opened before it. Placed after the odd line,
// it shows whether reading went on in step.
constexpr std::string_view kLastDriveRule = "30|r|3|0|80|LASTDRIVE| |0|0|0|\n\n";

// In the long line, "30|o|1|0|0|" has 11 characters and the 116 X bring it to 127. A reader taking
// 127 characters at a time would find the next piece starting with "10|" and see a file record.
// The VA_BEGINX case catches a marker matched by its beginning only, and the last case a VA_END
// that is missed because of the text after it.
INSTANTIATE_TEST_SUITE_P(
    OddLines, OddRulesTest,
    ::testing::Values(
        OddRulesCase{"record line beginning with a blank",
                     "VA_BEGIN\n 10|r|2|0|0|C:\\AUTOEXEC.BAT|\n" + std::string(kConfigRules) +
                         std::string(kLastDriveRule) + "VA_END\n"},
        OddRulesCase{"VA_BEGINX block before VA_BEGIN",
                     "VA_BEGINX\n10|r|2|0|0|C:\\AUTOEXEC.BAT|\n20\nVA_ENDX\nVA_BEGIN\n" +
                         std::string(kConfigRules) + std::string(kLastDriveRule) + "VA_END\n"},
        OddRulesCase{"stray line after the section record",
                     "VA_BEGIN\n10|r|2|0|0|C:\\CONFIG.SYS|\n20\ngarbage\n" + std::string(kLastDriveRule) +
                         "VA_END\n"},
        OddRulesCase{"record of an unknown kind",
                     "VA_BEGIN\n" + std::string(kConfigRules) + "5|r|2|\n" + std::string(kLastDriveRule) +
                         "VA_END\n"},
        OddRulesCase{"long line whose tail reads as a file record",
                     "VA_BEGIN\n" + std::string(kConfigRules) + "30|o|1|0|0|" + std::string(116, 'X') +
                         "10|r|2|0|0|C:\\AUTOEXEC.BAT|\n" + std::string(kLastDriveRule) + "VA_END\n"},
        OddRulesCase{"text after VA_END on its line",
                     "VA_BEGIN\n" + std::string(kConfigRules) + std::string(kLastDriveRule) +
                         "VA_END ; end\n10|r|2|0|0|C:\\AUTOEXEC.BAT|\nVA_END\n"}),
    [](const ::testing::TestParamInfo<OddRulesCase>& info) {
      return test::CaseName(info, info.param.name);
    });

}  // namespace
}  // namespace vorn
