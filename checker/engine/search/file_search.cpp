#include "checker/engine/search/file_search.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <type_traits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/memory_allocator.h"
#include "checker/engine/core/progress.h"
#include "checker/engine/core/run_view.h"
#include "checker/engine/search/duplicate_linking.h"
#include "platform/directory_search.h"
#include "platform/dos_path.h"
#include "platform/drive_walk.h"
#include "platform/machine.h"

namespace vorn {
namespace {

// dir, a backslash unless dir ends with one, and name.
std::string BuildPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (path.empty() || path.back() != '\\') path += '\\';
  path += name;
  return path;
}

void RecordActual(VersionEntry& entry, const FindData& found) {
  entry.actual.year = static_cast<std::uint16_t>(found.date >> 9);
  entry.actual.month = static_cast<std::uint16_t>((found.date >> 5) & 0x0F);
  entry.actual.day = static_cast<std::uint16_t>(found.date & 0x1F);
  entry.actual.hour = static_cast<std::uint16_t>(found.time >> 11);
  entry.actual.minute = static_cast<std::uint16_t>((found.time >> 5) & 0x3F);
  entry.actual_size = found.size;
}

// The file name and extension of an entry, as the search looks it up.
struct EntryName {
  explicit EntryName(std::string_view path) {
    const DosPathParts parts = SplitDosPath(path);
    name = parts.name + parts.extension;
    upper = ToUpperAscii(name);
    searchable = !name.empty() && name.find_first_of("*?") == std::string::npos;
  }
  std::string name;
  std::string upper;
  bool searchable = false;  // an empty name or one with wildcards is never found
};

// One directory as the search sees it: its listing is read once, on the first look-up, and
// every name is looked up in it; only a file found is examined on the host.
class SearchedDirectory {
 public:
  // host: the directory's host path when the caller knows it.
  SearchedDirectory(Machine& machine, std::string dos, std::optional<std::filesystem::path> host)
      : machine_(machine), dos_(std::move(dos)), host_(std::move(host)) {}
  // A directory of a drive walk, whose listing is the walk's entries of wanted names.
  SearchedDirectory(Machine& machine, const WalkedDirectory& walked)
      : machine_(machine),
        dos_(walked.dos),
        host_(std::filesystem::path(walked.host)),
        listing_(&walked.wanted) {}

  // The names in the directory; empty when it cannot be listed. Valid until the search ends
  // (nothing in a search changes a directory).
  const std::vector<HostDirectoryEntry>& Listing() {
    if (listing_ != nullptr) return *listing_;
    if (!host_) host_ = machine_.ToHost(dos_);
    static const std::vector<HostDirectoryEntry> kNothing;
    listing_ = host_ ? &machine_.HostListing(*host_) : &kNothing;
    return *listing_;
  }

  // The normal file that the name resolves to in this directory (the machine's rule: that exact
  // name, else its first case-insensitive namesake), with the full path it is found under;
  // nullptr when it is not a normal file or the path would not fit an entry.
  const HostDirectoryEntry* Find(const EntryName& name, std::string& path) {
    if (!name.searchable) return nullptr;
    const HostDirectoryEntry* entry = FindHostEntry(Listing(), name.name, name.upper);
    if (entry == nullptr || entry->name.front() == '.' ||
        FollowedType(*host_, *entry) != HostEntryType::kRegular) {
      return nullptr;
    }
    path = BuildPath(dos_, name.name);
    if (path.size() >= static_cast<std::size_t>(kEntryPathWidth)) return nullptr;
    return entry;
  }

  // Date, time and size of a file Find gave; false when it is no longer a normal file. Whether
  // it may be written is not asked: nothing the search records depends on it.
  bool Describe(const HostDirectoryEntry& entry, FindData& found) const {
    constexpr std::uint8_t kNotNormal = file_attribute::kSystem | file_attribute::kDirectory;
    return StatHostFile(*host_ / entry.name, found, false) &&
           (found.attributes & kNotNormal) == 0;
  }

