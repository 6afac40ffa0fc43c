/*
 * Sorts a line by its first non-blank character and its first '=', returning views into the
 * caller's text, which must outlive the result. Values are trimmed first and unquoted second, so
 * blanks inside the quotes survive.
 */
#include "platform/profile_line.h"

namespace vorn {
namespace {

constexpr std::string_view kBlanks = " \t";


std::string_view Unquote(std::string_view value) {
  // The length test keeps a lone quote from matching as both ends.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

std::string_view ProfileKeyValue(std::string_view after_equals) {
  return Unquote(TrimProfileText(after_equals));
}

ProfileLine ClassifyProfileLine(std::string_view line) {
  ProfileLine result;
  const std::size_t first = line.find_first_not_of(kBlanks);
  if (first == std::string_view::npos || line[first] == ';') return result;
  if (line[first] == '[') {
    const std::size_t close = line.find(']', first + 1);
    if (close == std::string_view::npos) return result;
    result.kind = ProfileLine::Kind::kHeader;
    result.name = TrimProfileText(line.substr(first + 1, close - first - 1));
    return result;
  }
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return result;
  result.name = TrimProfileText(line.substr(0, equals));
  if (result.name.empty()) return result;
  result.kind = ProfileLine::Kind::kKey;
  const std::size_t value_begin = line.find_first_not_of(kBlanks, equals + 1);
  // With nothing after '=' this is the line's end. For `K= "a"` it is 3, the opening quote, while
  // value is a.
  result.value_begin = value_begin == std::string_view::npos ? line.size() : value_begin;
  result.value = ProfileKeyValue(line.substr(equals + 1));
  return result;
}

}  // namespace vorn
