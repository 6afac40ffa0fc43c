#pragma once
// The checks of the three tests as one TestChecks for the processing run: a version group
// goes to version checking (version_check.h), a monitor group to change detection
// (change_detection.h), a validation group to validation (file_validation.h). Each raises its
// test's outcome and lets RunCancelled through to the pass. An environment file without
// usable validation rules is passed over, as validation itself reports it.
#include "checker/engine/run/processing_run.h"

namespace vorn {

class AllTestChecks final : public TestChecks {
 public:
  void CheckVersionGroup(CheckerContext& context, Group<VersionEntry>& group) override;
  void CheckMonitorGroup(CheckerContext& context, Group<MonitorEntry>& group) override;
  void CheckValidationGroup(CheckerContext& context, Group<ValidationEntry>& group) override;
};

}  // namespace vorn
