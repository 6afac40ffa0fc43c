#pragma once
// What the versions and monitoring windows share about their two entry lists: the reference
// from a list item to its entry, the marks that say which entries are selected, and the Enter
// key of the list.
//
// An item's data names its entry by list (with a path or without) and index. References are
// only good until the lists change; the windows rebuild their list after every change.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "dialogs/control.h"
#include "dialogs/dialog_procedure.h"
#include "editor/core/document.h"

namespace vorn {

struct EntryRef {
  bool with_path = false;
  std::size_t index = 0;
  friend bool operator==(const EntryRef&, const EntryRef&) = default;
};

std::intptr_t EncodeEntryRef(EntryRef ref);
EntryRef DecodeEntryRef(std::intptr_t data);

template <typename Entry>
Entry* EntryAt(EntryLists<Entry>& lists, EntryRef ref) {
  std::vector<Entry>& list = ref.with_path ? lists.with_path : lists.without_path;
  return ref.index < list.size() ? &list[ref.index] : nullptr;
}

template <typename Entry>
void ClearMarks(EntryLists<Entry>& lists) {
  for (Entry& entry : lists.with_path) entry.marked = false;
  for (Entry& entry : lists.without_path) entry.marked = false;
}

// Marks the first entry with a path, else the first without.
template <typename Entry>
void MarkFirst(EntryLists<Entry>& lists) {
  if (!lists.with_path.empty()) {
    lists.with_path.front().marked = true;
  } else if (!lists.without_path.empty()) {
    lists.without_path.front().marked = true;
  }
}

// The entries of the list's selected items, in item order.
std::vector<EntryRef> SelectedEntries(const Control& list);

// Clears every mark, then marks the entry of every selected item.
template <typename Entry>
void MarkSelected(EntryLists<Entry>& lists, const Control& list) {
  ClearMarks(lists);
  for (EntryRef ref : SelectedEntries(list)) {
    if (Entry* entry = EntryAt(lists, ref)) entry->marked = true;
  }
}

// Takes the entries out of their lists (each list from its last index down, so that the
// other references stay good).
template <typename Entry>
void EraseEntries(EntryLists<Entry>& lists, std::vector<EntryRef> refs) {
  std::sort(refs.begin(), refs.end(), [](EntryRef a, EntryRef b) {
    return a.with_path != b.with_path ? a.with_path : a.index > b.index;
  });
  for (EntryRef ref : refs) {
    std::vector<Entry>& list = ref.with_path ? lists.with_path : lists.without_path;
    if (ref.index < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(ref.index));
  }
}

// Enter in the list asks to edit the entry, as the list's field procedure does.
class ListEnterKey final : public FieldProcedure {
 public:
  explicit ListEnterKey(std::function<void()> edit) : edit_(std::move(edit)) {}
  bool OnKey(Dialog&, Control&, const KeyStroke& stroke) override {
    if (stroke.IsDown(vk::kReturn)) {
      edit_();
      return true;
    }
    return false;
  }

 private:
  std::function<void()> edit_;
};

}  // namespace vorn
