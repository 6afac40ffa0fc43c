#pragma once
// The checker's three lists: the version list, the monitor list and the validation list. Each
// is a list of groups in the order of the configured environment files; a group holds the
// entries one environment file names for one test.
//
// Ownership: a list owns its groups, a group owns its entries in a vector that is sized once
// when the group is read and never resized, so an entry's address stays valid for as long as
// its group is in a list (moving a group into or out of a list keeps the addresses too). A
// version entry owns its further copies through its next-copy chain. The primary-entry and
// duplicate links are non-owning pointers into the same list, set by the file search; they
// are valid until the list is dropped.
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorn {

// Buffer width of an entry's path, NUL included: paths hold at most 127 characters.
inline constexpr int kEntryPathWidth = 128;

namespace entry_status {
inline constexpr std::uint16_t kFound = 0x01;  // set by the file search
// Version entries: the expected data read from the environment file are incomplete.
inline constexpr std::uint16_t kSizeIncomplete = 0x02;
inline constexpr std::uint16_t kDateIncomplete = 0x04;
inline constexpr std::uint16_t kTimeIncomplete = 0x08;  // time fields or the three date levels
// Version entries: the comparison's findings (version checking sets them).
inline constexpr std::uint16_t kOlder = 0x10;
inline constexpr std::uint16_t kSame = 0x20;
inline constexpr std::uint16_t kNewer = 0x40;
inline constexpr std::uint16_t kSizeDiffers = 0x80;
}  // namespace entry_status

namespace version_check {
inline constexpr std::uint16_t kSize = 1;
inline constexpr std::uint16_t kDate = 2;
inline constexpr std::uint16_t kTime = 4;
}  // namespace version_check

// The fields every entry begins with. Entry is the entry's own type, so that the links of a
// list point at entries of that list's kind.
template <typename Entry>
struct EntryCommon {
  // The first earlier entry of the same list naming the same file; null when there is none.
  Entry* primary = nullptr;
  // Next entry of the chain of entries naming the same file; null at the end of the chain.
  Entry* duplicate_link = nullptr;
  std::uint16_t status = 0;  // entry_status bits
  // Highest notification level of this entry's findings: 0 OK, 1 Warning, 2 Error, 3 Critical.
  std::int16_t level = 0;
  int environment_index = 0;  // position of the environment file in the configured list
  // The file name from the environment file, lower-cased; the search replaces it by the full
  // DOS path where the file was found.
  std::string path;

  bool found() const { return (status & entry_status::kFound) != 0; }
};

// Date and time as version checking compares them.
struct VersionDateTime {
  std::uint16_t year = 0;    // counted from 1980
  std::uint16_t month = 0;   // 1-12
  std::uint16_t day = 0;     // 1-31
  std::uint16_t hour = 0;    // 0-23
  std::uint16_t minute = 0;  // 0-59

  friend bool operator==(const VersionDateTime&, const VersionDateTime&) = default;
};

struct VersionEntry : EntryCommon<VersionEntry> {
  std::int32_t result_offset = 0;  // where this entry's records start in the result file
  // Further copies found by duplicate search, each a version entry of its own.
  std::unique_ptr<VersionEntry> next_copy;
  std::int16_t size_level = 0;   // level when the size differs
  std::int16_t older_level = 0;  // levels by the file's date and time against the expected
  std::int16_t same_level = 0;
  std::int16_t newer_level = 0;
  std::uint16_t checks = 0;  // version_check bits; 0 checks existence only
  VersionDateTime expected;
  std::uint32_t expected_size = 0;
  VersionDateTime actual;  // of the file found
  std::uint32_t actual_size = 0;
};

struct MonitorEntry : EntryCommon<MonitorEntry> {
  std::string result_file_name;  // 8.3 name of the entry's change result file in the work directory
  bool changed = false;
  std::string attributes =
      "all";  // what to watch, from the environment file (at most 255 characters)
};

struct ValidationEntry : EntryCommon<ValidationEntry> {
  std::int32_t result_offset = 0;
};

template <typename Entry>
struct Group {
  int environment_index = 0;
  std::vector<Entry> entries;  // sized once when read, never resized
};

// A list of groups, head first. Iteration runs from the head to the tail.
template <typename Entry>
class GroupList {
 public:
  using GroupType = Group<Entry>;
  using iterator = typename std::list<GroupType>::iterator;
  using const_iterator = typename std::list<GroupType>::const_iterator;

  bool empty() const { return groups_.empty(); }
  std::size_t size() const { return groups_.size(); }
  iterator begin() { return groups_.begin(); }
  iterator end() { return groups_.end(); }
  const_iterator begin() const { return groups_.begin(); }
  const_iterator end() const { return groups_.end(); }
  GroupType& head() { return groups_.front(); }
  GroupType& tail() { return groups_.back(); }

  // Links the group after the tail; it becomes the tail (and the head of an empty list).
  GroupType& Append(GroupType group) {
    groups_.push_back(std::move(group));
    return groups_.back();
  }
  // Takes the group out of the list, wherever it stands. nullopt when it is not in this list.
  std::optional<GroupType> Unlink(const GroupType& group) {
    for (auto it = groups_.begin(); it != groups_.end(); ++it) {
      if (&*it != &group) continue;
      std::optional<GroupType> taken(std::move(*it));
      groups_.erase(it);
      return taken;
    }
    return std::nullopt;
  }

 private:
  std::list<GroupType> groups_;
};

using VersionList = GroupList<VersionEntry>;
using MonitorList = GroupList<MonitorEntry>;
using ValidationList = GroupList<ValidationEntry>;

// The three lists of the current results; they live from one run to the next.
struct CheckerLists {
  VersionList versions;
  MonitorList monitors;
  ValidationList validations;
};

}  // namespace vorn
