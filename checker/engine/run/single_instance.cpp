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
#include <system_error>

#include "checker/engine/core/checker_strings.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

// What names the machine: the description file it came from, symbolic links resolved.
std::string MachineKey(const Machine& machine) {
  const std::filesystem::path& source = machine.description().source;
  if (source.empty()) return "built-in machine";
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(source, error);
  return error ? std::filesystem::absolute(source, error).string() : canonical.string();
}

// FNV-1a, 64 bits: short, stable file names for paths of any length.
std::string HashName(const std::string& key) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : key) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char name[40];
  std::snprintf(name, sizeof name, "checker-%016llx.lock", static_cast<unsigned long long>(hash));
  return name;
}

std::string Failure(const std::filesystem::path& path, const std::string& cause) {
  return path.string() + ": " + cause;
}

// Creates the lock directory when missing; empty on success, else the failure.
std::string PrepareDirectory(const std::filesystem::path& directory) {
  if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
    return Failure(directory, std::strerror(errno));
  }
  struct stat info {};
  if (::lstat(directory.c_str(), &info) != 0) return Failure(directory, std::strerror(errno));
  if (!S_ISDIR(info.st_mode)) return Failure(directory, "not a directory");
  if (info.st_uid != ::geteuid()) return Failure(directory, "owned by another user");
  if ((info.st_mode & 077) != 0) return Failure(directory, "open to other users");
  return {};
}

}  // namespace

CheckerLock CheckerLock::Take(const Machine& machine) {
  return Take(machine, DefaultLockDirectory());
}

CheckerLock CheckerLock::Take(const Machine& machine, const std::filesystem::path& lock_directory) {
  if (std::string problem = PrepareDirectory(lock_directory); !problem.empty()) {
    return CheckerLock(Status::kFailed, -1, std::move(problem));
  }
  const std::filesystem::path file = lock_directory / HashName(MachineKey(machine));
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
  const int cause = errno;
  ::close(fd);
  if (cause == EWOULDBLOCK) return CheckerLock(Status::kInUse, -1, {});
  return CheckerLock(Status::kFailed, -1, Failure(file, std::strerror(cause)));
}

CheckerLock::CheckerLock(CheckerLock&& other) noexcept
    : status_(other.status_), fd_(other.fd_), error_(std::move(other.error_)) {
  other.fd_ = -1;
}

CheckerLock& CheckerLock::operator=(CheckerLock&& other) noexcept {
  if (this == &other) return *this;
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

std::filesystem::path DefaultLockDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return std::filesystem::path(runtime) / "vorn";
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
