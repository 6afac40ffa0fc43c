// vorncheck as a program: its command line, start-up, one run of each test on a fixture
// machine with the logs and the result report it leaves, the output line and exit status.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "checker/engine/run/single_instance.h"
#include "e2e/vorncheck_fixture.h"
#include "platform/machine.h"
#include "support/case_name.h"

namespace vorn::testing {
namespace {

using VorncheckTest = VorncheckFixture;

// Each test alters the fixture machine's files, starts vorncheck as a child process and compares
// its exit status, both outputs and the logs, settings and archived copies it leaves. The statuses
// seen are 0 for success, 1 for a warning, 3 for critical, 4 when no test ran, 5 when a run could
// not start, finish or write its output, and 64 for bad usage. The expected reports below are
// shared by several tests. Replaced derives variants of the fixture settings and needs the text it
// replaces to be present, since std::string::replace throws when find returns npos.
std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
  std::string replaced(text);
  replaced.replace(replaced.find(from), from.size(), to);
  return replaced;
}

// What the 99 byte HIMEM.SYS gives against a rule that expects 100. The date matches its rule, so
// the size is the one finding and the file is listed as Warning.
constexpr std::string_view kVersionsReport =
    "Versions\n"
    "Files checked:\n"
    " Warning\tc:\\dos\\himem.sys\n"
    "\n"
    "c:\\dos\\himem.sys\n"
    " \n"
    "Size: 99\n"
    " \tWarning:\tExpected: 100, Actual size is different.\n"
    "\t\tTEST\n"
    "Datestamp: 09-30-93 06:20\n";

// A monitored file without an archived copy counts as OK, so a first run of this test alone ends
// with status 0. Later runs, once the copy exists, print something else.
constexpr std::string_view kFirstChangesReport =
    "Changes\n"
    "Files checked:\n"
    "OK:\tc:\\config.sys\n"
    "\n"
    "c:\\config.sys\n"
    "\n"
    "There is no prior record of this file.\n"
    "\t\tThis file was monitored as the result of the following KOR files: TEST.KOR;\n";

constexpr std::string_view kValidationsReport =
    "Validations\n"
    "Files checked:\n"
    " Critical\tc:\\config.sys\n"
    "\n"
    "c:\\config.sys\n"
    " \n"
    "Line ?????:\tLASTDRIVE\n"
    " \tCritical:\tRequired line not found.\n"
    "\t\tTEST: No further information available.\n"
    "Line 00002:\tFILES=30\n"
    " \tWarning:\t'files' not in range '40'..'99'.\n"
    "\t\tTEST: Set FILES=40 or more.\n";

TEST_F(VorncheckTest, RefusesBadUsageWithStatus64) {
  // Unknown options and stray words, missing, empty or unknown values, a trailing comma, two ways
  // of selecting at once, a repeated option, and a value given to a flag. Vorncheck puts a valid
  // --machine before each of them, so the usage error cannot come from a missing machine.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},          {"extra"},
      {"--tests"},          {"--tests", "bogus"},
      {"--tests", ""},      {"--tests", "versions,"},
      {"--tests=versions", "--scheduled"},
      {"--tests", "versions", "--tests", "changes"},
      {"--quiet=1"},        {"--machine="},
  };
  for (const std::vector<std::string>& args : cases) {
    const ProgramRun run = Vorncheck(args);
    EXPECT_EQ(run.status, 64) << args[0];
    EXPECT_NE(run.err.find("usage: vorncheck"), std::string::npos) << args[0];
    EXPECT_EQ(run.out, "") << args[0];
  }
  // Spawned directly because Vorncheck would supply the file name that has to be missing here.
  EXPECT_EQ(Spawn({VORNCHECK_PATH, "--machine"}).status, 64);
  // Nothing was run: no log, no history.
  EXPECT_FALSE(Exists("C:\\LOGS\\VERSIONS.LOG"));
  EXPECT_EQ(Read("C:\\VORN\\VORN.INI").find("last_run"), std::string::npos);
}

