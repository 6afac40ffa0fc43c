#include "platform/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

namespace vorn {
namespace {

constexpr mode_t kNewFileMode = 0644;  // the kernel applies the umask
constexpr std::size_t kMaxTempStem = 64;  // keeps the temporary name below NAME_MAX

int LastError() { return errno != 0 ? errno : EIO; }

// The file a write lands on: a symbolic link is followed, so that the link survives and its
// target gets the new content.
std::filesystem::path WriteTarget(const std::filesystem::path& host_path, int& error) {
  struct stat link_status {};
  if (::lstat(host_path.c_str(), &link_status) != 0 || !S_ISLNK(link_status.st_mode)) {
    return host_path;
  }
  std::error_code code;
  std::filesystem::path target = std::filesystem::canonical(host_path, code);
  if (code) error = code.value();
  return target;
}

// Creates a new, unique temporary file beside target. Returns the descriptor or -1 with
// error set.
int CreateTemporary(const std::filesystem::path& target, std::string& temp_path, int& error) {
  std::filesystem::path directory = target.parent_path();
  std::string stem = target.filename().string().substr(0, kMaxTempStem);
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x~", static_cast<unsigned>(random()));
    temp_path = (directory / ("." + stem + suffix)).string();
    int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      error = LastError();
      return -1;
    }
  }
  error = EEXIST;
  return -1;
}

int WriteAll(int fd, std::string_view content, const SafeWriteSteps& steps) {
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    errno = 0;
    long written = steps.write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    // A write that makes no progress would loop forever; the disk is as good as full.
    if (written == 0) return ENOSPC;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return 0;
}

// Writes, flushes and closes the temporary file; fd is closed in every case.
int FillTemporary(int fd, const std::filesystem::path& target, std::string_view content,
                  const SafeWriteSteps& steps) {
  int error = 0;
  struct stat old_status {};
  if (::stat(target.c_str(), &old_status) == 0 && ::fchmod(fd, old_status.st_mode & 07777) != 0) {
    error = LastError();
  }
  if (error == 0) error = WriteAll(fd, content, steps);
  if (error == 0) {
    errno = 0;
    if (steps.flush(fd) != 0) error = LastError();
  }
  if (::close(fd) != 0 && error == 0) error = LastError();
  return error;
}

// Makes the rename itself durable. The new content is already in place when this runs, so a
// failure here is not a failed write.
void FlushDirectory(const std::filesystem::path& directory) {
  std::string name = directory.empty() ? std::string(".") : directory.string();
  int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

const SafeWriteSteps& SafeWriteSteps::Real() {
  static const SafeWriteSteps steps{
      [](int fd, const char* data, unsigned long size) -> long { return ::write(fd, data, size); },
      [](int fd) { return ::fsync(fd); },
      [](const char* from, const char* to) { return std::rename(from, to); },
  };
  return steps;
}

int SafeWriteFile(const std::filesystem::path& host_path, std::string_view content,
                  const SafeWriteSteps& steps) {
  int error = 0;
  std::filesystem::path target = WriteTarget(host_path, error);
  if (error != 0) return error;
  std::string temp_path;
  int fd = CreateTemporary(target, temp_path, error);
  if (fd < 0) return error;
  error = FillTemporary(fd, target, content, steps);
  if (error == 0) {
    errno = 0;
    if (steps.rename(temp_path.c_str(), target.c_str()) != 0) error = LastError();
  }
  if (error != 0) {
    ::unlink(temp_path.c_str());
    return error;
  }
  FlushDirectory(target.parent_path());
  return 0;
}

}  // namespace vorn
