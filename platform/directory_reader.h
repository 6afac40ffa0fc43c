#pragma once
// The reading of one directory for a drive walk: opened relative to its parent, its identity
// taken from the open handle, its entries sorted into the few the walk hands its caller (every
// namesake of a wanted name) and the subdirectories it may enter. A reader belongs to one
// thread; several readers of one walk may read different directories at once.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/drive_walk.h"
#include "platform/machine.h"

namespace vorn {

// A directory handle closed on every way out.
class DirectoryHandle {
 public:
  explicit DirectoryHandle(int fd) : fd_(fd) {}
  ~DirectoryHandle();
  DirectoryHandle(const DirectoryHandle&) = delete;
  DirectoryHandle& operator=(const DirectoryHandle&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

struct ListedSubdirectory {
  std::string upper_name;
  std::string name;
  bool link = false;  // reached through a symbolic link: entered only inside the drive
};

// What reading a directory found.
struct DirectoryListing {
  // The directory's device and inode; none when nothing is to be entered there (it is not a
  // directory, or its open handle cannot tell who it is).
  std::optional<HostDirectoryIdentity> identity;
  // Open while its subdirectories are still to be read; null when it could not be read or
  // has no subdirectory.
  std::shared_ptr<const DirectoryHandle> handle;
  std::vector<HostDirectoryEntry> wanted;            // in listing order
  std::vector<ListedSubdirectory> subdirectories;    // in listing order
};

class DirectoryReader {
 public:
  // keep_access_times is shared by every reader of a walk: reading a directory need not touch
  // its access time, but the host grants that only to the owner, so after the first refusal
  // the walk opens plainly.
  DirectoryReader(const WantedNames& wanted, std::atomic<bool>& keep_access_times);

  // Reads the directory name of the directory open as parent (AT_FDCWD and a full path for
  // the root). A directory that cannot be opened is still entered, and shows nothing.
  DirectoryListing Read(int parent, const char* name);

 private:
  int Open(int parent, const char* name);
  void List(int fd, DirectoryListing& listing);

  const WantedNames& wanted_;
  std::atomic<bool>& keep_access_times_;
  std::string upper_;         // the upper-cased name of the entry being read
  std::vector<char> buffer_;  // one per reader: a directory is read whole at once
};

}  // namespace vorn