TEST_F(VorncheckTest, HelpAndVersionGoToStandardOutput) {
  // No machine is named, so help and version have to be answered before a machine description is
  // needed.
  const ProgramRun help = Spawn({VORNCHECK_PATH, "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("usage: vorncheck [--machine FILE]"));
  const ProgramRun version = Spawn({VORNCHECK_PATH, "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "vorncheck 2.0.6\n");
}

TEST_F(VorncheckTest, RunsAllThreeTestsAndReportsWhatTheViewsShow) {
  const ProgramRun run = Vorncheck({"--report", "--quiet"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "");
  // Reports are separated by an empty line, but the outcome follows the last one directly. The
  // three views end as Warning, OK and Critical, and the worst of them gives both the last line
  // and status 3.
  EXPECT_EQ(run.out, std::string(kVersionsReport) + "\n" + std::string(kFirstChangesReport) + "\n" +
                         std::string(kValidationsReport) + "Critical\n");

  // Log replaces the time line of each entry with a fixed mark, which makes the rest comparable
  // byte for byte.
  EXPECT_EQ(Log("C:\\LOGS\\VERSIONS.LOG"),
            std::string(kEntryHeader) +
                "\r\n\tc:\\dos\\himem.sys\r\n"
                "\t\tSize: 99\r\n"
                "Warning: Expected: 100, Actual size is different.\r\n"
                "\t\tDatestamp: 09-30-93 06:20\r\n" +
                std::string(kEntryEnd));
  EXPECT_EQ(Log("C:\\LOGS\\CHANGES.LOG"),
            std::string(kEntryHeader) +
                "\r\nThe following changes have been found using C:\\VORN\\TEST.KOR:\r\n"
                "\r\n\tc:\\config.sys\r\n"
                "\t\tThere is no prior record of this file.\r\n" +
                std::string(kEntryEnd));
  // The log keeps the file's line order and puts the missing line last, unlike the view in
  // kValidationsReport.
  EXPECT_EQ(Log("C:\\LOGS\\VALID.LOG"),
            std::string(kEntryHeader) +
                "\r\nThe following lines have been validated using C:\\VORN\\TEST.KOR:\r\n"
                "\r\n\tc:\\config.sys\r\n"
                "\r\nLine 00002:\t'FILES=30'\r\n"
                "\tWarning 0001:\t'files' not in range '40'..'99'.\r\n"
                "\r\nLine ?????: \t'LASTDRIVE'\r\n"
                "\tCritical 0000:\tRequired line not found.\r\n" +
                std::string(kEntryEnd));

  // The first sight of CONFIG.SYS archived it; the result files went at exit.
  EXPECT_EQ(Names("C:\\VORN\\WORK"), std::vector<std::string>{"config.sys"});
  // The archived copy has to match byte for byte, since the next run compares against it.
  EXPECT_EQ(Read("C:\\VORN\\WORK\\config.sys"), Read("C:\\CONFIG.SYS"));
  EXPECT_NE(Read("C:\\VORN\\VORN.INI").find("[history]\nlast_run="), std::string::npos);
}

TEST_F(VorncheckTest, SecondRunReportsTheChangesSinceTheFirst) {
  // This run finds no prior record, which is a success, and archives the two-line CONFIG.SYS that
  // the next run compares with.
  ASSERT_EQ(Vorncheck({"--tests", "changes", "--quiet"}).status, 0);
  Write("C:\\CONFIG.SYS", "DEVICE=C:\\DOS\\HIMEM.SYS\r\nFILES=40\r\nLASTDRIVE=Z\r\n");

  const ProgramRun second = Vorncheck({"--tests", "changes", "--report", "--quiet"});
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.out,
            "Changes\n"
            "Files checked:\n"
            " Warning:\tc:\\config.sys\n"
            "\n"
            "c:\\config.sys\n"
            "\n"
            "Del line 2:\t\"FILES=30\"\n"
            "New line 2:\t\"FILES=40\"\n"
            "New line 3:\t\"LASTDRIVE=Z\"\n"
            "\t\tThis file was monitored as the result of the following KOR files: TEST.KOR;\n"
            "Warning\n");
  const std::string second_entry =
      std::string(kEntryHeader) +
      "\r\nThe following changes have been found using C:\\VORN\\TEST.KOR:\r\n"
      "\r\n\tc:\\config.sys\r\n"
      "\t\tDel line 2:\t\"FILES=30\"\r\n"
      "\t\tNew line 2:\t\"FILES=40\"\r\n"
      "\t\tNew line 3:\t\"LASTDRIVE=Z\"\r\n" +
      std::string(kEntryEnd);
  const std::string first_entry =
      std::string(kEntryHeader) +
      "\r\nThe following changes have been found using C:\\VORN\\TEST.KOR:\r\n"
      "\r\n\tc:\\config.sys\r\n"
      "\t\tThere is no prior record of this file.\r\n" +
      std::string(kEntryEnd);
  // New entries go in at the top of the log, so the second run's comes first.
  EXPECT_EQ(Log("C:\\LOGS\\CHANGES.LOG"), second_entry + first_entry);

  // archive=on_request: the changes stay unarchived and are found again.
  EXPECT_EQ(Vorncheck({"--tests", "changes", "--quiet"}).status, 1);
  // Tests that were not selected do not even create their logs.
  EXPECT_FALSE(Exists("C:\\LOGS\\VERSIONS.LOG"));
  EXPECT_FALSE(Exists("C:\\LOGS\\VALID.LOG"));
}

TEST_F(VorncheckTest, ArchiveRenewsTheCopiesAfterTheOutcomeIsTaken) {
  ASSERT_EQ(Vorncheck({"--tests", "changes", "--quiet"}).status, 0);
  Write("C:\\CONFIG.SYS", "FILES=40\r\n");

  const ProgramRun archiving = Vorncheck({"--tests", "changes", "--archive", "--quiet"});
  // The edit still counts as a Warning although this same run renews the copy: the outcome is
  // settled before archiving. Archiving first would compare the file with itself and hide the
  // change.
  EXPECT_EQ(archiving.status, 1);
  EXPECT_EQ(archiving.out, "Warning\n");
  EXPECT_EQ(archiving.err, "");  // no question
  EXPECT_EQ(Read("C:\\VORN\\WORK\\config.sys"), "FILES=40\r\n");
  // The archived files get a log entry of their own, which stands at the top as the newest.
  EXPECT_TRUE(Log("C:\\LOGS\\CHANGES.LOG")
                  .starts_with(std::string(kEntryHeader) +
                               "\r\nThe following files have been archived:\r\n"
                               "\tc:\\config.sys\r\n" +
                               std::string(kEntryEnd)));
  EXPECT_NE(Read("C:\\VORN\\VORN.INI").find("last_archive="), std::string::npos);

  // Nothing was edited since the archiving run, so status 0 shows that the renewed copy is the one
  // compared with.
  const ProgramRun after = Vorncheck({"--tests", "changes", "--report", "--quiet"});
  EXPECT_EQ(after.status, 0);
  EXPECT_NE(after.out.find("File has not changed since it was last archived.\n"), std::string::npos);
}

TEST_F(VorncheckTest, ArchiveSettingAlwaysArchivesAtExit) {
  Write("C:\\VORN\\VORN.CFG", Replaced(kFixtureConfiguration, "on_request", "always"));
  ASSERT_EQ(Vorncheck({"--tests", "changes", "--quiet"}).status, 0);
  Write("C:\\CONFIG.SYS", "FILES=40\r\n");

  // Without --archive on the command line the setting alone renews the copy, and the change is
  // still reported once. The run after it finds nothing.
  EXPECT_EQ(Vorncheck({"--tests", "changes", "--quiet"}).status, 1);
  EXPECT_EQ(Read("C:\\VORN\\WORK\\config.sys"), "FILES=40\r\n");
  EXPECT_EQ(Vorncheck({"--tests", "changes", "--quiet"}).status, 0);
}

TEST_F(VorncheckTest, TestsOptionSelectsAndAvailabilityMasks) {
  const ProgramRun versions = Vorncheck({"--tests", "versions", "--report", "--quiet"});
  EXPECT_EQ(versions.status, 1);
  EXPECT_EQ(versions.out, std::string(kVersionsReport) + "Warning\n");
  EXPECT_TRUE(Exists("C:\\LOGS\\VERSIONS.LOG"));
  EXPECT_FALSE(Exists("C:\\LOGS\\CHANGES.LOG"));
  EXPECT_FALSE(Exists("C:\\LOGS\\VALID.LOG"));

  // A test that no environment file enables is not run, whatever the command line asks.
  Write("C:\\VORN\\TEST.KOR",
        Replaced(kFixtureRules, "[VALIDATE1]\nENABLED=1", "[VALIDATE1]\nENABLED=0"));
  // The one test asked for is masked out, which leaves nothing to run. That has its own status, 4,
  // so that a script does not take it for a success.
  const ProgramRun masked = Vorncheck({"--tests", "validations", "--report", "--quiet"});
  EXPECT_EQ(masked.status, 4);
  EXPECT_EQ(masked.out, "No test was run\n");
  EXPECT_FALSE(Exists("C:\\LOGS\\VALID.LOG"));

  // A masked test is dropped from the selection without stopping the others: versions runs and
  // gives its Warning.
  const ProgramRun both = Vorncheck({"--tests", "validations,versions", "--quiet"});
  EXPECT_EQ(both.status, 1);
  EXPECT_FALSE(Exists("C:\\LOGS\\VALID.LOG"));
}

TEST_F(VorncheckTest, StoredSelectionIsUsedWithoutTestsOption) {
  Write("C:\\VORN\\VORN.INI",
        "[general]\nuser_name=Ada\nmachine_name=PC7\nwork_directory=C:\\VORN\\WORK\n"
        "versions=0\nchanges=1\nvalidations=0\n");
  // The stored settings choose changes alone. Had the other two run as well, the status would be 3
  // and not 0.
  const ProgramRun run = Vorncheck({"--quiet"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Success\n");
  EXPECT_TRUE(Exists("C:\\LOGS\\CHANGES.LOG"));
  EXPECT_FALSE(Exists("C:\\LOGS\\VERSIONS.LOG"));
  // The selection is not written back.
  EXPECT_NE(Read("C:\\VORN\\VORN.INI").find("versions=0"), std::string::npos);
}

TEST_F(VorncheckTest, ScheduledRunFollowsTheSchedulesAndStampsTheHistory) {
  Write("C:\\VORN\\VORN.CFG",
        std::string(kFixtureConfiguration) +
            "[automatic_processing]\nversions=always\nchanges=never\nvalidations=daily\n");
  const ProgramRun run = Vorncheck({"--scheduled", "--quiet"});
  // Critical comes from the daily validation, which is due because the history holds no earlier
  // one. Changes is set to never and leaves neither a log nor a stamp.
  EXPECT_EQ(run.status, 3);
  EXPECT_FALSE(Exists("C:\\LOGS\\CHANGES.LOG"));
  const std::string ini = Read("C:\\VORN\\VORN.INI");
  EXPECT_NE(ini.find("last_file="), std::string::npos);
  EXPECT_NE(ini.find("last_validate="), std::string::npos);
  EXPECT_EQ(ini.find("last_change"), std::string::npos);

  // The same day the daily validation is not due; the versions run always.
  const ProgramRun again = Vorncheck({"--scheduled", "--report", "--quiet"});
  // Status 1 instead of 3 shows that the validation was skipped; the stamp written by the first
  // run is what makes it not due.
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.out, std::string(kVersionsReport) + "Warning\n");
}

TEST_F(VorncheckTest, StartupFailuresEndWithStatus5) {
  Remove("C:\\VORN\\VORN.INI");
  const ProgramRun no_ini = Vorncheck({});
  EXPECT_EQ(no_ini.status, 5);
  EXPECT_EQ(no_ini.out, "");
  EXPECT_EQ(no_ini.err, "Unable to run VORN PRO: VORN.INI file not found. [OK]\n");

  // VORN.INI is back, so the missing VORN.CFG is now the one reason to stop.
  Write("C:\\VORN\\VORN.INI", "[general]\nwork_directory=C:\\VORN\\WORK\n");
  Remove("C:\\VORN\\VORN.CFG");
  const ProgramRun no_cfg = Vorncheck({});
  EXPECT_EQ(no_cfg.status, 5);
  EXPECT_EQ(no_cfg.err, "Unable to run VORN PRO: VORN.CFG file not found. [OK]\n");

  // The message has to name the file that could not be loaded, as the user may have mistyped its
  // path.
  const ProgramRun no_machine = Spawn({VORNCHECK_PATH, "--machine", (scratch_ / "none.ini").string()});
  EXPECT_EQ(no_machine.status, 5);
  EXPECT_NE(no_machine.err.find("none.ini"), std::string::npos);
}

TEST_F(VorncheckTest, QuestionsTakeTheAnswerThatChangesNothingUnlessYes) {
  Remove("C:\\VORN\\WORK");
  const ProgramRun refused = Vorncheck({"--quiet"});
  EXPECT_EQ(refused.status, 5);
  EXPECT_EQ(refused.out, "");
  // A console cannot wait for a click, so the question goes to standard error with the answer it
  // was given in brackets. Cancel creates nothing and ends the start-up.
  EXPECT_EQ(refused.err,
            "VORN PRO - Invalid Work Directory: VORN PRO was unable to locate the work directory "
            "C:\\VORN\\WORK.  Do you wish to create it?  Select yes to create it.  Select No to "
            "configure a different directory.  Select Cancel to return to the VORN PRO main "
            "screen. [Cancel]\n");
  EXPECT_FALSE(Exists("C:\\VORN\\WORK"));
  EXPECT_FALSE(Exists("C:\\LOGS\\VERSIONS.LOG"));

  const ProgramRun accepted = Vorncheck({"--quiet", "--yes"});
  EXPECT_EQ(accepted.status, 3);
  EXPECT_NE(accepted.err.find("Select Cancel to return to the VORN PRO main screen. [Yes]\n"),
            std::string::npos);
  // The copy of CONFIG.SYS shows that the directory was created and that the run went on to use
  // it.
  EXPECT_TRUE(Exists("C:\\VORN\\WORK\\config.sys"));
}

// A work directory that cannot be created: --yes would answer the question Yes for ever.
struct EndlessQuestionCase {
  // Becomes part of the test's name through CaseName.
  const char* name;
  // Starts the program with SIGINT already pending, which has to win over --yes.
  bool interrupted;
  std::string err;  // after the question
};

class EndlessQuestionTest : public VorncheckTest, public ::testing::WithParamInterface<EndlessQuestionCase> {};

TEST_P(EndlessQuestionTest, EndsTheStartUpWithinASecond) {
  // CONFIG.SYS is a file, so no directory can be made below it and the same question would come
  // back after each Yes.
  Write("C:\\VORN\\VORN.INI", "[general]\nuser_name=Ada\nmachine_name=PC7\nwork_directory=C:\\CONFIG.SYS\\WORK\n");
  // A program still running after the second is killed and gives status -1, so an endless loop
  // fails the test instead of hanging it.
  const ProgramRun run = Vorncheck({"--quiet", "--yes"}, {.interrupted = GetParam().interrupted, .seconds_allowed = 1});
  EXPECT_EQ(run.status, 5);
  EXPECT_EQ(run.out, "");
  // Cut to 4000 characters so that a question repeated without end does not flood the failure
  // message. The expected text is shorter, so nothing that matters is lost.
  EXPECT_EQ(run.err.substr(0, std::min<std::size_t>(run.err.size(), 4000)),
            "VORN PRO - Invalid Work Directory: VORN PRO was unable to locate the work directory "
            "C:\\CONFIG.SYS\\WORK.  Do you wish to create it?  Select yes to create it.  Select No to "
            "configure a different directory.  Select Cancel to return to the VORN PRO main "
            "screen. " + GetParam().err);
  EXPECT_FALSE(Exists("C:\\LOGS\\VERSIONS.LOG"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EndlessQuestionTest,
    ::testing::Values(
        EndlessQuestionCase{"asked again after Yes", false,
                            "[Yes]\nvorncheck: the same question came again after it was answered [Yes]; a "
                            "console cannot answer otherwise, so vorncheck ends\n"},
        EndlessQuestionCase{"interrupt pending", true, "[Cancel]\n"}),
    [](const ::testing::TestParamInfo<EndlessQuestionCase>& info) {
      return test::CaseName(info, info.param.name);
    });

TEST_F(VorncheckTest, MissingEnvironmentFileIsAskedAboutAndLeftOut) {
  Write("C:\\VORN\\VORN.CFG", "[general]\nkor1=C:\\VORN\\GONE.KOR\nkor2=C:\\VORN\\TEST.KOR\n"
                              "[logging]\nversions_log=C:\\LOGS\\VERSIONS.LOG\n"
                              "changes_log=C:\\LOGS\\CHANGES.LOG\nvalidations_log=C:\\LOGS\\VALID.LOG\n");
  for (const bool yes : {false, true}) {
    std::vector<std::string> args = {"--tests", "versions", "--quiet"};
    if (yes) args.push_back("--yes");
    const ProgramRun run = Vorncheck(args);
    // Either answer leaves GONE.KOR out, and TEST.KOR still yields its size Warning. A missing
    // environment file therefore does not stop the run.
    EXPECT_EQ(run.status, 1);
    // Yes opens the file picker, which a console cannot show: the file stays missing.
    EXPECT_EQ(run.err, std::string("VORN PRO: Unable to locate environment file. Environment file: "
                                   "C:\\VORN\\GONE.KOR.\n\nDo you wish to specify an alternate "
                                   "file? [") +
                           (yes ? "Yes" : "No") + "]\n");
  }
}

TEST_F(VorncheckTest, RunThatCannotStartItsLogEndsAsCancelled) {
  // The fixture machine has no drive Q:, so the validations log cannot be opened there.
  Write("C:\\VORN\\VORN.CFG", Replaced(kFixtureConfiguration, "C:\\LOGS\\VALID.LOG", "Q:\\VALID.LOG"));
  // Works despite the bad path because validations is not selected, and leaves a log to compare
  // with after the failed run.
  ASSERT_EQ(Vorncheck({"--tests", "versions", "--quiet"}).status, 1);
  const std::string versions_log = Read("C:\\LOGS\\VERSIONS.LOG");

  const ProgramRun run = Vorncheck({"--report", "--quiet"});
  EXPECT_EQ(run.status, 5);
  EXPECT_EQ(run.out, "");  // no outcome, no report
  EXPECT_NE(run.err.find("Q:\\VALID.LOG"), std::string::npos);
  EXPECT_NE(run.err.find("[Cancel]"), std::string::npos);
  // The cancelled run left the logs as they were and no result file behind.
  EXPECT_EQ(Read("C:\\LOGS\\VERSIONS.LOG"), versions_log);
  EXPECT_FALSE(Exists("C:\\LOGS\\CHANGES.LOG"));
  // Not even config.sys is there, which a completed run of all three tests would have archived.
  EXPECT_TRUE(Names("C:\\VORN\\WORK").empty());
}

TEST_F(VorncheckTest, InterruptCancelsTheRunAndLeavesTheLogsAsTheyWere) {
  // A complete run first, so that there are three logs and an archived copy which the cancelled
  // run could damage.
  ASSERT_EQ(Vorncheck({"--quiet"}).status, 3);
  const std::string versions_log = Read("C:\\LOGS\\VERSIONS.LOG");
  const std::string changes_log = Read("C:\\LOGS\\CHANGES.LOG");
  const std::string validations_log = Read("C:\\LOGS\\VALID.LOG");

  // The signal is blocked and raised before exec, and both the mask and the pending signal survive
  // it. The program therefore finds the interrupt waiting, whatever the timing.
  const ProgramRun run = Vorncheck({"--report", "--quiet"}, {.interrupted = true});
  EXPECT_EQ(run.status, 5);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vorncheck: the run was cancelled; the logs are as they were\n");
  EXPECT_EQ(Read("C:\\LOGS\\VERSIONS.LOG"), versions_log);
  EXPECT_EQ(Read("C:\\LOGS\\CHANGES.LOG"), changes_log);
  EXPECT_EQ(Read("C:\\LOGS\\VALID.LOG"), validations_log);
  // The exact list also rules out temporary files left beside the logs.
  EXPECT_EQ(Names("C:\\LOGS"), (std::vector<std::string>{"CHANGES.LOG", "VALID.LOG", "VERSIONS.LOG"}));
  EXPECT_EQ(Names("C:\\VORN\\WORK"), std::vector<std::string>{"config.sys"});
}

TEST_F(VorncheckTest, ReaderThatGoesAwayDoesNotKeepTheResultFiles) {
  const ProgramRun run = Vorncheck({"--report", "--quiet"}, {.output_closed = true});
  // Writing to a pipe without a reader raises SIGPIPE, which kills a process by default. An exit
  // status of 5 shows that the program outlived it, reported the failed write and cleaned up its
  // result files.
  EXPECT_EQ(run.status, 5);  // the report and the outcome were lost
  EXPECT_EQ(run.err, "vorncheck: cannot write standard output: Broken pipe\n");
  EXPECT_EQ(Names("C:\\VORN\\WORK"), std::vector<std::string>{"config.sys"});
}

// Output that cannot be written fails the command, whatever wrote it.
struct FullOutputCase {
  const char* name;
  std::vector<std::string> args;
};

class FullOutputTest : public VorncheckTest, public ::testing::WithParamInterface<FullOutputCase> {};

TEST_P(FullOutputTest, FailsWithStatus5AndSaysSo) {
  // /dev/full accepts the open and fails each write for lack of space. Buffered output may meet
  // that error only when it is flushed, so even the one line of --version has to be checked at the
  // end.
  const ProgramRun run = Vorncheck(GetParam().args, {.output_file = "/dev/full"});
  EXPECT_EQ(run.status, 5);
  EXPECT_EQ(run.err, "vorncheck: cannot write standard output: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, FullOutputTest,
    ::testing::Values(FullOutputCase{"help", {"--help"}}, FullOutputCase{"version", {"--version"}},
                      FullOutputCase{"report", {"--report", "--quiet"}},
                      FullOutputCase{"outcome line", {"--quiet"}}),
    [](const ::testing::TestParamInfo<FullOutputCase>& info) { return test::CaseName(info, info.param.name); });

TEST_F(VorncheckTest, RefusesToRunBesideAnotherCheckerOfTheSameDrive) {
  // The other checker knows the drive through a copy of the description elsewhere.
  std::filesystem::create_directories(scratch_ / "elsewhere");
  // Another description file but the same host directory for C:, so the lock has to follow the
  // drive and not the path of the description.
  scratch_.Write("elsewhere/machine.ini", "[drives]\nC=" + (scratch_ / "c").string() + "\n");
  std::string error;
  std::optional<Machine> machine = Machine::Load(scratch_ / "elsewhere" / "machine.ini", error);
  ASSERT_TRUE(machine) << error;
  {
    // Taken in the directory that Spawn passes on through XDG_RUNTIME_DIR; with any other, the two
    // checkers would not see each other's lock.
    const CheckerLock held = CheckerLock::Take(*machine, "C:\\VORN\\VORN.INI", LockParent() / "vorn");
    ASSERT_EQ(held.status(), CheckerLock::Status::kHeld);
    const ProgramRun refused = Vorncheck({"--quiet"});
    EXPECT_EQ(refused.status, 5);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "VORN PRO: Cannot start more than one copy of VORN PRO [OK]\n");
    EXPECT_FALSE(Exists("C:\\LOGS\\VERSIONS.LOG"));
  }
  // The lock was released at the end of the block. The same command now completes, which shows
  // that the lock alone caused the refusal.
  EXPECT_EQ(Vorncheck({"--quiet"}).status, 3);
}

TEST_F(VorncheckTest, ProgressGoesToStandardErrorAsLinesWithoutATerminal) {
  // Run without --quiet, and standard error is a file here, not a terminal.
  const ProgramRun run = Vorncheck({"--tests", "versions"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Warning\n");
  EXPECT_NE(run.err.find("Loading Search Criteria...\n"), std::string::npos);
  EXPECT_NE(run.err.find("TEST Fixture rules 1.0 - Checking versions... c:\\dos\\himem.sys\n"),
            std::string::npos);
  // A carriage return, which redraws a line on a terminal, would only clutter a captured file.
  EXPECT_EQ(run.err.find('\r'), std::string::npos);
}

}  // namespace
}  // namespace vorn::testing