 private:
  Machine& machine_;
  std::string dos_;
  std::optional<std::filesystem::path> host_;
  const std::vector<HostDirectoryEntry>* listing_ = nullptr;
};

// The groups of one environment file during the per-environment-file searches.
struct CurrentGroups {
  Group<VersionEntry>* versions = nullptr;
  Group<MonitorEntry>* monitors = nullptr;
  Group<ValidationEntry>* validations = nullptr;
};

class FileSearch {
 public:
  FileSearch(Machine& machine, MemoryAllocator& allocator, CheckerLists& lists,
             const FileSearchRequest& request, SearchProgress& progress)
      : machine_(machine),
        allocator_(allocator),
        lists_(lists),
        request_(request),
        progress_(progress),
        work_directory_(machine.FullDosPath(request.work_directory)) {}

  void Run() {
    progress_.ShowSearchText(SearchText());
    windows_directory_ = machine_.GetWindowsDirectory();
    system_directory_ = machine_.GetSystemDirectory();
    if (LookUpDirectly()) {
      SearchPerEnvironmentFile();
      if (missing_mark_ && SearchDrives(drive_type::kFixed)) SearchDrives(drive_type::kRemote);
    }
    if (request_.versions) LinkSameFiles(lists_.versions);
    if (request_.changes) LinkSameFiles(lists_.monitors);
    if (request_.validations) LinkSameFiles(lists_.validations);
    progress_.RefreshFile();
  }

 private:
  enum Flag : unsigned {
    kFastpaths = 1,
    kWindowsDirectory = 2,
    kDosPath = 4,
    kLocalDrives = 8,
    kNetworkDrives = 16,
  };

  const SearchCriteria& Criteria(int environment_index) const {
    static const SearchCriteria kNowhere;
    if (environment_index < 0 ||
        static_cast<std::size_t>(environment_index) >= request_.criteria.size()) {
      return kNowhere;
    }
    return request_.criteria[static_cast<std::size_t>(environment_index)];
  }

  std::string SearchText() const {
    std::string text = "Searching for files...";
    if (flags_ & kFastpaths) text += "\nOn Fastpaths...";
    if (flags_ & kWindowsDirectory) text += "\nIn Windows directory...";
    if (flags_ & kDosPath) text += "\nOn the DOS path...";
    if (flags_ & kLocalDrives) text += "\nOn local drive(s)...";
    if (flags_ & kNetworkDrives) text += "\nOn networked drive(s)...";
    return text;
  }

  void SetFlag(Flag flag) {
    if (flags_ & flag) return;
    flags_ |= flag;
    progress_.ShowSearchText(SearchText());
  }

  bool IsWorkDirectory(std::string_view directory) const {
    const std::string full = machine_.FullDosPath(directory);
    return !full.empty() && EqualsIgnoreCase(full, work_directory_);
  }

  // The same for a directory of a drive walk, whose DOS path is already whole (the drive's
  // root and host names, never "." or "..") and ends in a backslash: its full path is that
  // path without the backslash, unless it is the root.
  bool IsWalkedWorkDirectory(std::string_view directory) const {
    if (directory.size() > 3) directory.remove_suffix(1);
    return EqualsIgnoreCase(directory, work_directory_);
  }

  // True when something needs searching.
  bool LookUpDirectly() {
    bool search = false;
    // Sets the found bit when the entry's full path names a normal file, and fills found, when
    // given, with its date, time and size.
    auto look_up = [&](auto& entry, FindData* found) {
      const DosPathParts parts = SplitDosPath(entry.path);
      if (parts.drive.empty() || parts.directory.empty()) {
        search = true;
        return;
      }
      const std::size_t split = entry.path.find_last_of('\\');
      SearchedDirectory directory(machine_, entry.path.substr(0, split + 1), std::nullopt);
      std::string ignored;
      const HostDirectoryEntry* file = directory.Find(EntryName(entry.path), ignored);
      if (file == nullptr || (found != nullptr && !directory.Describe(*file, *found))) return;
      entry.status |= entry_status::kFound;
    };
    if (request_.versions) {
      for (Group<VersionEntry>& group : lists_.versions) {
        if (Criteria(group.environment_index).duplicate_search) search = true;
        for (VersionEntry& entry : group.entries) {
          FindData found;
          look_up(entry, &found);
          if (entry.found()) RecordActual(entry, found);
        }
      }
    }
    if (request_.changes) {
      for (Group<MonitorEntry>& group : lists_.monitors) {
        for (MonitorEntry& entry : group.entries) look_up(entry, nullptr);
      }
    }
    if (request_.validations) {
      for (Group<ValidationEntry>& group : lists_.validations) {
        for (ValidationEntry& entry : group.entries) look_up(entry, nullptr);
      }
    }
    return search;
  }

