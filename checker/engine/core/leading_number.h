#pragma once
// The C atol rule: leading white space, an optional sign, then decimal digits; anything after
// them is ignored and no digits give 0. Values beyond the 64-bit range stop at its limits.
#include <cstdint>
#include <string_view>

namespace vorn {

std::int64_t LeadingNumber(std::string_view text);

}  // namespace vorn
