/*
 * Carries out one run from preparation to the closing of its window. PerformRun chains loading and
 * the three passes with short-circuit conditions, so the first step that returns false skips the
 * rest and control falls to the common cleanup. The steps share context.run: its state tells
 * whether to go on, selected which tests take part, and logged which logs received an entry.
 * Loading fills the group lists, and RunPass then walks one list per test, handing its groups to
 * the TestChecks object.
 */
#include "checker/engine/run/processing_run.h"

#include <string>
#include <string_view>

#include "checker/engine/changes/archive.h"
#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/checker_strings.h"
#include "checker/engine/core/list_dropping.h"
#include "checker/engine/core/outcome.h"
#include "checker/engine/core/progress.h"
#include "checker/engine/core/run_view.h"
#include "checker/engine/core/text_format.h"
#include "checker/engine/core/user_message.h"
#include "checker/engine/environment/group_reader.h"
#include "checker/engine/environment/search_criteria_reader.h"
#include "checker/engine/logs/file_error_question.h"
#include "checker/engine/logs/log_files.h"
#include "checker/engine/search/file_search.h"
#include "checker/engine/settings/run_selection.h"
#include "checker/engine/settings/work_directory.h"
#include "platform/file_services.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

constexpr std::string_view kTitle = "VORN PRO";
constexpr std::string_view kLoadingText = "Loading Search Criteria...";

void ReportResultFileFailure(CheckerContext& context, int error) {
  MessageBoxRequest report;
  report.text = FormatText(context.strings.Text(checker_string::kResultFileNotWritten),
                           {context.settings.work_directory});
  report.caption = context.strings.Text(DosErrorStringId(error));
  report.icon = MessageIcon::kExclamation;
  report.owned = true;
  BeepAndShow(context.host, Beep::kExclamation, report);
}

// Names the result file the first time and opens it, truncated. A file that cannot be opened
// is deleted and its name forgotten; the failure is reported.
bool OpenResultFile(CheckerContext& context, std::string& path, ResultFile& file) {
  // A path kept from an earlier run skips the naming step and is opened again under the same name.
  // If naming fails, the error stays set and Open is not tried.
  int error = 0;
  if (path.empty()) path = MakeResultFileName(context, error);
  if (error == 0) error = file.Open(context.machine, path);
  if (error == 0) return true;
  if (!path.empty()) context.files.Delete(path);
  // With the path empty, the next run makes a new name instead of retrying this one.
  path.clear();
  ReportResultFileFailure(context, error);
  return false;
}

// Closes a result file, reporting a write that failed on the way.
void CloseResultFile(CheckerContext& context, ResultFile& file) {
  // The failure is shown but not returned, so a pass whose result file fails to close still counts
  // as completed.
  if (const int error = file.Close(); error != 0) ReportResultFileFailure(context, error);
}

// A test's part of loading: its outcome, its old list, its log and its result file.
bool PrepareTest(CheckerContext& context, TestKind kind) {
  // The old outcome and list go before anything that can fail, so a test that cannot be prepared
  // shows no results of an earlier run.
  context.run.outcomes[Index(kind)] = outcome::kNotRun;
  ResultFiles& results = context.results;
  bool ready = false;
  switch (kind) {
    case TestKind::kVersions:
      DropVersionList(context);
      // The log comes first: if it cannot be started, the result file is neither named nor opened.
      ready = StartLog(context, kind) &&
              OpenResultFile(context, results.version_path, results.versions);
      break;
    case TestKind::kChanges:
      DropMonitorList(context);
      ready = StartLog(context, kind);
      break;
    case TestKind::kValidations:
      DropValidationList(context);
      ready = StartLog(context, kind) &&
              OpenResultFile(context, results.validation_path, results.validations);
      break;
  }
  // Setting the state as well as returning false makes PerformRun treat this as a cancelled run
  // and skip the outcome display.
  if (!ready) context.run.state = RunState::kCancelled;
  return ready;
}

// Reads one environment file's groups for the selected tests. A reader that returns no group adds
// nothing to its list.
void ReadGroups(CheckerContext& context, int environment_index) {
  const std::array<bool, kTestCount>& selected = context.run.selected;
  if (selected[Index(TestKind::kVersions)]) {
    if (auto group = ReadVersionGroup(context, environment_index)) {
      context.lists.versions.Append(std::move(*group));
    }
  }
  if (selected[Index(TestKind::kChanges)]) {
    if (auto group = ReadMonitorGroup(context, environment_index)) {
      context.lists.monitors.Append(std::move(*group));
      // Enabled as soon as one monitor group is loaded. RunPass disables it again when the changes
      // pass is cancelled.
      context.view.SetArchiveNowEnabled(true);
    }
  }
  if (selected[Index(TestKind::kValidations)]) {
    if (auto group = ReadValidationGroup(context, environment_index)) {
      context.lists.validations.Append(std::move(*group));
    }
  }
}

// True means that the tests were prepared, not that the run is still going: a Cancel during the
// search also returns true, and the first RunPass then stops on the run state.
bool LoadRun(CheckerContext& context) {
  if (!context.view.IsMinimised()) context.view.ShowProcessingWindow();
  context.run.selected = SelectRunTests(context);
  for (TestKind kind : kAllTests) {
    // Stops at the first test that cannot be prepared. Later tests keep their old lists and
    // outcomes, and the overall outcome is not reset either.
    if (context.run.selected[Index(kind)] && !PrepareTest(context, kind)) return false;
  }
  context.run.overall = outcome::kNotRun;
  context.view.SetItemText(processing_item::kEnvironmentText, std::string(kLoadingText));
  std::vector<ConfiguredEnvironmentFile>& files = context.settings.environment_files;
  // The index is the position in environment_files, not a count of usable files: if file 1 of
  // three is unusable, groups are read for 0 and 2. RunPass uses a group's index to find its path
  // again, so the vector must keep its order during a run.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!files[i].usable()) continue;
    files[i].criteria = ReadSearchCriteria(context.profiles, files[i].path,
                                           context.settings.initialization_file);
    ReadGroups(context, static_cast<int>(i));
  }
  SearchAll(context);
  // After a Cancel in the search RunPass returns before its own cleanup, so the started log
  // entries are discarded here.
  if (!context.run.running()) DiscardLogs(context);
  context.view.SetTitle(std::string(kTitle));
  return true;
}

