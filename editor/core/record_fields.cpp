#include "editor/core/record_fields.h"

#include <climits>

namespace vorn {

void SplitRecordFields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t position = 0;
  while (position < line.size()) {
    const std::size_t start = line.find_first_not_of('|', position);
    if (start == std::string_view::npos) break;
    std::size_t stop = line.find('|', start);
    if (stop == std::string_view::npos) stop = line.size();
    fields.push_back(line.substr(start, stop - start));
    position = stop;
  }
}

namespace {

// The digits of a leading number with its sign, as strtol would take them.
std::string_view NumberPrefix(std::string_view text, bool& negative) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return text.substr(digits, i - digits);
}

}  // namespace

long LeadingNumber(std::string_view text) {
  bool negative = false;
  const std::string_view digits = NumberPrefix(text, negative);
  long value = 0;
  for (char c : digits) {
    const int digit = c - '0';
    if (!negative && value > (LONG_MAX - digit) / 10) return LONG_MAX;
    if (negative && value < (LONG_MIN + digit) / 10) return LONG_MIN;
    value = negative ? value * 10 - digit : value * 10 + digit;
  }
  return value;
}

}  // namespace vorn
