#pragma once
// Saving the settings record (Save, Save As, and the question at exit).
//
// SaveInitializationFile writes user_name, machine_name and work_directory (without its
// trailing '\' unless a root) to VORN.INI [general], only when the initialization file
// changed flag is set. SaveConfigurationFile writes VORN.CFG when its flag is set or always
// is true (Save As), in this order: [general] archive; kor1 ... korN for every configured
// entry whatever its status, and kor(N+1) ... kor20 deleted; [logging]; the [utilities]
// pairs, with every pair beyond the count deleted; [automatic_processing]
// enable_auto_processing and run_at_windows_startup, the start-up registration of WIN.INI,
// then terminate_upon_completion, the three schedules and maximize. tabs, change_span and
// [PROVIDER] are never written. The hourglass shows while writing.
//
// A write that fails is reported (exclamation beep, string 8023 naming the file) and the
// flag stays set, so the changes are still in memory and offered again; the other keys are
// still written.
#include <string_view>

namespace vorn {

struct CheckerContext;

bool SaveInitializationFile(CheckerContext& context);
bool SaveConfigurationFile(CheckerContext& context, bool always);

// The report of a settings file that could not be written: exclamation beep, string 8023
// naming the file, caption "VORN PRO", owned by the main window.
void ReportWriteFailure(CheckerContext& context, std::string_view file);

}  // namespace vorn
