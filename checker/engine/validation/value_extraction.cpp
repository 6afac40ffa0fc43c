/*
 * Measures a value by the characters its type accepts: LengthWhile moves on from a start index to
 * the first character outside the set.
 */
#include "checker/engine/validation/value_extraction.h"

namespace vorn {
namespace {

constexpr std::string_view kPathCharacters = "~`!@#$%^&()_-{}\\'.";

constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Returns an index into text, not a count from the start index, so a prefix the caller stepped
// over is part of the length.
template <typename Take>
std::size_t LengthWhile(std::string_view text, std::size_t at, Take take) {
  while (at < text.size() && take(text[at])) ++at;
  return at;
}

}  // namespace

std::size_t ValueLength(char type, std::string_view text) {
  switch (type) {
    case value_type::kText:
      return LengthWhile(text, 0, [](char c) { return c != ' ' && c != '\t' && c != ','; });
    case value_type::kNumber:
      return LengthWhile(text, 0, IsDigit);
    case value_type::kHexadecimal: {
      // In "0x1F," the scan starts at 2 and stops at the comma, giving 4.
      const bool prefix = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
      return LengthWhile(text, prefix ? 2 : 0, IsHexDigit);
    }
    case value_type::kPath: {
      // The colon is not a path character, so the drive has to be stepped over first.
      const bool drive = text.size() >= 2 && IsLetter(text[0]) && text[1] == ':';
      return LengthWhile(text, drive ? 2 : 0, [](char c) {
        return IsLetter(c) || IsDigit(c) || kPathCharacters.find(c) != std::string_view::npos;
      });
    }
    default:
      return 0;
  }
}

}  // namespace vorn
