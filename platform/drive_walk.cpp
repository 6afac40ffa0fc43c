#include "platform/drive_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
    if (a.upper_name != b.upper_name) return a.upper_name < b.upper_name;
    return a.name < b.name;
  });
}

HostDirectoryIdentity IdentityOf(const struct stat& info) {
  return HostDirectoryIdentity{static_cast<std::uint64_t>(info.st_dev),
                               static_cast<std::uint64_t>(info.st_ino)};
}

// The host path with every link resolved; empty when it cannot be resolved.
std::string RealPath(const std::filesystem::path& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

class Walk {
 public:
  Walk(const std::filesystem::path& host_root, const WantedNames& wanted,
       std::set<HostDirectoryIdentity>& visited,
       const std::function<bool(const WalkedDirectory&)>& visit)
      : drive_folder_(RealPath(host_root)), wanted_(wanted), visited_(visited), visit_(visit),
        buffer_(kDirectoryBuffer) {}

  // Enters the directory name of the directory open as parent (AT_FDCWD and a full path for
  // the root). False when the walk is to end.
  bool Enter(int parent, const std::string& name, std::string dos, std::filesystem::path host) {
    DirectoryHandle directory(
        ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (directory.get() < 0) {
      // A directory we may not read is still entered, and shows nothing.
      if (::fstatat(parent, name.c_str(), &info, 0) != 0 || !S_ISDIR(info.st_mode)) return true;
      if (!visited_.insert(IdentityOf(info)).second) return true;
      return visit_(WalkedDirectory{std::move(dos), std::move(host), {}});
    }
    if (::fstat(directory.get(), &info) != 0 || !visited_.insert(IdentityOf(info)).second) {
      return true;
    }
    WalkedDirectory walked{std::move(dos), std::move(host), {}};
    std::vector<Subdirectory> subdirectories;
    Read(directory.get(), walked, subdirectories);
    if (!visit_(walked)) return false;
    for (const Subdirectory& subdirectory : subdirectories) {
      std::filesystem::path host_path = walked.host / subdirectory.name;
      if (subdirectory.link && !InsideDrive(host_path)) continue;
      if (!Enter(directory.get(), subdirectory.name, walked.dos + subdirectory.name + '\\',
                 std::move(host_path))) {
        return false;
      }
    }
    return true;
  }

 private:
  // The wanted entries and the subdirectories of an open directory, each in listing order.
  void Read(int fd, WalkedDirectory& walked, std::vector<Subdirectory>& subdirectories) {
    std::string upper;
    while (true) {
      const ssize_t got = ::getdents64(fd, buffer_.data(), buffer_.size());
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* entry = reinterpret_cast<const dirent64*>(buffer_.data() + at);
        at += entry->d_reclen;
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || !HoldsAsDosName(name)) continue;
        upper.assign(name);
        for (char& c : upper) c = ToUpperAscii(c);
        HostEntryType type = ListedHostEntryType(entry->d_type);
        if (wanted_.Contains(upper)) {
          const bool known = type != HostEntryType::kSymlink && type != HostEntryType::kUnknown;
          walked.wanted.push_back(HostDirectoryEntry{std::string(name), upper, type,
                                                     known ? type : HostEntryType::kUnknown});
        }
        if (name.front() == '.') continue;
        bool link = type == HostEntryType::kSymlink;
        if (type == HostEntryType::kUnknown || link) {
          struct stat info {};
          const std::string host_name(name);
          if (type == HostEntryType::kUnknown &&
              ::fstatat(fd, host_name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
            link = S_ISLNK(info.st_mode);
          }
          if (::fstatat(fd, host_name.c_str(), &info, 0) != 0 || !S_ISDIR(info.st_mode)) continue;
          type = HostEntryType::kDirectory;
        }
        if (type == HostEntryType::kDirectory) {
          subdirectories.push_back(Subdirectory{upper, std::string(name), link});
        }
      }
    }
    SortAsListing(walked.wanted);
    SortAsListing(subdirectories);
  }

  // Does the link lead to a directory inside the drive's host folder?
  bool InsideDrive(const std::filesystem::path& link) const {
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
  std::vector<char> buffer_;  // one for the whole walk: a directory is read whole before descent
};

}  // namespace

bool WalkDrive(const std::string& dos_root, const std::filesystem::path& host_root,
               const WantedNames& wanted, std::set<HostDirectoryIdentity>& visited,
               const std::function<bool(const WalkedDirectory&)>& visit) {
  Walk walk(host_root, wanted, visited, visit);
  return walk.Enter(AT_FDCWD, host_root.string(), dos_root, host_root);
}

}  // namespace vorn
