#pragma once
// Starting other programs: the user's utilities (menu commands 2000 + i) and the rules editor
// for one environment file. Neither is waited for; the checker learns only whether the start
// succeeded. A start that fails is reported once (exclamation beep, no caption, exclamation
// icon, task-modal, owned by the main window) with the text for the start's answer, followed
// by the program word of the command line (up to its first white space) as far as it fits in
// 255 characters; nothing else changes.
//
// Utilities start through the platform's WinExec with their command line as configured (no
// shell: the first word is the program, the rest its arguments, split at blanks). The editor
// is the suite's vornedit with the environment file's path as its one argument, so a path
// holding blanks stays whole; its command line for the report is "vornedit <path>".
#include <string>
#include <string_view>

namespace vorn {

struct CheckerContext;

inline constexpr int kFirstUtilityCommand = 2000;

// The report's text for a start's answer (below 32) and the command line that failed.
std::string StartFailureText(CheckerContext& context, int answer, std::string_view command_line);

// Runs the utility of a menu command. Commands below 2000, and numbers beyond the configured
// utilities, start nothing. True when a program was started.
bool RunUtility(CheckerContext& context, int command);

// Starts the rules editor on an environment file. True when it was started.
bool RunEditor(CheckerContext& context, std::string_view environment_file);

}  // namespace vorn
