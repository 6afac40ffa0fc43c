/*
 * Scans the text once from left to right, gathers the digits as a positive value and applies the
 * sign last.
 */
#include "checker/engine/core/leading_number.h"

#include <cstddef>
#include <limits>

namespace vorn {
namespace {

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::int64_t LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    // Tested before multiplying, because signed overflow is undefined. After 922337203685477580 a
    // digit 7 still fits, while an 8 returns the limit, which with a minus sign is the exact
    // value.
    if (value > (kLimit - digit) / 10) return negative ? std::numeric_limits<std::int64_t>::min() : kLimit;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

}  // namespace vorn
