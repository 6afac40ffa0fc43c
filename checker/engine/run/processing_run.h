#pragma once
// One processing run, performed from the idle loop while the run state is running: check
// the work directory, load (select the tests, reset their outcomes, drop their lists, start
// their logs, open the version and validation result files, read the groups of every usable
// environment file, search for the listed files), then the versions, changes and validations
// passes in that order, each only after the one before succeeded. At the end the processing
// window closes, the outcome is shown unless the run was cancelled, the run state returns to
// idle and the automatic flag is cleared.
//
// A pass shows its test's text, then for each group of its list the group's environment file,
// and hands the group to the test's checks; at the end it ends its log and closes its result
// file. Cancel (RunCancelled from the progress display inside the checks, or the run state
// found cancelled after a group) ends the pass at once: the started logs are discarded, so
// the logs of this pass and the later ones stay as before the run (those of the passes that
// ended keep this run's entry), and the open result files are closed. A cancelled changes
// pass also forgets the changes it found, so nothing is archived for them.
//
// A log that cannot be started, or a result file that cannot be made or written (reported
// with string 8022), counts as Cancel: no test runs and the outcome is not shown again. Whatever ends a
// run, no log entry stays open and no result file stays open after it.
#include <string>
#include <vector>

#include "checker/engine/core/lists.h"

namespace vorn {

struct CheckerContext;

// The tests attach here; each raises its test's outcome and may throw RunCancelled.
class TestChecks {
 public:
  virtual ~TestChecks() = default;
  virtual void CheckVersionGroup(CheckerContext& context, Group<VersionEntry>& group) = 0;
  virtual void CheckMonitorGroup(CheckerContext& context, Group<MonitorEntry>& group) = 0;
  virtual void CheckValidationGroup(CheckerContext& context, Group<ValidationEntry>& group) = 0;
};

// Does nothing unless the processing window is open (the run state is running, or cancelled
// before the run began: that run ends at once, the processing window closes and the outcome
// stays as it was).
void PerformRun(CheckerContext& context, TestChecks& checks);

// The log files (their DOS paths) into which the last run merged its entry, in test order.
std::vector<std::string> LogsWrittenByRun(const CheckerContext& context);

}  // namespace vorn
