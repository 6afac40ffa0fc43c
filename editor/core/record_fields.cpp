#include "editor/core/record_fields.h"

#include <climits>

namespace vorn {

void SplitRecordFields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  // A loop over the characters: the fields are short, a search call per field costs more.
  const char* const end = line.data() + line.size();
  const char* start = nullptr;
  for (const char* c = line.data(); c != end; ++c) {
    if (*c != '|') {
      if (start == nullptr) start = c;
    } else if (start != nullptr) {
      fields.emplace_back(start, static_cast<std::size_t>(c - start));
      start = nullptr;
    }
  }
  if (start != nullptr) fields.emplace_back(start, static_cast<std::size_t>(end - start));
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
  // Up to 18 digits cannot pass the range of long: no check is needed.
  if (digits.size() <= 18) {
    for (char c : digits) value = value * 10 + (c - '0');
    return negative ? -value : value;
  }
  for (char c : digits) {
    const int digit = c - '0';
    if (!negative && value > (LONG_MAX - digit) / 10) return LONG_MAX;
    if (negative && value < (LONG_MIN + digit) / 10) return LONG_MIN;
    value = negative ? value * 10 - digit : value * 10 + digit;
  }
  return value;
}

}  // namespace vorn
