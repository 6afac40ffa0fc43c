/*
 * Turns a settings file into a process-wide lock and reports the outcome as a CheckerLock value.
 * Take works in a fixed order: it derives the drive's key, prepares the lock directory, opens the
 * key's file there and tries to flock it. The first step that fails ends it with kFailed and a
 * text. Only a kHeld result carries a descriptor, and that open descriptor is the lock, so moving
 * the object moves the lock and destroying it gives the lock up.
 */
#include "checker/engine/run/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>

#include "checker/engine/core/checker_strings.h"
#include "platform/dos_path.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

std::string Failure(const std::filesystem::path& path, const std::string& cause) {
  return path.string() + ": " + cause;
}

// Creates the lock directory when missing; empty on success, else the failure.
std::string PrepareDirectory(const std::filesystem::path& directory) {
  // EEXIST counts as success, so a second start, or two at the same moment, goes on to the checks
  // below, which judge the directory whoever made it.
  if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
    return Failure(directory, std::strerror(errno));
  }
  struct stat info {};
  // lstat does not follow a symbolic link, so a link to a directory fails the S_ISDIR test.
  if (::lstat(directory.c_str(), &info) != 0) return Failure(directory, std::strerror(errno));
  if (!S_ISDIR(info.st_mode)) return Failure(directory, "not a directory");
  if (info.st_uid != ::geteuid()) return Failure(directory, "owned by another user");
  // Any group or other permission bit refuses the directory: 0755 & 077 leaves 055, while 0700
  // leaves 0.
  if ((info.st_mode & 077) != 0) return Failure(directory, "open to other users");
  return {};
}

}  // namespace

CheckerLock CheckerLock::Take(Machine& machine, std::string_view settings_file) {
  const std::filesystem::path directory = DefaultLockDirectory();
  std::error_code ignored;  // a parent that cannot be made fails the directory's own check
  std::filesystem::create_directories(directory.parent_path(), ignored);
  return Take(machine, settings_file, directory);
}

CheckerLock CheckerLock::Take(Machine& machine, std::string_view settings_file,
                              const std::filesystem::path& lock_directory) {
  const std::optional<std::string> key = DriveKey(machine, settings_file);
  if (!key) {
    return CheckerLock(Status::kFailed, -1,
                       std::string(settings_file) + ": the drive holding it cannot be examined");
  }
  if (std::string problem = PrepareDirectory(lock_directory); !problem.empty()) {
    return CheckerLock(Status::kFailed, -1, std::move(problem));
  }
  const std::filesystem::path file = lock_directory / ("checker-" + *key + ".lock");
  // O_NOFOLLOW makes a symbolic link in the file's place fail the open, and O_CLOEXEC keeps the
  // descriptor, and with it the lock, out of programs started by exec.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) return CheckerLock(Status::kFailed, -1, Failure(file, std::strerror(errno)));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return CheckerLock(Status::kFailed, -1, Failure(file, "not a plain file"));
  }
  int locked = 0;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) return CheckerLock(Status::kHeld, fd, {});
  // Saved first because close may change errno, which still has to tell a lock held elsewhere from
  // a real failure.
  const int cause = errno;
  ::close(fd);
  if (cause == EWOULDBLOCK) return CheckerLock(Status::kInUse, -1, {});
  return CheckerLock(Status::kFailed, -1, Failure(file, std::strerror(cause)));
}

CheckerLock::CheckerLock(CheckerLock&& other) noexcept
    : status_(other.status_), fd_(other.fd_), error_(std::move(other.error_)) {
  // The source must lose the descriptor, or its destructor would close it and drop the lock just
  // moved. Its status is left as it was.
  other.fd_ = -1;
}

CheckerLock& CheckerLock::operator=(CheckerLock&& other) noexcept {
  if (this == &other) return *this;
  // A lock already held here is given up before the other's descriptor overwrites fd_, which would
  // otherwise leak.
  Release();
  status_ = other.status_;
  fd_ = other.fd_;
  error_ = std::move(other.error_);
  other.fd_ = -1;
  return *this;
}

CheckerLock::~CheckerLock() { Release(); }

void CheckerLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor drops the flock
  fd_ = -1;
}

std::optional<std::string> DriveKey(Machine& machine, std::string_view settings_file) {
  const std::string full = machine.FullDosPath(settings_file);
  if (full.empty()) return std::nullopt;
  const int drive = DosDriveNumber(full);
  if (drive < 0) return std::nullopt;
  // The drive number counts from A, so 2 gives "C:\".
  const std::optional<std::filesystem::path> root =
      machine.ToHost(std::string(1, static_cast<char>('A' + drive)) + ":\\");
  const std::optional<HostDirectoryIdentity> identity =
      root ? IdentifyHostDirectory(*root) : std::nullopt;
  if (!identity) return std::nullopt;
  // Two 64-bit numbers take at most 16 hex digits each, so with the dash and the final null 34
  // characters are needed. Device 0x803 and inode 0x1a2b give "803-1a2b".
  char key[40];
  std::snprintf(key, sizeof key, "%llx-%llx", static_cast<unsigned long long>(identity->device),
                static_cast<unsigned long long>(identity->inode));
  return key;
}

std::filesystem::path DefaultLockDirectory() {
  const auto absolute = [](const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] == '/' ? value : nullptr;
  };
  if (const char* runtime = absolute("XDG_RUNTIME_DIR")) {
    return std::filesystem::path(runtime) / "vorn";
  }
  // Not /tmp first: any user could make /tmp/vorn-<uid> before us and so keep us from running.
  if (const char* cache = absolute("XDG_CACHE_HOME")) {
    return std::filesystem::path(cache) / "vorn-locks";
  }
  if (const char* home = absolute("HOME")) {
    return std::filesystem::path(home) / ".cache" / "vorn-locks";
  }
  return std::filesystem::path("/tmp") / ("vorn-" + std::to_string(::geteuid()));
}

void ShowSecondInstanceRefusal(Host& host, StringLoader& strings) {
  MessageBoxRequest refusal;
  refusal.text = strings.Text(checker_string::kSecondInstance);
  refusal.caption = "VORN PRO";
  refusal.icon = MessageIcon::kExclamation;
  host.MessageBox(refusal);
}

}  // namespace vorn
