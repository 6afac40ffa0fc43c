#include "checker/engine/environment/environment_file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "platform/profile.h"

namespace vorn {
namespace {

// The file from its start to its end, however long it has become since its size was taken;
// false on a read error.
bool ReadToEnd(int fd, std::size_t expected_size, std::string& bytes) {
  bytes.resize(expected_size + 1);  // the spare byte shows growth without another read
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t count = ::pread(fd, bytes.data() + filled, bytes.size() - filled,
                                  static_cast<off_t>(filled));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  bytes.resize(filled);
  return true;
}

}  // namespace

std::optional<std::string> ReadEnvironmentFileBytes(const Profiles& profiles,
                                                    std::string_view file) {
  const std::optional<std::string> host = profiles.ProfilePath(file);
  if (!host) return std::nullopt;
  const int fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    bytes.emplace();
    if (!ReadToEnd(fd, static_cast<std::size_t>(status.st_size), *bytes)) bytes.reset();
  }
  ::close(fd);
  return bytes;
}

}  // namespace vorn
