/*
 * Finds same-named entries in one pass, using a map from upper-cased path to the first entry seen.
 * The map and the links hold plain pointers, so the entries must stay where they are.
 */
#include "checker/engine/search/duplicate_linking.h"

#include <string>
#include <unordered_map>

#include "platform/dos_path.h"

namespace vorn {
namespace {

template <typename Entry>
class Linker {
 public:
  void Visit(Entry& entry) {
    const auto [first, inserted] = first_by_path_.try_emplace(ToUpperAscii(entry.path), &entry);
    if (inserted) return;
    Entry& primary = *first->second;
    entry.primary = &primary;
    // Inserting right after the primary needs no walk to the chain's end; entries 1, 2 and 3 of
    // one path end up chained 1, 3, 2.
    entry.duplicate_link = primary.duplicate_link;
    primary.duplicate_link = &entry;
  }

 private:
  std::unordered_map<std::string, Entry*> first_by_path_;
};

template <typename Entry>
void LinkEntries(GroupList<Entry>& list) {
  Linker<Entry> linker;
  for (Group<Entry>& group : list) {
    for (Entry& entry : group.entries) linker.Visit(entry);
  }
}

}  // namespace

void LinkSameFiles(VersionList& list) {
  Linker<VersionEntry> linker;
  for (Group<VersionEntry>& group : list) {
    for (VersionEntry& entry : group.entries) {
      for (VersionEntry* copy = &entry; copy != nullptr; copy = copy->next_copy.get()) {
        linker.Visit(*copy);
      }
    }
  }
}

void LinkSameFiles(MonitorList& list) { LinkEntries(list); }
void LinkSameFiles(ValidationList& list) { LinkEntries(list); }

}  // namespace vorn