  void SearchPerEnvironmentFile() {
    auto versions = request_.versions ? lists_.versions.begin() : lists_.versions.end();
    auto monitors = request_.changes ? lists_.monitors.begin() : lists_.monitors.end();
    auto validations = request_.validations ? lists_.validations.begin() : lists_.validations.end();
    for (int index = 0; versions != lists_.versions.end() || monitors != lists_.monitors.end() ||
                        validations != lists_.validations.end();
         ++index) {
      CurrentGroups current;
      current.versions = TakeCurrent(versions, lists_.versions.end(), index);
      current.monitors = TakeCurrent(monitors, lists_.monitors.end(), index);
      current.validations = TakeCurrent(validations, lists_.validations.end(), index);
      SearchEnvironmentFile(Criteria(index), current);
    }
  }

  // The group at it when it belongs to environment index; it then moves past it. Groups of
  // lower indexes (never made by loading) are passed over.
  template <typename Iterator>
  static auto TakeCurrent(Iterator& it, Iterator end, int index) -> decltype(&*it) {
    while (it != end && it->environment_index < index) ++it;
    if (it == end || it->environment_index != index) return nullptr;
    return &*it++;
  }

  void SearchEnvironmentFile(const SearchCriteria& criteria, CurrentGroups& current) {
    if (criteria.search_fastpaths) {
      SetFlag(kFastpaths);
      for (const std::string& directory : criteria.fastpaths) {
        if (!SearchDirectory(directory, current)) return;
      }
      missing_mark_ = true;
    }
    if (criteria.search_windows) {
      SetFlag(kWindowsDirectory);
      if (!SearchDirectory(windows_directory_, current)) return;
      missing_mark_ = true;
      if (!SearchDirectory(system_directory_, current)) return;
      missing_mark_ = true;
    }
    if (criteria.search_dos_path) {
      SetFlag(kDosPath);
      for (const std::string& directory : request_.dos_path) {
        if (!SearchDirectory(directory, current)) return;
      }
      missing_mark_ = true;
    }
  }

  // True when something is still missing.
  bool SearchDirectory(const std::string& dos, CurrentGroups& current) {
    if (IsWorkDirectory(dos)) return true;
    progress_.ShowDirectory(dos);
    SearchedDirectory directory(machine_, dos, std::nullopt);
    bool missing = false;
    if (current.versions) missing |= SearchVersions(directory, *current.versions);
    if (current.monitors) missing |= SearchNames(directory, *current.monitors);
    if (current.validations) missing |= SearchNames(directory, *current.validations);
    return missing;
  }

  // True when something is still missing.
  bool SearchVersions(SearchedDirectory& directory, Group<VersionEntry>& group) {
    bool missing = Criteria(group.environment_index).duplicate_search;
    for (std::size_t i = 0; i < group.entries.size(); ++i) {
      SearchVersion(directory, group, i);
      missing |= !group.entries[i].found();
    }
    return missing;
  }

  // Looks for entry i of the group in the directory: a first find, or with duplicate search a
  // further copy. True when the entry was found here for the first time.
  bool SearchVersion(SearchedDirectory& directory, Group<VersionEntry>& group, std::size_t i) {
    VersionEntry& entry = group.entries[i];
    if (!Criteria(group.environment_index).duplicate_search && entry.found()) return false;
    std::string path;
    const HostDirectoryEntry* file = directory.Find(NamesOf(group)[i], path);
    FindData found;
    if (file == nullptr || !directory.Describe(*file, found)) return false;
    if (entry.found()) {
      RecordCopy(entry, path, found);
      return false;
    }
    entry.status |= entry_status::kFound;
    entry.path = std::move(path);
    RecordActual(entry, found);
    return true;
  }

  template <typename Entry>
  bool SearchNames(SearchedDirectory& directory, Group<Entry>& group) {
    bool missing = false;
    for (std::size_t i = 0; i < group.entries.size(); ++i) {
      SearchName(directory, group, i);
      missing |= !group.entries[i].found();
    }
    return missing;
  }

