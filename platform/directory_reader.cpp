/*
 * Reads one host directory into a listing: opens it relative to its parent, identifies it from the
 * open descriptor, then scans its raw entries in a single pass. The cheap tests come first, so
 * stat calls are spent only on links and on entries whose type the host left unknown. Both result
 * lists are sorted at the end, because the kernel returns entries in no useful order. The buffers
 * are reused between calls, so a reader must not run two reads at once.
 */
#include "platform/directory_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/dos_path.h"

namespace vorn {
namespace {

constexpr std::size_t kDirectoryBuffer = 64 * 1024;

template <typename Entry>
void SortAsListing(std::vector<Entry>& entries) {
  // Names differing only in case share an upper_name, so the host spelling breaks the tie and
  // keeps the order fixed: "README" comes before "readme", as capitals have the lower byte values.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    const int order = a.upper_name.compare(b.upper_name);
    return order != 0 ? order < 0 : a.name < b.name;
  });
}

HostDirectoryIdentity IdentityOf(const struct stat& info) {
  return HostDirectoryIdentity{static_cast<std::uint64_t>(info.st_dev),
                               static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace

DirectoryHandle::~DirectoryHandle() {
  if (fd_ >= 0) ::close(fd_);
}

DirectoryReader::DirectoryReader(const WantedNames& wanted, std::atomic<bool>& keep_access_times)
    : wanted_(wanted), keep_access_times_(keep_access_times), buffer_(kDirectoryBuffer) {}

DirectoryListing DirectoryReader::Read(int parent, const char* name) {
  DirectoryListing listing;
  auto directory = std::make_shared<const DirectoryHandle>(Open(parent, name));
  struct stat info {};
  if (directory->get() < 0) {
    // A directory that exists but refuses to open still gets its identity, with empty lists and no
    // handle. Flag 0 follows a symbolic link, as the open does.
    if (::fstatat(parent, name, &info, 0) == 0 && S_ISDIR(info.st_mode)) {
      listing.identity = IdentityOf(info);
    }
    return listing;
  }
  if (::fstat(directory->get(), &info) != 0) return listing;
  listing.identity = IdentityOf(info);
  List(directory->get(), listing);
  // Without subdirectories the handle stays in the local pointer and is closed on return, which
  // keeps few descriptors open during a walk.
  if (!listing.subdirectories.empty()) listing.handle = std::move(directory);
  return listing;
}

int DirectoryReader::Open(int parent, const char* name) {
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK;
  if (keep_access_times_.load(std::memory_order_relaxed)) {
    const int fd = ::openat(parent, name, kFlags | O_NOATIME);
    // Only EPERM means that O_NOATIME was refused; any other failure would recur without the flag.
    // Relaxed order is enough, since a reader that still sees true merely meets one more refusal.
    if (fd >= 0 || errno != EPERM) return fd;
    keep_access_times_.store(false, std::memory_order_relaxed);
  }
  return ::openat(parent, name, kFlags);
}

void DirectoryReader::List(int fd, DirectoryListing& listing) {
  while (true) {
    const ssize_t got = ::getdents64(fd, buffer_.data(), buffer_.size());
    // An error ends the scan like the end of the directory does, keeping the entries found so far.
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer_.data() + at);
      // Records vary in length, so the step comes from the record itself; it is taken here so that
      // every continue below still advances.
      at += entry->d_reclen;
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      upper_.resize(name.size());
      std::uint32_t hash = WantedNames::kHashStart;
      for (std::size_t i = 0; i < name.size(); ++i) {
        upper_[i] = ToUpperAscii(name[i]);
        hash = WantedNames::HashStep(hash, upper_[i]);
      }
      HostEntryType type = ListedHostEntryType(entry->d_type);
      const bool is_wanted = wanted_.Contains(upper_, hash);
      // Most entries are files of other names: they end here, unexamined.
      if (!is_wanted && (type == HostEntryType::kRegular || type == HostEntryType::kOther)) {
        continue;
      }
      if (!HoldsAsDosName(name)) continue;
      if (is_wanted) {
        const bool known = type != HostEntryType::kSymlink && type != HostEntryType::kUnknown;
        listing.wanted.push_back(HostDirectoryEntry{std::string(name), upper_, type,
                                                    known ? type : HostEntryType::kUnknown});
      }
      // This test follows the wanted one, so a wanted dot name is reported although a dot
      // directory is never listed for entering.
      if (name.front() == '.') continue;
      bool link = type == HostEntryType::kSymlink;
      if (type == HostEntryType::kUnknown || link) {
        struct stat info {};
        if (type == HostEntryType::kUnknown &&
            ::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
          link = S_ISLNK(info.st_mode);
        }
        // Following the link shows what it leads to; a dangling one fails here and is skipped.
        if (::fstatat(fd, entry->d_name, &info, 0) != 0 || !S_ISDIR(info.st_mode)) continue;
        type = HostEntryType::kDirectory;
      }
      if (type == HostEntryType::kDirectory) {
        listing.subdirectories.push_back(ListedSubdirectory{upper_, std::string(name), link});
      }
    }
  }
  SortAsListing(listing.wanted);
  SortAsListing(listing.subdirectories);
}

}  // namespace vorn
