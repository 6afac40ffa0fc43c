/*
 * Packs an entry reference into the single integer a list item can carry and unpacks it again, so
 * that the selected rows lead back to their entries.
 */
#include "editor/ui/entries/entry_marks.h"

namespace vorn {
namespace {
// Bit 30 holds the list, the bits below it the index: index 2 with a path becomes 0x40000002.
constexpr std::intptr_t kWithPathBit = std::intptr_t{1} << 30;
}  // namespace

std::intptr_t EncodeEntryRef(EntryRef ref) {
  return (ref.with_path ? kWithPathBit : 0) | static_cast<std::intptr_t>(ref.index);
}

EntryRef DecodeEntryRef(std::intptr_t data) {
  return EntryRef{(data & kWithPathBit) != 0, static_cast<std::size_t>(data & (kWithPathBit - 1))};
}

std::vector<EntryRef> SelectedEntries(const Control& list) {
  std::vector<EntryRef> refs;
  for (int item : list.GetSelItems()) refs.push_back(DecodeEntryRef(list.GetItemData(item)));
  return refs;
}

}  // namespace vorn
