#pragma once
// The word vorncheck names an outcome with: on the last line of its output and in its JSON
// report.
#include <cstdint>

#include "checker/engine/core/run_state.h"

namespace vorn {

inline const char* OutcomeWord(std::int16_t overall) {
  switch (overall) {
    case outcome::kNotRun:
      return "No test was run";
    case outcome::kSuccess:
      return "Success";
    case outcome::kWarning:
      return "Warning";
    case outcome::kError:
      return "Error";
    default:
      return "Critical";  // levels above 3 come only from hand-written rules
  }
}

}  // namespace vorn
