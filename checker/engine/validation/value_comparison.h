#pragma once
// Comparison of an actual value on a configuration line with a value of a parameter rule, by
// the rule value's type: 'n' and 'h' as signed 32-bit numbers (base 10 and 16; a leading 0x
// is accepted in base 16; out of range numbers stop at the limits), everything else as text
// without regard to case (letters folded to capitals), where for 'p' only the file name and
// extension of the actual path count. The answer is negative, 0 or positive: actual against
// expected.
#include <cstdint>
#include <string_view>

namespace vorn {

int CompareValue(char type, std::string_view actual, std::string_view expected);

// The leading number of text in base 10 or 16, as strtol on a 32-bit long reads it.
std::int32_t ToNumber(std::string_view text, int base);

}  // namespace vorn
