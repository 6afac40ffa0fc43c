/*
 * Reduces two values to -1, 0 or 1. The rule value's type picks the route: numbers pass through
 * ToNumber and are subtracted, text is compared character by character.
 */
#include "checker/engine/validation/value_comparison.h"

#include <cstdlib>
#include <limits>
#include <string>

#include "checker/engine/validation/value_extraction.h"
#include "platform/dos_path.h"

namespace vorn {
namespace {

// Takes a long long because the difference of two 32-bit numbers may not fit in 32 bits:
// 2147483647 minus -2147483648 is 4294967295.
int Sign(long long difference) { return difference < 0 ? -1 : (difference > 0 ? 1 : 0); }

int CompareFolded(std::string_view a, std::string_view b) {
  const std::size_t length = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < length; ++i) {
    const int difference = static_cast<unsigned char>(ToUpperAscii(a[i])) -
                           static_cast<unsigned char>(ToUpperAscii(b[i]));
    if (difference != 0) return Sign(difference);
  }
  // When one text begins the other, the shorter comes first: "AB" against "ABC" gives -1.
  return Sign(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
}

}  // namespace

std::int32_t ToNumber(std::string_view text, int base) {
  // strtoll needs a terminating NUL, which a string_view does not promise. Text without a leading
  // number gives 0.
  const std::string terminated(text);
  const long long value = std::strtoll(terminated.c_str(), nullptr, base);
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

int CompareValue(char type, std::string_view actual, std::string_view expected) {
  switch (type) {
    case value_type::kNumber:
    case value_type::kHexadecimal: {
      const int base = type == value_type::kNumber ? 10 : 16;
      return Sign(static_cast<long long>(ToNumber(actual, base)) - ToNumber(expected, base));
    }
    case value_type::kPath:
      return CompareFolded(DosFileName(actual), expected);
    default:
      return CompareFolded(actual, expected);
  }
}

}  // namespace vorn
