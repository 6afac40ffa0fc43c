#pragma once
// One checker at a time on a machine: vornpro and vorncheck take this lock at start-up, after
// the settings are read, and hold it until they end.
//
// The lock is an exclusive flock on a file of the lock directory named after what the checker
// writes: the device and inode of the host directory of the drive that holds its settings
// file (VORN.INI). So every way of describing that drive (the description file, a copy of it,
// a hard or symbolic link, a copy elsewhere naming the same directory, a drive directory
// reached through a link) meets the same lock, and checkers of different drives never meet.
// A drive that cannot be examined fails the lock. The kernel drops the lock when the
// process ends, however it ends, and programs the checker starts do not inherit it. The lock
// directory is created when missing (mode 0700); one that is not a directory of ours alone
// (a symbolic link, another owner, open to group or others) is refused rather than used, as
// is a lock file that is not a plain file. Taking the lock never waits.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

class Host;
class Machine;
class StringLoader;

class CheckerLock {
 public:
  enum class Status {
    kHeld,    // this checker holds the lock until it is destroyed
    kInUse,   // another checker of the machine holds it
    kFailed,  // the lock could not be had at all; error() says why
  };

  // Takes the lock of the drive holding settings_file (a DOS path) in DefaultLockDirectory(),
  // whose parent directories are made when missing.
  static CheckerLock Take(Machine& machine, std::string_view settings_file);
  static CheckerLock Take(Machine& machine, std::string_view settings_file,
                          const std::filesystem::path& lock_directory);

  CheckerLock(CheckerLock&& other) noexcept;
  CheckerLock& operator=(CheckerLock&& other) noexcept;
  CheckerLock(const CheckerLock&) = delete;
  CheckerLock& operator=(const CheckerLock&) = delete;
  ~CheckerLock();

  Status status() const { return status_; }
  // For kFailed: the file or directory and the cause.
  const std::string& error() const { return error_; }

 private:
  CheckerLock(Status status, int fd, std::string error)
      : status_(status), fd_(fd), error_(std::move(error)) {}
  void Release();

  Status status_ = Status::kFailed;
  int fd_ = -1;
  std::string error_;
};

// What the lock is keyed by: "<device>-<inode>" in hex of the host directory of the drive
// holding settings_file; nothing when that drive cannot be examined. Whatever else a checker
// of the drive keeps beside its lock (vornpro's raise socket) is named with it too.
std::optional<std::string> DriveKey(Machine& machine, std::string_view settings_file);

// $XDG_RUNTIME_DIR/vorn when XDG_RUNTIME_DIR is an absolute path; else a directory in the
// user's own home, which no other user can make first: $XDG_CACHE_HOME/vorn-locks when that is
// absolute, else $HOME/.cache/vorn-locks; only without any of them /tmp/vorn-<uid>, which
// another user could have made first (the lock then fails, naming it).
std::filesystem::path DefaultLockDirectory();

// The refusal of a second checker when no window of the first one can be brought forward:
// string 23 ("Cannot start more than one copy of VORN PRO"), caption "VORN PRO", exclamation
// icon.
void ShowSecondInstanceRefusal(Host& host, StringLoader& strings);

}  // namespace vorn
