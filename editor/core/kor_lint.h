#pragma once
// What a provider should know about an environment file before shipping it: everything the
// editor's checks refuse or would change, and everything the checker would misread.
//
// Findings: names that fail the path check (entries, file records, fast path elements),
// parameter values that fail the value check, records the editor keeps as written because
// they lack fields, lines the editor drops or changes on a save, message numbers that name
// no message, record lines longer than the checker reads (255) or any line longer than the
// editor writes (298), a missing or wrong name stamp, an unsupported format.
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

class Machine;
class Profiles;
class StringLoader;

struct LintFinding {
  int line = 0;  // line of the file; the section's or 1 for what has no line of its own
  std::string text;
};

// Findings in line order. Returns false, with error set to the host errno, when the file
// cannot be read.
bool LintEnvironmentFile(Machine& machine, Profiles& profiles, StringLoader& strings,
                         std::string_view dos_path, std::vector<LintFinding>& findings,
                         int& error);

}  // namespace vorn