  // True when entry i of the group was found here for the first time.
  template <typename Entry>
  bool SearchName(SearchedDirectory& directory, Group<Entry>& group, std::size_t i) {
    Entry& entry = group.entries[i];
    if (entry.found()) return false;
    std::string path;
    if (directory.Find(NamesOf(group)[i], path) == nullptr) return false;
    entry.status |= entry_status::kFound;
    entry.path = std::move(path);
    return true;
  }

  // The entry names of a group, made on its first search: finding an entry changes its
  // directory, never its name.
  template <typename Entry>
  const std::vector<EntryName>& NamesOf(const Group<Entry>& group) {
    const auto [it, inserted] = names_.try_emplace(&group);
    if (inserted) {
      it->second.reserve(group.entries.size());
      for (const Entry& entry : group.entries) it->second.emplace_back(entry.path);
    }
    return it->second;
  }

  void RecordCopy(VersionEntry& entry, const std::string& path, const FindData& found) {
    VersionEntry* last = &entry;
    for (VersionEntry* copy = &entry; copy != nullptr; copy = copy->next_copy.get()) {
      if (EqualsIgnoreCase(copy->path, path)) return;
      last = copy;
    }
    std::unique_ptr<VersionEntry> copy;
    if (!allocator_.Allocate([&] { copy = std::make_unique<VersionEntry>(); })) return;
    copy->status = entry_status::kFound;
    copy->path = path;
    copy->environment_index = entry.environment_index;
    copy->size_level = entry.size_level;
    copy->older_level = entry.older_level;
    copy->same_level = entry.same_level;
    copy->newer_level = entry.newer_level;
    copy->checks = entry.checks;
    copy->expected = entry.expected;
    copy->expected_size = entry.expected_size;
    RecordActual(*copy, found);
    last->next_copy = std::move(copy);
  }

  // One entry a walk looks for.
  struct WalkTarget {
    Group<VersionEntry>* versions = nullptr;  // the entry's group: one of the three
    Group<MonitorEntry>* monitors = nullptr;
    Group<ValidationEntry>* validations = nullptr;
    std::size_t index = 0;
  };

  // What a walk of the drives of one type looks for: the entries of the groups allowed there,
  // by upper-cased name, so each directory costs only its own hits.
  struct WalkTargets {
    WantedNames names;
    std::unordered_map<std::string, std::vector<WalkTarget>> by_name;
    long missing = 0;       // entries not found yet
    bool endless = false;   // duplicates are recorded, or a name can never be found
    bool versions = false;  // a version group takes part
  };

  // True when something is still missing after every drive of that type was walked. A
  // directory entered before, under any name, is not entered again.
  bool SearchDrives(int type) {
    WalkTargets targets = TargetsOn(type);
    std::set<HostDirectoryIdentity> visited;
    const std::function<bool(const WalkedDirectory&)> visit = [&](const WalkedDirectory& walked) {
      return SearchWalkedDirectory(walked, targets, type);
    };
    for (int drive = 0; drive < 26; ++drive) {
      if (machine_.GetDriveType(drive) != type) continue;
      const std::string root{static_cast<char>('A' + drive), ':', '\\'};
      const std::optional<std::filesystem::path> host = machine_.ToHost(root);
      if (host && !WalkDrive(root, *host, targets.names, visited, visit)) return false;
    }
    return true;
  }

  WalkTargets TargetsOn(int type) {
    WalkTargets targets;
    const auto add = [&](auto& groups, bool selected, auto member) {
      if (!selected) return;
      for (auto& group : groups) {
        if (!AllowedOn(group.environment_index, type)) continue;
        bool every = false;
        if constexpr (std::is_same_v<std::decay_t<decltype(group)>, Group<VersionEntry>>) {
          targets.versions = true;
          every = Criteria(group.environment_index).duplicate_search;
          targets.endless |= every;
        }
        const std::vector<EntryName>& names = NamesOf(group);
        for (std::size_t i = 0; i < group.entries.size(); ++i) {
          const bool found = group.entries[i].found();
          if (!found) ++targets.missing;
          if (found && !every) continue;
          if (!names[i].searchable) {
            targets.endless = true;
            continue;
          }
          WalkTarget target;
          target.*member = &group;
          target.index = i;
          targets.names.Add(names[i].upper);
          targets.by_name[names[i].upper].push_back(target);
        }
      }
    };
    add(lists_.versions, request_.versions, &WalkTarget::versions);
    add(lists_.monitors, request_.changes, &WalkTarget::monitors);
    add(lists_.validations, request_.validations, &WalkTarget::validations);
    return targets;
  }

