#pragma once
// The file names whose stamp ISVALIDKORFILE can accept: a name and extension of at most 12
// characters, the extension .KOR, and only the characters a DOS name may hold. A file written
// under any other name can never pass the check, whatever its stamp says.
#include <cstddef>
#include <string_view>

#include "platform/dos_path.h"

namespace vorn {

inline constexpr std::size_t kLongestStampedName = 12;

inline bool IsStampedNameCharacter(char c) {
  constexpr std::string_view kPunctuation = "~`!@#$%^&()_-{}\\'.";
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  const bool digit = c >= '0' && c <= '9';
  return letter || digit || kPunctuation.find(c) != std::string_view::npos;
}

// Why no check accepts the stamp of a file named name (its name and extension), as a phrase
// about the name ("has more than 12 characters"); nullptr when a check can.
inline const char* WhyNameIsUnstampable(std::string_view name) {
  if (name.size() > kLongestStampedName) return "has more than 12 characters";
  for (char c : name) {
    if (!IsStampedNameCharacter(c)) return "holds a character that no DOS name holds";
  }
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos || !EqualsIgnoreCase(name.substr(dot), ".kor")) {
    return "has not the extension .KOR";
  }
  return nullptr;
}

}  // namespace vorn
