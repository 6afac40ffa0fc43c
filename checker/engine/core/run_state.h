#pragma once
// The state of processing runs, kept from one run to the next.
#include <array>
#include <cstdint>
#include <string>

#include "checker/engine/core/settings.h"

namespace vorn {

enum class RunState : std::int16_t {
  kIdle = 0,
  kRunning = 1,    // the processing window is open; the idle loop performs the run
  kCancelled = 2,  // Cancel pressed, or a log could not be started
  kArchiving = 3,  // archive copies are being made; events are not pumped
};

// Notification levels as outcomes: -1 the test did not run, then Success, Warning, Error,
// Critical (shown as Error). Levels combine by maximum.
namespace outcome {
inline constexpr std::int16_t kNotRun = -1;
inline constexpr std::int16_t kSuccess = 0;
inline constexpr std::int16_t kWarning = 1;
inline constexpr std::int16_t kError = 2;
inline constexpr std::int16_t kCritical = 3;
}  // namespace outcome

struct RunData {
  RunState state = RunState::kIdle;
  // Set at start-up when automatic processing is enabled; cleared when the first run ends,
  // so later runs are manual.
  bool automatic = false;
  // The tests of the current run, fixed when its loading starts.
  std::array<bool, kTestCount> selected = {false, false, false};
  std::array<std::int16_t, kTestCount> outcomes = {outcome::kNotRun, outcome::kNotRun,
                                                   outcome::kNotRun};
  std::int16_t overall = outcome::kNotRun;
  // The tests whose log entry the current run has merged into their log file; the logs of
  // the others are as they were before the run.
  std::array<bool, kTestCount> logged = {false, false, false};
  // Progress texts: the current test's text and the last shortened path shown by show file.
  std::string test_text;
  std::string shown_path;
  // Record id counter of the validation result file; the validation pass starts it at 0.
  long validation_record_id = 0;

  bool running() const { return state == RunState::kRunning; }
  void RaiseOutcome(TestKind kind, std::int16_t level) {
    std::int16_t& current = outcomes[Index(kind)];
    if (level > current) current = level;
  }
};

}  // namespace vorn