  // True when something of the groups allowed on this drive type is still missing.
  bool SearchWalkedDirectory(const WalkedDirectory& walked, WalkTargets& targets, int type) {
    if (IsWalkedWorkDirectory(walked.dos)) return true;
    progress_.ShowDirectory(walked.dos);
    if (targets.versions) SetFlag(type == drive_type::kFixed ? kLocalDrives : kNetworkDrives);
    if (walked.wanted.empty()) return targets.endless || targets.missing > 0;
    SearchedDirectory directory(machine_, walked);
    const std::string* previous = nullptr;
    for (const HostDirectoryEntry& hit : walked.wanted) {
      if (previous != nullptr && *previous == hit.upper_name) continue;  // namesakes: one look
      previous = &hit.upper_name;
      for (const WalkTarget& target : targets.by_name.find(hit.upper_name)->second) {
        if (target.versions != nullptr) {
          targets.missing -= SearchVersion(directory, *target.versions, target.index);
        } else if (target.monitors != nullptr) {
          targets.missing -= SearchName(directory, *target.monitors, target.index);
        } else {
          targets.missing -= SearchName(directory, *target.validations, target.index);
        }
      }
    }
    return targets.endless || targets.missing > 0;
  }

  bool AllowedOn(int environment_index, int type) const {
    const SearchCriteria& criteria = Criteria(environment_index);
    return type == drive_type::kFixed ? criteria.search_local_drives
                                      : criteria.search_network_drives;
  }

  Machine& machine_;
  MemoryAllocator& allocator_;
  CheckerLists& lists_;
  const FileSearchRequest& request_;
  SearchProgress& progress_;
  const std::string work_directory_;
  std::string windows_directory_;
  std::string system_directory_;
  unsigned flags_ = 0;
  bool missing_mark_ = false;  // some per-environment-file search left files missing
  std::unordered_map<const void*, std::vector<EntryName>> names_;  // by group
};

// Drops the machine's listings on the way out, however the search ends.
class ListingCacheScope {
 public:
  explicit ListingCacheScope(Machine& machine) : machine_(machine) { machine_.DropListingCache(); }
  ~ListingCacheScope() { machine_.DropListingCache(); }
  ListingCacheScope(const ListingCacheScope&) = delete;
  ListingCacheScope& operator=(const ListingCacheScope&) = delete;

 private:
  Machine& machine_;
};

// The processing window and the progress display of the run.
class RunProgress final : public SearchProgress {
 public:
  explicit RunProgress(CheckerContext& context) : context_(context) {}
  void ShowSearchText(const std::string& text) override {
    context_.view.SetItemText(processing_item::kEnvironmentText, text);
  }
  void ShowDirectory(const std::string& directory) override {
    vorn::ShowDirectory(context_, directory);
  }
  void RefreshFile() override { ShowFile(context_, std::nullopt); }

 private:
  CheckerContext& context_;
};

}  // namespace

void SearchFiles(Machine& machine, MemoryAllocator& allocator, CheckerLists& lists,
                 const FileSearchRequest& request, SearchProgress& progress) {
  const ListingCacheScope scope(machine);
  FileSearch(machine, allocator, lists, request, progress).Run();
}

bool SearchAll(CheckerContext& context) {
  FileSearchRequest request;
  request.versions = context.run.selected[Index(TestKind::kVersions)];
  request.changes = context.run.selected[Index(TestKind::kChanges)];
  request.validations = context.run.selected[Index(TestKind::kValidations)];
  for (const ConfiguredEnvironmentFile& file : context.settings.environment_files) {
    request.criteria.push_back(file.criteria);
  }
  request.dos_path = context.settings.dos_path;
  request.work_directory = context.settings.work_directory;
  RunProgress progress(context);
  try {
    SearchFiles(context.machine, context.allocator, context.lists, request, progress);
  } catch (const RunCancelled&) {
    return false;
  }
  return true;
}

}  // namespace vorn
