/*
 * Puts PerformRun through whole runs on a simulated machine and checks what each leaves behind in
 * logs, result files, outcomes, view calls and run state. A run loads the configured environment
 * files and then makes up to three passes over their groups, in the order versions, changes,
 * validations. ScriptedChecks stands in for the real tests, so a hook decides what a pass writes
 * or where it cancels. A log gains its new entry only when its pass has ended, so a cancel loses
 * the entry of the current pass and of later ones but keeps the earlier ones.
 */
#include "checker/engine/run/processing_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "checker/engine/changes/archive.h"
#include "checker/engine/core/progress.h"
#include "checker/engine/logs/log_files.h"
#include "checker/engine/run/session_end.h"
#include "checker_engine/checker_fixture.h"
#include "support/case_name.h"

namespace vorn {
namespace {

using testing::CheckerFixture;

// One enabled section for each kind of test, so a full run over this file makes exactly one call
// per pass, each with environment index 0 when the file is the first one configured.
constexpr const char* kRules =
    "[GENERAL]\nKOR_FORMAT=3.00\nKOR_NAME=Rules\nKOR_EXTENDED_NAME=Demo rules\nKOR_VERSION=1.0\n"
    "[FILES1]\nENABLED=1\nFS_BEGIN\nC:\\DOS\\COMMAND.COM=1, 0, 0, 54619, 2\nFS_END\n"
    "[MONITOR1]\nENABLED=1\nMN_BEGIN\nC:\\AUTOEXEC.BAT\nMN_END\n"
    "[VALIDATE1]\nENABLED=1\nVA_BEGIN\n10|a|b|c|d|C:\\CONFIG.SYS\nVA_END\n";

// The tests as the run sees them: each group is recorded, and a test may act on it.
class ScriptedChecks final : public TestChecks {
 public:
  // The call is recorded before the hook runs, so it stays in the list even when the hook leaves
  // by an exception, as it does after a cancel seen by ShowFile. The other two methods keep the
  // same order.
  void CheckVersionGroup(CheckerContext& context, Group<VersionEntry>& group) override {
    calls.push_back("versions " + std::to_string(group.environment_index));
    if (on_versions) on_versions(context);
  }
  void CheckMonitorGroup(CheckerContext& context, Group<MonitorEntry>& group) override {
    calls.push_back("changes " + std::to_string(group.environment_index));
    if (on_changes) on_changes(context);
  }
  void CheckValidationGroup(CheckerContext& context, Group<ValidationEntry>& group) override {
    calls.push_back("validations " + std::to_string(group.environment_index));
    if (on_validations) on_validations(context);
  }

  std::vector<std::string> calls;
  // An empty function tests false, so a pass without a hook is recorded and does nothing else.
  std::function<void(CheckerContext&)> on_versions, on_changes, on_validations;
};

class ProcessingRunTest : public ::testing::Test, public CheckerFixture {
 protected:
  // Each log starts with known text, which lets a test tell a log that was left alone from one
  // that gained an entry. Array positions matter: logs[0], logs[1] and logs[2] belong to versions,
  // changes and validations, the same order as selected, schedules and outcomes.
  void SetUp() override {
    MakeDirectory("C:\\VORN\\WORK");
    MakeDirectory("C:\\LOGS");
    Write("C:\\VORN\\VORN.INI", "");
    Write("C:\\DOS\\COMMAND.COM", "x");
    settings().initialization_file = "C:\\VORN\\VORN.INI";
    settings().user_name = "Ada";
    settings().machine_name = "PC7";
    settings().logs[0].path = "C:\\LOGS\\VERSIONS.LOG";
    settings().logs[1].path = "C:\\LOGS\\CHANGES.LOG";
    settings().logs[2].path = "C:\\LOGS\\VALID.LOG";
    for (const char* log : {"C:\\LOGS\\VERSIONS.LOG", "C:\\LOGS\\CHANGES.LOG", "C:\\LOGS\\VALID.LOG"}) {
      Write(log, "previous run\r\n");
    }
    Configure("C:\\KOR\\RULES.KOR", kRules);
  }
  // Appends, so a second call adds a file with index 1 after the one from SetUp. A test that wants
  // only its own file must clear environment_files first.
  void Configure(std::string_view path, std::string_view text) {
    Write(path, text);
    ConfiguredEnvironmentFile file;
    file.path = path;
    settings().environment_files.push_back(file);
  }
  // PerformRun does nothing unless the state is kRunning, and a run ends in kIdle, so the state
  // has to be set again before each run.
  void Run() {
    context().run.state = RunState::kRunning;
    PerformRun(context(), checks);
  }
  // Log lines of each test, so the logs show which passes ended.
  void LogEachTest() {
    checks.on_versions = [](CheckerContext& c) { WriteToLog(c, TestKind::kVersions, "v\n"); };
    checks.on_changes = [](CheckerContext& c) { WriteToLog(c, TestKind::kChanges, "c\n"); };
    checks.on_validations = [](CheckerContext& c) { WriteToLog(c, TestKind::kValidations, "l\n"); };
  }
  // A new entry goes above the old text: the header must stand at position 0, which rfind with a
  // start of 0 tests, and the earlier text must still follow somewhere.
  bool HasNewEntry(std::string_view log) {
    const std::string text = Read(log);
    return text.rfind("VORN - Version 2.00.06\r\n", 0) == 0 && text.find("previous run\r\n") != std::string::npos;
  }
  bool Untouched(std::string_view log) { return Read(log) == "previous run\r\n"; }

