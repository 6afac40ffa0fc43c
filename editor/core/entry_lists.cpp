#include "editor/core/entry_lists.h"

#include <cstdint>
#include <cstring>

namespace vorn {

int CompareEntryNames(std::string_view a, std::string_view b) {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  // Neighbours in a list mostly share a long start: bytes that are the same, and so the same
  // in capitals, are passed over eight at a time.
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= common; i += sizeof(std::uint64_t)) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a.data() + i, sizeof x);
    std::memcpy(&y, b.data() + i, sizeof y);
    if (x != y) break;
  }
  for (; i < common; ++i) {
    const auto x = static_cast<unsigned char>(ToUpperAscii(a[i]));
    const auto y = static_cast<unsigned char>(ToUpperAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool NameHasPath(std::string_view name) { return name.find('\\') != std::string_view::npos; }

}  // namespace vorn
