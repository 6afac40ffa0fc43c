#pragma once
// How far a value of a parameter rule's type reaches on a configuration line, from the first
// character of text:
//   't' a word: every character up to the first blank, tab or comma
//   'n' decimal digits only (30K gives 30)
//   'h' an optional 0x (either case), then hexadecimal digits
//   'p' a path: an optional drive letter and colon, then letters, digits and the characters
//       ~`!@#$%^&()_-{}\'. (the backslash separates the directories)
// Any other type takes nothing. The extracted value is text.substr(0, length).
#include <cstddef>
#include <string_view>

namespace vorn {

namespace value_type {
inline constexpr char kNumber = 'n';
inline constexpr char kHexadecimal = 'h';
inline constexpr char kText = 't';
inline constexpr char kPath = 'p';
}  // namespace value_type

std::size_t ValueLength(char type, std::string_view text);

}  // namespace vorn