  ScriptedChecks checks;
};

TEST_F(ProcessingRunTest, ManualRunOfAllThreeTests) {
  LogEachTest();
  // These three assignments replace the hooks from LogEachTest, so only the version log gets a
  // line from its test; the other two logs must still gain an entry without one.
  checks.on_versions = [](CheckerContext& c) {
    WriteToLog(c, TestKind::kVersions, "v\n");
    c.results.versions.WriteRecord(1, -1, 0, 0, "c:\\dos\\command.com");
    c.run.RaiseOutcome(TestKind::kVersions, 0);
  };
  checks.on_changes = [](CheckerContext& c) { c.run.RaiseOutcome(TestKind::kChanges, 1); };
  checks.on_validations = [](CheckerContext& c) {
    EXPECT_EQ(c.run.validation_record_id, 0);
    c.run.RaiseOutcome(TestKind::kValidations, 2);
  };
  // A stale value from before the run; the validation hook expects 0, so the run has to reset the
  // id before that pass begins.
  context().run.validation_record_id = 99;
  Run();

  EXPECT_EQ(checks.calls, (std::vector<std::string>{"versions 0", "changes 0", "validations 0"}));
  for (const char* log : {"C:\\LOGS\\VERSIONS.LOG", "C:\\LOGS\\CHANGES.LOG", "C:\\LOGS\\VALID.LOG"}) {
    EXPECT_TRUE(HasNewEntry(log)) << log << ": " << Read(log);
  }
  // The hook wrote "v\n" and the log holds "v\r\n": line ends are expanded on the way to the file.
  EXPECT_NE(Read("C:\\LOGS\\VERSIONS.LOG").find("\r\nv\r\n"), std::string::npos);
  // The change log's entry begins with the monitor group's heading, written while loading.
  EXPECT_NE(Read("C:\\LOGS\\CHANGES.LOG").find("\r\n\r\nThe following changes have been found using C:\\KOR\\RULES.KOR:\r\n"),
            std::string::npos);
  // Only the three logs remain in their directory, so no temporary log file is left over.
  EXPECT_EQ(Names("C:\\LOGS").size(), 3u);

  const ResultFiles& results = context().results;
  EXPECT_EQ(results.version_path.rfind("c:\\vorn\\work\\~KOR", 0), 0u) << results.version_path;
  EXPECT_EQ(results.validation_path.rfind("c:\\vorn\\work\\~KOR", 0), 0u) << results.validation_path;
  EXPECT_FALSE(results.versions.is_open());
  EXPECT_FALSE(results.validations.is_open());
  EXPECT_EQ(Read("C:\\VORN\\WORK\\" + results.version_path.substr(13)), "1,-1,0,0,c:\\dos\\command.com\r\n");

  // One outcome per kind, in the order versions, changes, validations. The overall outcome is the
  // worst of them, here 2 out of 0, 1 and 2, and it turns the light red.
  EXPECT_EQ(context().run.outcomes, (std::array<std::int16_t, 3>{0, 1, 2}));
  ASSERT_EQ(view().outcomes.size(), 1u);
  EXPECT_EQ(view().outcomes[0].overall, 2);
  EXPECT_EQ(view().outcomes[0].light, OutcomeDisplay::Light::kRed);
  EXPECT_EQ(context().run.state, RunState::kIdle);
  EXPECT_EQ(view().items[102], "Rules\nDemo rules\n1.0");
  EXPECT_EQ(view().items[103], "Validating lines... ");
  EXPECT_EQ(view().calls.front(), "show processing window");
  EXPECT_EQ(view().calls[1], "item 102: Loading Search Criteria...");
  // The order at the end is part of the contract: the processing window closes before the outcome
  // is shown, and the refresh comes last.
  EXPECT_EQ(std::vector<std::string>(view().calls.end() - 3, view().calls.end()),
            (std::vector<std::string>{"close processing window", "outcome 2", "refresh"}));
  EXPECT_EQ(view().archive_now, true);
}

TEST_F(ProcessingRunTest, OnlySelectedTestsRun) {
  // Position 1 is the changes test. The unselected tests get no log entry, and versions gets
  // neither a result file name nor a loaded list.
  settings().selected = {0, 1, 0};
  Run();
  EXPECT_EQ(checks.calls, std::vector<std::string>{"changes 0"});
  EXPECT_TRUE(Untouched("C:\\LOGS\\VERSIONS.LOG"));
  EXPECT_TRUE(HasNewEntry("C:\\LOGS\\CHANGES.LOG"));
  EXPECT_TRUE(Untouched("C:\\LOGS\\VALID.LOG"));
  EXPECT_TRUE(context().results.version_path.empty());
  EXPECT_TRUE(context().lists.versions.empty());
}

TEST_F(ProcessingRunTest, UnusableEnvironmentFilesAreLeftOut) {
  Configure("C:\\KOR\\OTHER.KOR", kRules);
  // The first file is skipped but keeps its place, so the groups of the second still carry index 1
  // and are not renumbered to 0.
  settings().environment_files[0].status = environment_status::kMissing;
  Run();
  EXPECT_EQ(checks.calls, (std::vector<std::string>{"versions 1", "changes 1", "validations 1"}));
}

TEST_F(ProcessingRunTest, CancelInTheValidationPassKeepsTheValidationLogAsItWas) {
  LogEachTest();
  checks.on_validations = [](CheckerContext& c) {
    WriteToLog(c, TestKind::kValidations, "half done\n");
    c.results.validations.WriteRecord(1, 0, 0, 0, "partial");
    c.run.state = RunState::kCancelled;  // the Cancel button
    // ShowFile throws RunCancelled once the state is kCancelled, so control leaves the hook here
    // and the line below is reached only if that stops working.
    ShowFile(c, std::string_view("C:\\CONFIG.SYS"));
    ADD_FAILURE() << "show file returned after Cancel";
  };
  Run();
  // The earlier passes had ended their logs; the cancelled one leaves no trace.
  EXPECT_TRUE(HasNewEntry("C:\\LOGS\\VERSIONS.LOG"));
  EXPECT_TRUE(HasNewEntry("C:\\LOGS\\CHANGES.LOG"));
  EXPECT_TRUE(Untouched("C:\\LOGS\\VALID.LOG"));
  EXPECT_EQ(Names("C:\\LOGS").size(), 3u);
  EXPECT_FALSE(context().results.validations.is_open());
  EXPECT_TRUE(view().outcomes.empty());  // the lights keep their state
  // The cancelled pass raised no outcome, so its slot holds -1, the value of a test without a
  // result.
  EXPECT_EQ(context().run.outcomes[2], -1);
  EXPECT_EQ(context().run.state, RunState::kIdle);
}

TEST_F(ProcessingRunTest, CancelInTheChangesPassGreysArchiveNow) {
  // Unlike a cancel seen by ShowFile, this hook returns normally. The run therefore has to look at
  // the state itself after the pass, or the validations would still be called.
  checks.on_changes = [](CheckerContext& c) { c.run.state = RunState::kCancelled; };
  Run();
  EXPECT_EQ(checks.calls, (std::vector<std::string>{"versions 0", "changes 0"}));
  EXPECT_EQ(view().archive_now, false);
  EXPECT_TRUE(Untouched("C:\\LOGS\\CHANGES.LOG"));
  EXPECT_TRUE(Untouched("C:\\LOGS\\VALID.LOG"));  // started at loading, discarded
  EXPECT_TRUE(view().outcomes.empty());
}

// Which logs a cancelled run wrote: those of the passes that ended before the cancel, and
// only where the log is enabled.
struct CancelCase {
  TestKind cancelled_in;
  bool versions_log_enabled;
  // Full log paths in the order of the passes; the list is compared as a whole with
  // LogsWrittenByRun, so a different order fails.
  std::vector<std::string> written;
};

const char* TestName(TestKind kind) {
  switch (kind) {
    case TestKind::kVersions: return "versions";
    case TestKind::kChanges: return "changes";
    case TestKind::kValidations: return "validations";
  }
  return "";
}

class CancelledRunLogsTest : public ProcessingRunTest, public ::testing::WithParamInterface<CancelCase> {};

// Every pass logs a line except the cancelled one. For a cancel in validations with the version
// log disabled, versions and changes both end, but only CHANGES.LOG may hold a new entry, and the
// other two logs must read as before.
TEST_P(CancelledRunLogsTest, NamesTheLogsThatKeepThisRunsEntry) {
  const CancelCase& c = GetParam();
  settings().logs[0].enabled = c.versions_log_enabled ? 1 : 0;
  LogEachTest();
  // A reference, so that the assignment below replaces the hook inside checks; a copy would leave
  // the chosen pass running its logging hook and nothing would be cancelled.
  std::function<void(CheckerContext&)>& cancelling =
      c.cancelled_in == TestKind::kVersions ? checks.on_versions
      : c.cancelled_in == TestKind::kChanges ? checks.on_changes
                                               : checks.on_validations;
  cancelling = [](CheckerContext& context) { context.run.state = RunState::kCancelled; };
  Run();
  EXPECT_EQ(LogsWrittenByRun(context()), c.written);
  for (const char* log : {"C:\\LOGS\\VERSIONS.LOG", "C:\\LOGS\\CHANGES.LOG", "C:\\LOGS\\VALID.LOG"}) {
    const bool written = std::find(c.written.begin(), c.written.end(), log) != c.written.end();
    EXPECT_EQ(HasNewEntry(log), written) << log;
    EXPECT_EQ(Untouched(log), !written) << log;
  }
}

INSTANTIATE_TEST_SUITE_P(
    CancelPoints, CancelledRunLogsTest,
    ::testing::Values(CancelCase{TestKind::kVersions, true, {}},
                      CancelCase{TestKind::kChanges, true, {"C:\\LOGS\\VERSIONS.LOG"}},
                      CancelCase{TestKind::kValidations, true, {"C:\\LOGS\\VERSIONS.LOG", "C:\\LOGS\\CHANGES.LOG"}},
                      CancelCase{TestKind::kValidations, false, {"C:\\LOGS\\CHANGES.LOG"}}),
    [](const ::testing::TestParamInfo<CancelCase>& info) {
      // Two cases cancel in the validations pass, so the log setting is part of the name; without
      // it both would get the same name, and names within a suite must be unique.
      return test::CaseName(info, TestName(info.param.cancelled_in),
                            info.param.versions_log_enabled ? "all_logs" : "versions_log_disabled");
    });

// The working copy of AUTOEXEC.BAT differs from the file on C:, and archiving is set to "always".
// Had the cancelled pass left its entries marked as changed, EndSession could replace "PATH C:\"
// with "PATH C:\DOS"; the old text must survive.
TEST_F(ProcessingRunTest, CancelInTheChangesPassArchivesNothingAtExit) {
  settings().archive = "always";
  Write("C:\\AUTOEXEC.BAT", "PATH C:\\DOS\r\n");
  Write("C:\\VORN\\WORK\\autoexec.bat", "PATH C:\\\r\n");
  checks.on_changes = [](CheckerContext& c) {
    for (Group<MonitorEntry>& group : c.lists.monitors) {
      for (MonitorEntry& entry : group.entries) entry.changed = true;  // found changed
    }
    c.run.state = RunState::kCancelled;
  };
  Run();
  EXPECT_FALSE(AnyFileChanged(context()));
  EndSession(context());
  EXPECT_EQ(Read("C:\\VORN\\WORK\\autoexec.bat"), "PATH C:\\\r\n");
  EXPECT_TRUE(Untouched("C:\\LOGS\\CHANGES.LOG"));
}

TEST_F(ProcessingRunTest, CancelDuringTheSearchRunsNoTest) {
  Configure("C:\\KOR\\FAST.KOR",
            "[GENERAL]\nKOR_FORMAT=3.00\nFASTPATHS=1\nFASTPATH=C:\\DOS\n"
            "[FILES1]\nFS_BEGIN\nHIMEM.SYS\nFS_END\n");
  // The hook cancels whenever messages are pumped, which happens while the environment files are
  // still being loaded and searched, before the first pass.
  host().SetPumpHook([&] { context().run.state = RunState::kCancelled; });
  Run();
  EXPECT_TRUE(checks.calls.empty());
  for (const char* log : {"C:\\LOGS\\VERSIONS.LOG", "C:\\LOGS\\CHANGES.LOG", "C:\\LOGS\\VALID.LOG"}) {
    EXPECT_TRUE(Untouched(log)) << log;
  }
  EXPECT_EQ(Names("C:\\LOGS").size(), 3u);
  EXPECT_TRUE(view().outcomes.empty());
  EXPECT_EQ(context().run.state, RunState::kIdle);
}

TEST_F(ProcessingRunTest, LogThatCannotBeStartedCountsAsCancel) {
  // Position 1 is the change log, so the version log has already been started when this one fails
  // on drive E:. The failure has to undo that earlier start as well, hence the check that no open
  // log keeps a temporary path.
  settings().logs[1].path = "E:\\CHANGES.LOG";
  host().ExpectMessageBox(Answer::kCancel, "Invalid drive");
  Run();
  EXPECT_TRUE(checks.calls.empty());
  EXPECT_TRUE(Untouched("C:\\LOGS\\VERSIONS.LOG"));  // started, then discarded
  EXPECT_EQ(Names("C:\\LOGS").size(), 3u);
  for (const OpenLog& open : context().logs.open) EXPECT_TRUE(open.temporary_path.empty());
  EXPECT_FALSE(context().results.versions.is_open());
  EXPECT_TRUE(view().outcomes.empty());
  EXPECT_EQ(context().run.state, RunState::kIdle);
}

TEST_F(ProcessingRunTest, ResultFileThatCannotBeMadeCountsAsCancel) {
  // A run reuses a result path it already has, so this one, in a directory that does not exist,
  // makes the opening fail. The message names the work directory from the settings, not the
  // directory in the path.
  context().results.version_path = "c:\\gone\\~KOR0001.TMP";
  host().ExpectMessageBox(Answer::kOk, "Path not found",
                          "VORN PRO was unable to write a result file in the work directory c:\\vorn\\work\\.");
  Run();
  EXPECT_TRUE(checks.calls.empty());
  EXPECT_TRUE(context().results.version_path.empty());  // a new name next time
  EXPECT_TRUE(Untouched("C:\\LOGS\\VERSIONS.LOG"));
  EXPECT_EQ(Names("C:\\LOGS").size(), 3u);
  EXPECT_TRUE(view().outcomes.empty());
}

TEST_F(ProcessingRunTest, CancelledWorkDirectoryQuestionRunsNothing) {
  settings().work_directory = "c:\\missing\\";
  // Leftovers of an earlier run: versions ended with 1, the other two have no result. Since -1
  // does not count, the overall outcome shown again is 1.
  context().run.outcomes = {1, -1, -1};
  context().lists.versions.Append(Group<VersionEntry>{});  // from an earlier run
  host().ExpectMessageBox(Answer::kCancel, "VORN PRO - Invalid Work Directory");
  Run();
  EXPECT_TRUE(checks.calls.empty());
  // The first view call is already the closing one, so the run stopped before the processing
  // window was shown.
  EXPECT_EQ(view().calls.front(), "close processing window");
  ASSERT_EQ(view().outcomes.size(), 1u);
  EXPECT_EQ(view().outcomes[0].overall, 1);  // shown again from the lists that exist
  EXPECT_EQ(Names("C:\\LOGS").size(), 3u);
}

TEST_F(ProcessingRunTest, ResultFilesAreRewrittenByEveryRun) {
  int run = 0;
  // run is captured by reference, so the same hook writes 1 in the first run and 2 in the second.
  // Finding only the record with 2 under the same path shows that the file is emptied and not
  // appended to.
  checks.on_versions = [&](CheckerContext& c) { c.results.versions.WriteRecord(run, 0, 0, 0, "x"); };
  run = 1;
  Run();
  const std::string path = context().results.version_path;
  run = 2;
  Run();
  EXPECT_EQ(context().results.version_path, path);
  EXPECT_EQ(Read("C:\\VORN\\WORK\\" + path.substr(13)), "2,0,0,0,x\r\n");
  EXPECT_EQ(Names("C:\\VORN\\WORK").size(), 2u);  // the version and the validation result file
}

TEST_F(ProcessingRunTest, TestWithoutGroupsDoesNotCountInTheOutcome) {
  // Drops the rules from SetUp, leaving one file with only a monitor section. Versions and
  // validations then have no groups: they are not called, stay at -1, and the overall outcome is
  // the 1 from changes.
  settings().environment_files.clear();
  Configure("C:\\KOR\\NOFILES.KOR",
            "[GENERAL]\nKOR_FORMAT=3.00\n[MONITOR1]\nMN_BEGIN\nC:\\AUTOEXEC.BAT\nMN_END\n");
  checks.on_changes = [](CheckerContext& c) { c.run.RaiseOutcome(TestKind::kChanges, 1); };
  Run();
  EXPECT_EQ(checks.calls, std::vector<std::string>{"changes 0"});
  EXPECT_EQ(context().run.outcomes[0], -1);
  ASSERT_EQ(view().outcomes.size(), 1u);
  EXPECT_EQ(view().outcomes[0].overall, 1);
}

TEST_F(ProcessingRunTest, MinimisedRunShowsItsProgressInTheTitle) {
  view().minimised = true;
  std::vector<std::string> titles;
  checks.on_versions = [&](CheckerContext& c) {
    ShowFile(c, std::string_view("C:\\DOS\\COMMAND.COM"));
    // The title has to be caught inside the pass, because the run puts "VORN PRO" back when it
    // ends.
    titles.push_back(view().title);
    c.run.RaiseOutcome(TestKind::kVersions, 0);
  };
  Run();
  EXPECT_EQ(titles, std::vector<std::string>{"Checking versions... \nc:\\dos\\command.com"});
  EXPECT_EQ(view().title, "VORN PRO");
  EXPECT_EQ(std::count(view().calls.begin(), view().calls.end(), "show processing window"), 0);
  ASSERT_EQ(view().outcomes.size(), 1u);
  EXPECT_EQ(view().outcomes[0].action, OutcomeDisplay::WindowAction::kFlash);  // Success, on_errors
}

TEST_F(ProcessingRunTest, AutomaticDailyRunsOncePerDay) {
  settings().schedules = {"daily", "daily", "daily"};
  // Nothing is selected by hand, so the three calls below can come only from the schedules: an
  // automatic run picks its tests by what is due.
  settings().selected = {0, 0, 0};
  context().run.automatic = true;
  Run();
  EXPECT_EQ(checks.calls, (std::vector<std::string>{"versions 0", "changes 0", "validations 0"}));
  EXPECT_FALSE(context().run.automatic);  // cleared when the first run ends
  for (const char* key : {"last_file", "last_change", "last_validate"}) {
    // Each finished test stores the time of its run as a decimal number under its own key, and
    // this is what the second start compares with.
    EXPECT_EQ(profiles().GetPrivateProfileString("history", key, "", 128, "C:\\VORN\\VORN.INI"),
              std::to_string(testing::kJune15th1994))
        << key;
  }

  // A second start the same day: nothing is due, the light is black, the window as started.
  checks.calls.clear();
  view().outcomes.clear();
  view().minimised = true;
  clock().Advance(3600);
  // The first run cleared the flag, so it must be set again; as a manual run this one would go by
  // selected and not by the schedules.
  context().run.automatic = true;
  Run();
  EXPECT_TRUE(checks.calls.empty());
  ASSERT_EQ(view().outcomes.size(), 1u);
  EXPECT_EQ(view().outcomes[0].light, OutcomeDisplay::Light::kBlack);
  EXPECT_EQ(view().outcomes[0].action, OutcomeDisplay::WindowAction::kFocusFirstEnabled);
}

// A success with maximize at "on_errors" gives the user nothing to look at, so with
// terminate_upon_completion set the window closes. The minimised manual run above, also a success,
// only flashes.
TEST_F(ProcessingRunTest, AutomaticRunMayEndTheProgram) {
  settings().selected = {0, 0, 0};
  settings().terminate_upon_completion = 1;
  settings().maximize = "on_errors";
  checks.on_versions = [](CheckerContext& c) { c.run.RaiseOutcome(TestKind::kVersions, 0); };
  view().minimised = true;
  context().run.automatic = true;
  Run();
  ASSERT_EQ(view().outcomes.size(), 1u);
  EXPECT_EQ(view().outcomes[0].action, OutcomeDisplay::WindowAction::kClose);
}

TEST_F(ProcessingRunTest, NothingHappensUnlessRunning) {
  // Called directly and not through Run, which would set the state to kRunning first.
  PerformRun(context(), checks);
  EXPECT_TRUE(view().calls.empty());
  EXPECT_TRUE(host().events().empty());
}

}  // namespace
}  // namespace vorn
