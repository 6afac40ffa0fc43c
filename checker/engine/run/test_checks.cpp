/*
 * Adapts the processing run's per-group calls to the free functions that do the checking; it keeps
 * no state.
 */
#include "checker/engine/run/test_checks.h"

#include "checker/engine/changes/change_detection.h"
#include "checker/engine/validation/file_validation.h"
#include "checker/engine/versions/version_check.h"

namespace vorn {

// The vorn:: qualifier is needed: the bare name would find this member and call it again without
// end.
void AllTestChecks::CheckVersionGroup(CheckerContext& context, Group<VersionEntry>& group) {
  vorn::CheckVersionGroup(context, group);
}

void AllTestChecks::CheckMonitorGroup(CheckerContext& context, Group<MonitorEntry>& group) {
  CompareMonitorList(context, group);
}

void AllTestChecks::CheckValidationGroup(CheckerContext& context, Group<ValidationEntry>& group) {
  ValidateEnvironmentFile(context, group);
}

}  // namespace vorn
