#pragma once
// The expected version of a version entry, parsed from its value in [FILES1]
// ("1, 0, 0, 54619, 2" or "0, 1, 1, 93, 6, 15, 6, 0, 1, 0, 2").
//
// The value is split at runs of blanks and commas; each token is read by the C atol rule
// (leading white space, a sign, digits; anything after them ignored) and only its low 16 bits
// are kept, except the size (32 bits). The three leading flags say which fields follow, in
// this order: size and size level (size flag); year, month, day (date flag); hour and minute
// (time flag, read only with the date flag); then the older, same and newer levels (date
// flag). Out-of-range fields are clamped: a year below 80 is 1980, a month of 0 or above 12
// and a day of 0 or above 31 are 1, an hour above 23 and a minute above 59 are 0.
//
// Fewer than three tokens give no checks (existence only). A missing field sets the entry's
// incomplete bit of its part (entry_status::kSizeIncomplete, kDateIncomplete,
// kTimeIncomplete; the date levels count with the time) and ends the parse; the fields read
// before it stay.
#include <string_view>

#include "checker/engine/core/lists.h"

namespace vorn {

// Sets checks, the expected fields, the levels and the incomplete bits of entry.
void ParseExpectedVersion(std::string_view value, VersionEntry& entry);

}  // namespace vorn
