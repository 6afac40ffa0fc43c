/*
 * Reduces the outcomes of the tests to one number and turns that into a light, label, sound and
 * window action for the view. ShowOutcome gathers the overall value, the window state and the
 * settings; DecideOutcomeDisplay maps them without touching the context, so its result depends on
 * its arguments alone. ResetResults uses the same mapping with kNotRun once the lists are dropped.
 */
#include "checker/engine/core/outcome.h"

#include <algorithm>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/list_dropping.h"
#include "platform/dos_path.h"

namespace vorn {
namespace {

std::int16_t OverallOutcome(const CheckerContext& context) {
  const RunData& run = context.run;
  std::int16_t overall = outcome::kNotRun;
  // The flags must stand in the order of Index(kind), because the loop reads them and the outcomes
  // with the same index.
  const bool listed[kTestCount] = {!context.lists.versions.empty(), !context.lists.monitors.empty(),
                                   !context.lists.validations.empty()};
  for (TestKind kind : kAllTests) {
    // With versions at 1 and monitors at 3 but an empty monitor list, the 3 is skipped and the
    // versions' 1 counts.
    if (listed[Index(kind)]) overall = std::max(overall, run.outcomes[Index(kind)]);
  }
  return overall;
}

bool StaysMinimised(std::int16_t overall, std::string_view maximize) {
  if (overall == outcome::kSuccess) return !EqualsIgnoreCase(maximize, "always");
  if (overall == outcome::kWarning) {
    return EqualsIgnoreCase(maximize, "on_request") || EqualsIgnoreCase(maximize, "on_errors");
  }
  // Outcomes 2 and 3 both end here; kNotRun does not, as the caller returns before asking.
  return EqualsIgnoreCase(maximize, "on_request");
}

}  // namespace

OutcomeDisplay DecideOutcomeDisplay(std::int16_t overall, const OutcomeCircumstances& circumstances) {
  using Light = OutcomeDisplay::Light;
  using Label = OutcomeDisplay::Label;
  using Sound = OutcomeDisplay::Sound;
  using WindowAction = OutcomeDisplay::WindowAction;
  OutcomeDisplay display;
  display.overall = overall;
  // The defaults of OutcomeDisplay already describe this case: black light, no label, Results
  // disabled, focus moved.
  if (overall <= outcome::kNotRun) return display;
  display.results_enabled = true;
  if (overall == outcome::kSuccess) {
    display.light = Light::kGreen;
    display.label = Label::kSuccess;
    display.sound = Sound::kDefault;
  } else if (overall == outcome::kWarning) {
    display.light = Light::kYellow;
    display.label = Label::kWarning;
    display.sound = Sound::kAsterisk;
  } else {
    display.light = Light::kRed;
    display.label = Label::kError;
    display.sound = Sound::kExclamation;
  }
  if (!circumstances.minimised || !StaysMinimised(overall, circumstances.maximize)) {
    display.action = WindowAction::kRestore;
    return display;
  }
  // The sound chosen by outcome above is taken back, since a window that stays minimised is
  // silent.
  display.sound = Sound::kNone;
  display.action = circumstances.automatic && circumstances.terminate ? WindowAction::kClose
                                                                      : WindowAction::kFlash;
  return display;
}

void ShowOutcome(CheckerContext& context) {
  context.run.overall = OverallOutcome(context);
  OutcomeCircumstances circumstances;
  circumstances.minimised = context.view.IsMinimised();
  circumstances.maximize = context.settings.maximize;
  circumstances.automatic = context.run.automatic;
  circumstances.terminate = context.settings.terminate_upon_completion != 0;
  context.view.ShowOutcome(DecideOutcomeDisplay(context.run.overall, circumstances));
}

void ResetResults(CheckerContext& context) {
  DropVersionList(context);
  DropMonitorList(context);
  DropValidationList(context);
  context.run.outcomes.fill(outcome::kNotRun);
  context.run.overall = outcome::kNotRun;
  context.view.ShowOutcome(DecideOutcomeDisplay(outcome::kNotRun, {}));
  context.view.RefreshMainWindow();
}

}  // namespace vorn
