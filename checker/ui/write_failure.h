#pragma once
// The report of a settings file that could not be written (exclamation beep, string 8023
// naming the file, caption "VORN PRO", owned by the main window).
#include <string_view>

namespace vorn {

struct CheckerContext;

void ReportWriteFailure(CheckerContext& context, std::string_view file);

}  // namespace vorn
