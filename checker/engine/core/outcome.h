#pragma once
// The outcome of the tests as the main window shows it.
//
// The overall outcome is the highest outcome of the tests whose list is not empty (a test
// that found nothing to look at does not count, whatever its outcome); -1 when every list is
// empty. Its display:
//
//   overall  light    label    sound        stays minimised when the maximize rule is
//   -1       blklite  none     none         (nothing shown; the focus moves)
//   0        grnlite  Success  default      anything but "always"
//   1        yellite  Warning  asterisk     "on_request" or "on_errors"
//   2, 3     redlite  Error    exclamation  "on_request"
//
// A window that is not minimised, or not to stay so, sounds and is restored with the focus on
// Results. One that stays minimised is closed after an automatic run with "terminate upon
// completion", and flashed otherwise. An unknown maximize word stays minimised only on
// Success.
#include <cstdint>
#include <string_view>

#include "checker/engine/core/run_view.h"

namespace vorn {

struct CheckerContext;

struct OutcomeCircumstances {
  bool minimised = false;
  std::string_view maximize;  // the maximize rule
  bool automatic = false;     // this run is the automatic one
  bool terminate = false;     // terminate upon completion
};

OutcomeDisplay DecideOutcomeDisplay(std::int16_t overall, const OutcomeCircumstances& circumstances);

// Recomputes the overall outcome from the lists and hands its display to the run view. Also
// used by Archive Now.
void ShowOutcome(CheckerContext& context);

// After Load Configuration or a change of the configured environment files: the lists are
// dropped, every outcome becomes -1, and the view shows the black light.
void ResetResults(CheckerContext& context);

}  // namespace vorn
