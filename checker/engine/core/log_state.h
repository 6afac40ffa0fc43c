#pragma once
// The log entries a run has open, one per test kind; written by log_files.h.
#include <array>
#include <string>

#include "checker/engine/core/settings.h"
#include "platform/text_file.h"

namespace vorn {

// The entry of one kind while it is open.
struct OpenLog {
  std::string temporary_path;  // DOS path; empty when no entry is open
  TextWriter stream;
};

struct LogState {
  std::array<OpenLog, kTestCount> open;
};

}  // namespace vorn
