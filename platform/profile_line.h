#pragma once
// How the profile functions read one line of an INI file: a section header, a key line or
// neither (comments, blank lines, text without '='). Every reader that must answer as the
// profile functions do classifies its lines here.
#include <cstddef>
#include <string_view>

namespace vorn {

struct ProfileLine {
  enum class Kind { kOther, kHeader, kKey } kind = Kind::kOther;
  std::string_view name;        // the section or the key, without blanks around it
  std::size_t value_begin = 0;  // where the key's value starts in the line
  std::string_view value;       // trimmed, one pair of enclosing double quotes taken off
};

ProfileLine ClassifyProfileLine(std::string_view line);

// Without leading and trailing blanks and tabs. Inline: every profile look-up trims its names.
inline std::string_view TrimProfileText(std::string_view text) {
  const auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// A key line's value from the text after its first '=': trimmed, one pair of enclosing double
// quotes taken off.
std::string_view ProfileKeyValue(std::string_view after_equals);

}  // namespace vorn
