#pragma once
// Where a key of an environment file stands, for notes and findings that name its line.
#include <string_view>
#include <vector>

namespace vorn {

// Line number (from 1) of the first line of the key in the first section of that name; the
// section header's when the key has no line there; 1 when there is no such section.
int KeyLineNumber(const std::vector<std::string_view>& lines, std::string_view section,
                  std::string_view key);

}  // namespace vorn
