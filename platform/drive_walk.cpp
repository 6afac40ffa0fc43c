#include "platform/drive_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/dos_path.h"

namespace vorn {
namespace {

constexpr std::size_t kDirectoryBuffer = 64 * 1024;

// A directory handle closed on every way out.
class DirectoryHandle {
 public:
  explicit DirectoryHandle(int fd) : fd_(fd) {}
  ~DirectoryHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  DirectoryHandle(const DirectoryHandle&) = delete;
  DirectoryHandle& operator=(const DirectoryHandle&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

struct Subdirectory {
  std::string upper_name;
  std::string name;
  bool link = false;  // reached through a symbolic link: entered only inside the drive
};

template <typename Entry>
void SortAsListing(std::vector<Entry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    const int order = a.upper_name.compare(b.upper_name);
    return order != 0 ? order < 0 : a.name < b.name;
  });
}

HostDirectoryIdentity IdentityOf(const struct stat& info) {
  return HostDirectoryIdentity{static_cast<std::uint64_t>(info.st_dev),
                               static_cast<std::uint64_t>(info.st_ino)};
}

// The host path with every link resolved; empty when it cannot be resolved.
std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

class Walk {
 public:
  Walk(const std::string& dos_root, const std::filesystem::path& host_root,
       const WantedNames& wanted, std::set<HostDirectoryIdentity>& visited,
       const std::function<bool(const WalkedDirectory&)>& visit)
      : drive_folder_(RealPath(host_root.string())), wanted_(wanted), visited_(visited),
        visit_(visit), dos_(dos_root), host_(host_root.string()), buffer_(kDirectoryBuffer) {}

  // Enters the directory name of the directory open as parent (AT_FDCWD and a full path for
  // the root), whose paths are dos_ and host_. False when the walk is to end.
  bool Enter(int parent, const char* name) {
    DirectoryHandle directory(OpenDirectory(parent, name));
    struct stat info {};
    if (directory.get() < 0) {
      // A directory we may not read is still entered, and shows nothing.
      if (::fstatat(parent, name, &info, 0) != 0 || !S_ISDIR(info.st_mode)) return true;
      if (!visited_.insert(IdentityOf(info)).second) return true;
      return visit_(WalkedDirectory{dos_, host_, {}});
    }
    if (::fstat(directory.get(), &info) != 0 || !visited_.insert(IdentityOf(info)).second) {
      return true;
    }
    WalkedDirectory walked{dos_, host_, {}};
    std::vector<Subdirectory> subdirectories;
    Read(directory.get(), walked.wanted, subdirectories);
    if (!visit_(walked)) return false;
    for (const Subdirectory& subdirectory : subdirectories) {
      const std::size_t dos_length = dos_.size();
      const std::size_t host_length = host_.size();
      dos_ += subdirectory.name;
      dos_ += '\\';
      if (!host_.empty() && host_.back() != '/') host_ += '/';
      host_ += subdirectory.name;
      const bool go_on = (subdirectory.link && !InsideDrive(host_)) ||
                         Enter(directory.get(), subdirectory.name.c_str());
      dos_.resize(dos_length);
      host_.resize(host_length);
      if (!go_on) return false;
    }
    return true;
  }

 private:
  // Reading a directory need not touch its access time; the host grants that only to the
  // owner, so after the first refusal the walk opens plainly.
  int OpenDirectory(int parent, const char* name) {
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK;
    if (keep_access_times_) {
      const int fd = ::openat(parent, name, kFlags | O_NOATIME);
      if (fd >= 0 || errno != EPERM) return fd;
      keep_access_times_ = false;
    }
    return ::openat(parent, name, kFlags);
  }

  // The wanted entries and the subdirectories of an open directory, each in listing order.
  void Read(int fd, std::vector<HostDirectoryEntry>& wanted,
            std::vector<Subdirectory>& subdirectories) {
    while (true) {
      const ssize_t got = ::getdents64(fd, buffer_.data(), buffer_.size());
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* entry = reinterpret_cast<const dirent64*>(buffer_.data() + at);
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
          wanted.push_back(HostDirectoryEntry{std::string(name), upper_, type,
                                              known ? type : HostEntryType::kUnknown});
        }
        if (name.front() == '.') continue;
        bool link = type == HostEntryType::kSymlink;
        if (type == HostEntryType::kUnknown || link) {
          struct stat info {};
          if (type == HostEntryType::kUnknown &&
              ::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
            link = S_ISLNK(info.st_mode);
          }
          if (::fstatat(fd, entry->d_name, &info, 0) != 0 || !S_ISDIR(info.st_mode)) continue;
          type = HostEntryType::kDirectory;
        }
        if (type == HostEntryType::kDirectory) {
          subdirectories.push_back(Subdirectory{upper_, std::string(name), link});
        }
      }
    }
    SortAsListing(wanted);
    SortAsListing(subdirectories);
  }

  // Does the link lead to a directory inside the drive's host folder?
  bool InsideDrive(const std::string& link) const {
    if (drive_folder_.empty()) return false;
    const std::string target = RealPath(link);
    if (target.empty()) return false;
    if (drive_folder_ == "/") return true;
    return target == drive_folder_ ||
           (target.size() > drive_folder_.size() && target.compare(0, drive_folder_.size(), drive_folder_) == 0 &&
            target[drive_folder_.size()] == '/');
  }

  const std::string drive_folder_;
  const WantedNames& wanted_;
  std::set<HostDirectoryIdentity>& visited_;
  const std::function<bool(const WalkedDirectory&)>& visit_;
  // The paths of the directory being entered: each subdirectory appends its name and takes it
  // off again on the way back, so a walk builds no path of its own.
  std::string dos_;
  std::string host_;
  std::string upper_;         // the upper-cased name of the entry being read
  bool keep_access_times_ = true;
  std::vector<char> buffer_;  // one for the whole walk: a directory is read whole before descent
};

}  // namespace

std::uint32_t WantedNames::Hash(std::string_view upper_name) {
  std::uint32_t hash = kHashStart;
  for (const char c : upper_name) hash = HashStep(hash, c);
  return hash;
}

void WantedNames::Add(std::string upper_name) {
  const std::uint32_t hash = Hash(upper_name);
  if (Contains(upper_name, hash)) return;
  names_.push_back(std::move(upper_name));
  if (2 * names_.size() <= slots_.size()) {
    Place(hash, static_cast<std::uint32_t>(names_.size()));
    return;
  }
  slots_.assign(std::max<std::size_t>(16, 2 * slots_.size()), Slot{});
  for (std::size_t i = 0; i < names_.size(); ++i) {
    Place(Hash(names_[i]), static_cast<std::uint32_t>(i + 1));
  }
}

bool WantedNames::Contains(std::string_view upper_name, std::uint32_t hash) const {
  if (slots_.empty()) return false;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.name == 0) return false;
    if (slot.hash == hash && names_[slot.name - 1] == upper_name) return true;
  }
}

void WantedNames::Place(std::uint32_t hash, std::uint32_t name) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  while (slots_[at].name != 0) at = (at + 1) & mask;
  slots_[at] = Slot{hash, name};
}

bool WalkDrive(const std::string& dos_root, const std::filesystem::path& host_root,
               const WantedNames& wanted, std::set<HostDirectoryIdentity>& visited,
               const std::function<bool(const WalkedDirectory&)>& visit) {
  Walk walk(dos_root, host_root, wanted, visited, visit);
  return walk.Enter(AT_FDCWD, host_root.c_str());
}

}  // namespace vorn
