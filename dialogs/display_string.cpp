/*
 * Cuts a field's value into plain text or attributes. Each pass of the loop takes one attribute
 * off the front of rest, and a repeated @TBL replaces the earlier one. The first malformed
 * attribute discards the whole result.
 */
#include "dialogs/display_string.h"

#include "platform/dos_path.h"

namespace vorn {

std::optional<DisplayString> ParseDisplayString(std::string_view value, std::string& error) {
  DisplayString result;
  if (value.empty() || value.front() != '@') {
    result.text = std::string(value);
    return result;
  }
  const auto fail = [&](std::string_view why) {
    error = "display string \"" + std::string(value) + "\": " + std::string(why);
    return std::nullopt;
  };
  std::string_view rest = value;
  while (!rest.empty()) {
    if (rest.front() != '@') return fail("text after the attributes");
    const std::size_t open = rest.find('(');
    if (open == std::string_view::npos) return fail("'(' missing");
    const std::string_view name = rest.substr(1, open - 1);
    std::size_t close = std::string_view::npos;
    // Taken by position, before any search for ')': @DLM())@TBL(X) gives ')' as the delimiter.
    if (EqualsIgnoreCase(name, "DLM")) {
      // exactly one character, which may itself be '(' , ')' or '@'
      if (rest.size() < open + 3 || rest[open + 2] != ')') {
        return fail("@DLM takes one character");
      }
      close = open + 2;
    } else {
      // In @TBL(C:\A(1)\B) the ')' after 1 is followed by '\', so the search moves on to the last
      // one.
      for (std::size_t at = rest.find(')', open); at != std::string_view::npos;
           at = rest.find(')', at + 1)) {
        if (at + 1 == rest.size() || rest[at + 1] == '@') {
          close = at;
          break;
        }
      }
      if (close == std::string_view::npos) return fail("')' missing");
    }
    const std::string argument(rest.substr(open + 1, close - open - 1));
    if (EqualsIgnoreCase(name, "BITMAP")) {
      result.bitmap = argument;
    } else if (EqualsIgnoreCase(name, "TBL")) {
      result.table = argument;
    } else if (EqualsIgnoreCase(name, "DLM")) {
      // Index 0 exists because the @DLM check above let exactly one character through.
      result.delimiter = argument[0];
    } else if (!EqualsIgnoreCase(name, "PRT")) {
      return fail("unknown attribute @" + std::string(name));
    }
    rest.remove_prefix(close + 1);
  }
  return result;
}

}  // namespace vorn
