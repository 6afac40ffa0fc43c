#pragma once
// The small text rules shared by the environment file's readers.
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// Fields of a record line, separated by '|'. A run of several '|' counts as one separator and
// separators at the start count for nothing, so an empty field is never seen (the C strtok
// rule that every reader of the file follows). The fields are views into line.
void SplitRecordFields(std::string_view line, std::vector<std::string_view>& fields);

// The C atol rule: leading blanks and tabs, an optional sign, decimal digits; 0 when there
// are none. A value beyond the range of long gives the nearest limit.
long LeadingNumber(std::string_view text);

}  // namespace vorn
