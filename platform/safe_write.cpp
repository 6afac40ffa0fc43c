#include "platform/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#include "platform/temporary_names.h"

namespace vorn {
namespace {

constexpr mode_t kNewFileMode = 0644;  // the kernel applies the umask
constexpr std::size_t kCopyBlock = 64 * 1024;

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

// Creates a new file beside target under a name that make(random) gives. Returns the
// descriptor or -1 with error set.
template <typename MakeName>
int CreateBeside(const std::filesystem::path& target, MakeName make, std::string& path,
                 int& error) {
  const std::filesystem::path directory = target.parent_path();
  const std::string name = target.filename().string();
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = (directory / make(name, ::getpid(), static_cast<unsigned>(random()))).string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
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

int Flush(int fd, const SafeWriteSteps& steps) {
  errno = 0;
  return steps.flush(fd) == 0 ? 0 : LastError();
}

// The old file's owner (where this user may give it) and then its mode: a change of owner
// clears the set-id bits, which the mode then brings back.
int KeepOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), old.st_gid));
  }
  return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : LastError();
}

// Writes, flushes and closes the temporary file; fd is closed in every case.
int FillTemporary(int fd, const struct stat* old, std::string_view content,
                  const SafeWriteSteps& steps) {
  int error = old != nullptr ? KeepOwnerAndMode(fd, *old) : 0;
  if (error == 0) error = WriteAll(fd, content, steps);
  if (error == 0) error = Flush(fd, steps);
  if (::close(fd) != 0 && error == 0) error = LastError();
  return error;
}

// Makes a new or removed name durable. The content is already in place when this runs, so a
// failure here is not a failed write.
void FlushDirectory(const std::filesystem::path& directory) {
  std::string name = directory.empty() ? std::string(".") : directory.string();
  int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Write a temporary file, flush it, rename it over the target.
int ReplaceByRename(const std::filesystem::path& target, const struct stat* old,
                    std::string_view content, const SafeWriteSteps& steps) {
  int error = 0;
  std::string temp_path;
  const int fd = CreateBeside(target, SafeWriteTemporaryName, temp_path, error);
  if (fd < 0) return error;
  error = FillTemporary(fd, old, content, steps);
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

// The whole content of an open file from its start; 0 or the errno.
int ReadAll(int fd, std::string& content) {
  content.clear();
  char block[kCopyBlock];
  off_t offset = 0;
  while (true) {
    const ssize_t got = ::pread(fd, block, sizeof block, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return LastError();
    if (got == 0) return 0;
    content.append(block, static_cast<std::size_t>(got));
    offset += got;
  }
}

// Puts content into the open file in place: written from the start, cut to its size, flushed.
int RewriteOpenFile(int fd, std::string_view content, const SafeWriteSteps& steps) {
  if (::lseek(fd, 0, SEEK_SET) != 0) return LastError();
  int error = WriteAll(fd, content, steps);
  if (error == 0 && ::ftruncate(fd, static_cast<off_t>(content.size())) != 0) error = LastError();
  if (error == 0) error = Flush(fd, steps);
  return error;
}

// A file with several hard links is rewritten in place, so that every link sees the new
// content: first a flushed backup copy of the old content beside it, then the rewrite and its
// flush, then the backup goes. A failed rewrite puts the old content back from the backup;
// when even that fails, the backup stays as the one whole copy.
int RewriteInPlace(const std::filesystem::path& target, const struct stat& old,
                   std::string_view content, const SafeWriteSteps& steps) {
  const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return LastError();
  std::string previous;
  int error = ReadAll(fd, previous);
  std::string backup_path;
  int backup = -1;
  if (error == 0) backup = CreateBeside(target, SafeWriteBackupName, backup_path, error);
  if (backup >= 0) {
    error = FillTemporary(backup, &old, previous, steps);
    if (error != 0) ::unlink(backup_path.c_str());
  }
  if (error != 0) {
    ::close(fd);
    return error;
  }
  FlushDirectory(target.parent_path());
  error = RewriteOpenFile(fd, content, steps);
  const bool restored = error == 0 || RewriteOpenFile(fd, previous, steps) == 0;
  if (::close(fd) != 0 && error == 0) error = LastError();
  if (restored) ::unlink(backup_path.c_str());
  return error;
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
  const std::filesystem::path target = WriteTarget(host_path, error);
  if (error != 0) return error;
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0) {
    if (errno != ENOENT) return LastError();
    return ReplaceByRename(target, nullptr, content, steps);
  }
  if (S_ISDIR(old.st_mode)) return EISDIR;
  if (!S_ISREG(old.st_mode)) return EINVAL;
  if (old.st_nlink > 1) return RewriteInPlace(target, old, content, steps);
  return ReplaceByRename(target, &old, content, steps);
}

}  // namespace vorn
