/*
 * Hands each kind of group to the free function that tests it.
 */
#include "checker/engine/test_checks.h"

#include "checker/engine/change_detection.h"
#include "checker/engine/file_validation.h"
#include "checker/engine/version_check.h"

namespace vorn {

void AllTestChecks::CheckVersionGroup(CheckerContext& context, Group<VersionEntry>& group) {
  // The qualification is needed: the member of the same name hides the free function and would
  // call itself.
  vorn::CheckVersionGroup(context, group);
}

void AllTestChecks::CheckMonitorGroup(CheckerContext& context, Group<MonitorEntry>& group) {
  CompareMonitorList(context, group);
}

void AllTestChecks::CheckValidationGroup(CheckerContext& context, Group<ValidationEntry>& group) {
  ValidateEnvironmentFile(context, group);
}

}  // namespace vorn