// Discards every open log entry and closes the result files: what a cancelled run leaves.
void CloseRunFiles(CheckerContext& context) {
  DiscardLogs(context);
  CloseResultFile(context, context.results.versions);
  CloseResultFile(context, context.results.validations);
}

struct PassSetting {
  TestKind kind;
  int text;             // the test's progress text
  ResultFile* results;  // its result file, if it has one
};

// The pass shared by the three tests; check is the one call that differs. False stops the
// remaining passes, true lets the next one start.
template <typename Entry, typename Check>
bool RunPass(CheckerContext& context, const PassSetting& pass, GroupList<Entry>& list, Check check) {
  RunData& run = context.run;
  if (!run.running()) return false;
  // An unselected test counts as passed. With only validations selected, the versions and changes
  // passes return true here and the validations still run.
  if (!run.selected[Index(pass.kind)]) return true;
  run.outcomes[Index(pass.kind)] = outcome::kNotRun;
  // A Cancel noticed here comes before the first group is checked; closing the files is left to
  // PerformRun.
  if (ShowTest(context, context.strings.Text(pass.text)) != RunState::kRunning) return false;
  // Record ids start again from 0 for each validations pass.
  if (pass.kind == TestKind::kValidations) run.validation_record_id = 0;
  try {
    for (Group<Entry>& group : list) {
      const std::size_t index = static_cast<std::size_t>(group.environment_index);
      ShowEnvironmentFile(context, context.settings.environment_files[index].path);
      check(group);
      // Thrown so that a Cancel seen in the run state takes the same cleanup path as one raised
      // inside the checks.
      if (!run.running()) throw RunCancelled{};
    }
  } catch (const RunCancelled&) {
    CloseRunFiles(context);
    if (pass.kind == TestKind::kChanges) {
      // The changes found so far are discarded with the log entry; archiving them now would
      // make the next run miss them.
      context.view.SetArchiveNowEnabled(false);
      ForgetChanges(context);
    }
    return false;
  }
  // Read before EndLog, which finishes the entry. The log counts as written only if an entry was
  // open and EndLog succeeded; a failing EndLog does not fail the pass.
  const bool entry_open = !context.logs.open[Index(pass.kind)].temporary_path.empty();
  if (EndLog(context, pass.kind) && entry_open) run.logged[Index(pass.kind)] = true;
  if (pass.results) CloseResultFile(context, *pass.results);
  if (context.view.IsMinimised()) context.view.SetTitle(std::string(kTitle));
  return true;
}

bool RunVersionsTest(CheckerContext& context, TestChecks& checks) {
  return RunPass(context, {TestKind::kVersions, checker_string::kCheckingVersions, &context.results.versions},
                 context.lists.versions,
                 [&](Group<VersionEntry>& group) { checks.CheckVersionGroup(context, group); });
}

bool RunChangesTest(CheckerContext& context, TestChecks& checks) {
  // No result file is passed, so RunPass has none to close for this test.
  return RunPass(context, {TestKind::kChanges, checker_string::kLookingForChanges, nullptr},
                 context.lists.monitors,
                 [&](Group<MonitorEntry>& group) { checks.CheckMonitorGroup(context, group); });
}

bool RunValidationsTest(CheckerContext& context, TestChecks& checks) {
  return RunPass(context, {TestKind::kValidations, checker_string::kValidatingLines, &context.results.validations},
                 context.lists.validations,
                 [&](Group<ValidationEntry>& group) { checks.CheckValidationGroup(context, group); });
}

}  // namespace

void PerformRun(CheckerContext& context, TestChecks& checks) {
  // A run cancelled before it began still goes through, so that its window closes.
  if (context.run.state != RunState::kRunning && context.run.state != RunState::kCancelled) return;
  // A run resolves the paths of thousands of files in a few hundred directories.
  const Machine::ResolutionScope resolutions(context.machine);
  // Cleared at the start and not at the end, so LogsWrittenByRun can still be asked after the run.
  context.run.logged = {false, false, false};
  if (context.run.running() && CheckWorkDirectory(context) && LoadRun(context) &&
      RunVersionsTest(context, checks) &&
      RunChangesTest(context, checks)) {
    RunValidationsTest(context, checks);
  }
  // Reached on every path through the run, including a failed work directory check or a failed
  // preparation, where no pass has cleaned up.
  CloseRunFiles(context);
  context.view.CloseProcessingWindow();
  if (context.run.state != RunState::kCancelled) ShowOutcome(context);
  // Set only after the outcome decision above, which still needs to see kCancelled, and before the
  // main window is refreshed.
  context.run.state = RunState::kIdle;
  context.run.automatic = false;
  context.view.RefreshMainWindow();
}

std::vector<std::string> LogsWrittenByRun(const CheckerContext& context) {
  std::vector<std::string> written;
  for (const TestKind kind : kAllTests) {
    if (context.run.logged[Index(kind)]) written.push_back(context.settings.logs[Index(kind)].path);
  }
  return written;
}

}  // namespace vorn
