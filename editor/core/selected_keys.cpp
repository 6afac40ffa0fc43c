#include "editor/core/selected_keys.h"

#include <algorithm>
#include <bitset>
#include <cstring>

#include "platform/dos_path.h"

namespace vorn {

namespace {

constexpr char kCtrlZ = 0x1A;

// The lines of text (up to its first Ctrl-Z) that can be a section header or a line of one
// of the names, each with its line end.
std::string IndexedLines(std::string_view text, const std::vector<std::string_view>& names) {
  if (const void* ctrl_z = std::memchr(text.data(), kCtrlZ, text.size())) {
    text = text.substr(0, static_cast<std::size_t>(static_cast<const char*>(ctrl_z) - text.data()));
  }
  // Most lines of a large file begin with two characters no name begins with: the pairs of
  // first characters a name can begin with, in capitals (a one-character name with any second).
  std::bitset<256 * 256> name_starts;
  auto pair = [](char first, char second) {
    return static_cast<unsigned char>(ToUpperAscii(first)) * 256u +
           static_cast<unsigned char>(ToUpperAscii(second));
  };
  for (std::string_view name : names) {
    if (name.size() > 1) {
      name_starts.set(pair(name[0], name[1]));
    } else {
      for (int second = 0; second < 256; ++second) {
        name_starts.set(pair(name[0], static_cast<char>(second)));
      }
    }
  }
  auto may_matter = [&](std::string_view line) {
    std::size_t first = 0;
    while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) ++first;
    if (first == line.size()) return false;
    if (line[first] == '[') return true;
    const std::string_view rest = line.substr(first);
    if (rest.size() > 1 && !name_starts.test(pair(rest[0], rest[1]))) return false;
    return std::any_of(names.begin(), names.end(),
                       [rest](std::string_view name) { return StartsWithIgnoreCase(rest, name); });
  };
  std::string kept;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t lf = text.find('\n', begin);
    const std::size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
    const std::string_view line = text.substr(begin, next - begin);
    if (may_matter(line)) kept += line;
    begin = next;
  }
  return kept;
}

}  // namespace

SelectedKeys::SelectedKeys(std::string_view text, std::initializer_list<std::string_view> names)
    : names_(names), lines_(IndexedLines(text, names_)) {}

std::optional<std::string_view> SelectedKeys::Value(std::string_view section,
                                                    std::string_view key) const {
  const bool selected = std::any_of(names_.begin(), names_.end(),
                                    [key](std::string_view name) { return EqualsIgnoreCase(name, key); });
  if (!selected) return std::nullopt;
  return lines_.Value(section, key);
}

}  // namespace vorn
