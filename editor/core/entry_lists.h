#pragma once
// Placement of version and monitor entries in their two lists.
//
// A name with a backslash goes to the list of entries with a path, any other to the list
// without. In its list an entry goes before the first entry whose name is greater than its
// own, so after every entry of an equal name: entries of one name keep the order in which
// they came, and the first of them, whose value the checker reads for all, stays first.
// Names compare without regard to case, letters folded to capitals.
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/core/document.h"
#include "platform/dos_path.h"

namespace vorn {

// <0, 0, >0 as a sorts before, with or after b.
int CompareEntryNames(std::string_view a, std::string_view b);
bool NameHasPath(std::string_view name);

// Index at which an entry named name is placed in list.
// Searched from the end, so that a sorted file is read in linear time.
template <typename Entry>
std::size_t EntryPlacement(const std::vector<Entry>& list, std::string_view name) {
  for (std::size_t i = list.size(); i-- > 0;) {
    if (CompareEntryNames(list[i].name, name) <= 0) return i + 1;
  }
  return 0;
}

template <typename Entry>
std::vector<Entry>& ListFor(EntryLists<Entry>& lists, std::string_view name) {
  return NameHasPath(name) ? lists.with_path : lists.without_path;
}

// Lower-cases the entry's name and places it; returns its index in the list it went to.
template <typename Entry>
std::size_t InsertEntry(EntryLists<Entry>& lists, Entry entry) {
  entry.name = ToLowerAscii(entry.name);
  std::vector<Entry>& list = ListFor(lists, entry.name);
  const std::size_t index = EntryPlacement(list, entry.name);
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
  return index;
}

}  // namespace vorn
