#pragma once
// One checker at a time on a machine: vornpro and vorncheck take this lock at start-up, after
// the settings are read, and hold it until they end.
//
// The lock is an exclusive flock on a file of the lock directory named after the machine (a
// hash of the canonical path of its description file; the built-in machine has a name of its
// own), so checkers of different machines never meet. The kernel drops the lock when the
// process ends, however it ends, and programs the checker starts do not inherit it. The lock
// directory is created when missing (mode 0700); one that is not a directory of ours alone
// (a symbolic link, another owner, open to group or others) is refused rather than used, as
// is a lock file that is not a plain file. Taking the lock never waits.
#include <filesystem>
#include <string>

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

  // Takes the machine's lock in DefaultLockDirectory().
  static CheckerLock Take(const Machine& machine);
  static CheckerLock Take(const Machine& machine, const std::filesystem::path& lock_directory);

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

// $XDG_RUNTIME_DIR/vorn when XDG_RUNTIME_DIR is an absolute path, else /tmp/vorn-<uid>.
std::filesystem::path DefaultLockDirectory();

// The refusal of a second checker when no window of the first one can be brought forward:
// string 23 ("Cannot start more than one copy of VORN PRO"), caption "VORN PRO", exclamation
// icon.
void ShowSecondInstanceRefusal(Host& host, StringLoader& strings);

}  // namespace vorn
