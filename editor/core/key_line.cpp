/*
 * Looks for the section's header, then for the key up to the next line that opens with '['. Both
 * tests skip leading blanks and tabs.
 */
#include "editor/core/key_line.h"

#include <algorithm>
#include <string>

#include "platform/dos_path.h"

namespace vorn {

namespace {

std::string_view TrimLeft(std::string_view text) {
  // A blank line gives npos, which min turns into the line's length, leaving it empty.
  text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
  return text;
}

}  // namespace

int KeyLineNumber(const std::vector<std::string_view>& lines, std::string_view section,
                  std::string_view key) {
  const std::string header = "[" + std::string(section) + "]";
  std::size_t i = 0;
  while (i < lines.size() && !StartsWithIgnoreCase(TrimLeft(lines[i]), header)) ++i;
  if (i == lines.size()) return 1;
  const int header_line = static_cast<int>(i + 1);
  for (++i; i < lines.size() && !TrimLeft(lines[i]).starts_with('['); ++i) {
    const std::string_view line = TrimLeft(lines[i]);
    if (!StartsWithIgnoreCase(line, key)) continue;
    // Requiring '=' keeps longer keys out: for CHECK, "CHECKSUM=1" leaves "SUM=1" and is passed
    // over.
    if (TrimLeft(line.substr(key.size())).starts_with('=')) return static_cast<int>(i + 1);
  }
  return header_line;
}

}  // namespace vorn
