#include "platform/directory_search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "platform/dos_datetime.h"
#include "platform/dos_error.h"
#include "platform/dos_path.h"
#include "platform/machine.h"

namespace vorn {

namespace {

// Fills data from a stat of host_path (attributes, date, time, size); the read-only bit only
// when asked for.
void DescribeHostFile(const std::filesystem::path& host_path, const struct stat& info,
                      FindData& data, bool ask_read_only = true) {
  std::uint8_t attributes = file_attribute::kNormal;
  if (S_ISDIR(info.st_mode)) {
    attributes |= file_attribute::kDirectory;
  } else {
    attributes |= S_ISREG(info.st_mode) ? file_attribute::kArchive : file_attribute::kSystem;
    if (ask_read_only && ::faccessat(AT_FDCWD, host_path.c_str(), W_OK, AT_EACCESS) != 0) {
      attributes |= file_attribute::kReadOnly;
    }
  }
  const std::string name = host_path.filename().string();
  if (!name.empty() && name.front() == '.') attributes |= file_attribute::kHidden;
  data.attributes = attributes;
  const DosDateTime stamp = ToDosDateTime(info.st_mtime);
  data.date = stamp.date;
  data.time = stamp.time;
  constexpr auto kMaxSize = std::numeric_limits<std::uint32_t>::max();
  data.size = info.st_size > static_cast<off_t>(kMaxSize) ? kMaxSize
                                                          : static_cast<std::uint32_t>(info.st_size);
}

// The identities of a host directory and of each directory above it.
std::vector<HostDirectoryIdentity> IdentitiesUpFrom(std::filesystem::path directory) {
  std::vector<HostDirectoryIdentity> identities;
  while (true) {
    if (const std::optional<HostDirectoryIdentity> identity = IdentifyHostDirectory(directory)) {
      identities.push_back(*identity);
    }
    std::filesystem::path parent = directory.parent_path();
    if (parent == directory || parent.empty()) return identities;
    directory = std::move(parent);
  }
}

// The attributes of an entry that its listing already tells: hidden by its name, directory and
// system by its type; the rest needs a stat.
std::uint8_t ListedAttributes(const HostDirectoryEntry& entry) {
  std::uint8_t attributes = file_attribute::kNormal;
  if (entry.name.front() == '.') attributes |= file_attribute::kHidden;
  if (entry.type == HostEntryType::kDirectory) attributes |= file_attribute::kDirectory;
  if (entry.type == HostEntryType::kOther) attributes |= file_attribute::kSystem;
  return attributes;
}

bool HasWildcards(std::string_view pattern) {
  return pattern.find_first_of("*?") != std::string_view::npos;
}

// '*' any run, '?' one character. The last '*' seen is retried one character further on a
// mismatch, which keeps the match linear in practice even for patterns full of stars.
bool MatchesWildcards(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || ToUpperAscii(pattern[p]) == ToUpperAscii(name[n]))) {
      ++n;
      ++p;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  if (MatchesWildcards(name, pattern)) return true;
  // As in DOS, "NAME.*" also finds NAME with no extension at all, so "*.*" finds every name.
  if (pattern.size() < 2 || pattern.substr(pattern.size() - 2) != ".*") return false;
  if (name.find('.') != std::string_view::npos) return false;
  return MatchesWildcards(name, pattern.substr(0, pattern.size() - 2));
}

bool StatHostFile(const std::filesystem::path& host_path, FindData& data, bool ask_read_only) {
  struct stat info {};
  if (::stat(host_path.c_str(), &info) != 0) return false;
  DescribeHostFile(host_path, info, data, ask_read_only);
  return true;
}

bool DirectorySearch::FindFirst(std::string_view pattern, std::uint8_t attribute_mask,
                                FindData& found) {
  matches_.clear();
  next_ = 0;
  error_ = dos_error::kNone;
  const std::size_t split = pattern.find_last_of("\\/:");
  const std::string_view directory_part =
      split == std::string_view::npos ? std::string_view(".") : pattern.substr(0, split + 1);
  const std::string_view name_pattern =
      split == std::string_view::npos ? pattern : pattern.substr(split + 1);
  const std::optional<std::filesystem::path> directory = machine_.ToHost(directory_part);
  if (!directory || !IdentifyHostDirectory(*directory)) {
    error_ = dos_error::kPathNotFound;
    return false;
  }
  constexpr std::uint8_t kSpecial =
      file_attribute::kHidden | file_attribute::kSystem | file_attribute::kDirectory;
  const std::vector<HostDirectoryEntry>& listing = machine_.HostListing(*directory);
  auto first = listing.begin();
  auto last = listing.end();
  const bool wildcards = HasWildcards(name_pattern);
  if (!wildcards) {
    // A plain name is one run of the sorted listing: no need to look at every entry.
    const std::string key = ToUpperAscii(name_pattern);
    first = std::lower_bound(first, last, key, [](const HostDirectoryEntry& entry, const std::string& k) {
      return entry.upper_name < k;
    });
    last = std::upper_bound(first, last, key, [](const std::string& k, const HostDirectoryEntry& entry) {
      return k < entry.upper_name;
    });
  }
  std::vector<HostDirectoryIdentity> enclosing;  // filled when the first linked directory turns up
  for (auto it = first; it != last; ++it) {
    const HostDirectoryEntry& entry = *it;
    if (wildcards && !MatchesDosPattern(entry.name, name_pattern)) continue;
    if ((ListedAttributes(entry) & kSpecial & ~attribute_mask) != 0) continue;
    const std::filesystem::path host_path = *directory / entry.name;
    struct stat info {};
    if (::stat(host_path.c_str(), &info) != 0) continue;  // dangling, a loop of links, or gone
    // Only a link (or an entry the listing could not type) can lead back up the tree.
    if (S_ISDIR(info.st_mode) && entry.type != HostEntryType::kDirectory) {
      if (enclosing.empty()) enclosing = IdentitiesUpFrom(*directory);
      const HostDirectoryIdentity identity{static_cast<std::uint64_t>(info.st_dev),
                                           static_cast<std::uint64_t>(info.st_ino)};
      if (std::find(enclosing.begin(), enclosing.end(), identity) != enclosing.end()) continue;
    }
    FindData data;
    data.name = entry.name;
    DescribeHostFile(host_path, info, data);
    if ((data.attributes & kSpecial & ~attribute_mask) != 0) continue;
    matches_.push_back(std::move(data));
  }
  if (matches_.empty()) {
    error_ = wildcards ? dos_error::kNoMoreFiles : dos_error::kFileNotFound;
    return false;
  }
  return FindNext(found);
}

bool DirectorySearch::FindNext(FindData& found) {
  if (next_ >= matches_.size()) {
    error_ = dos_error::kNoMoreFiles;
    return false;
  }
  found = matches_[next_++];
  error_ = dos_error::kNone;
  return true;
}

}  // namespace vorn
