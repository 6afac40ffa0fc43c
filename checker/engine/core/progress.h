#pragma once
// The progress display and cancel test of a processing run. Every form first pumps pending
// host events (where a click on Cancel sets the run state to cancelled), then shows its text
// in the processing window, or in the main window's title while that is minimised.
//
// Cancel: when the run state is no longer running after the pump, ShowEnvironmentFile,
// ShowFile and ShowDirectory throw RunCancelled instead of returning. The recovery point is
// the try block of the current test pass or of the file search; nothing else catches it and
// it never leaves the engine.
#include <optional>
#include <string>
#include <string_view>

#include "checker/engine/core/run_state.h"

namespace vorn {

struct CheckerContext;

struct RunCancelled {};

// Pumps pending host events, unless archiving (archive copies are not to be interrupted).
void PumpMessages(CheckerContext& context);

// Stores the test's text and, unless the main window is minimised, shows it in item 103.
// Returns the run state; never throws.
RunState ShowTest(CheckerContext& context, std::string text);

// Unless the main window is minimised, shows in item 102 the KOR_NAME, KOR_EXTENDED_NAME and
// KOR_VERSION of the environment file's [GENERAL] section, one per line (missing keys and an
// unreadable file show empty lines).
void ShowEnvironmentFile(CheckerContext& context, std::string_view environment_file);

// Shows "<test text>\n<shortened path>" in item 103, or as the title while minimised.
// nullopt shows the last path again.
void ShowFile(CheckerContext& context, std::optional<std::string_view> path);

// Shows the shortened directory alone, in item 103 or as the title while minimised.
void ShowDirectory(CheckerContext& context, std::string_view directory);

// The path lower-cased; one of more than 24 characters becomes its first 3 characters, "..."
// and the tail beginning at the left-most '\' among its last 24 characters (the last 24
// characters when there is none there), so the result is at most 30 characters long.
std::string ShortenPath(std::string_view path);

}  // namespace vorn
