/*
 * Maps the profile name to a host path, opens it and hands back the whole content, or nothing if a
 * step fails.
 */
#include "checker/engine/environment/environment_file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_bytes.h"
#include "platform/profile.h"

namespace vorn {

std::optional<std::string> ReadEnvironmentFileBytes(const Profiles& profiles,
                                                    std::string_view file) {
  const std::optional<std::string> host = profiles.ProfilePath(file);
  if (!host) return std::nullopt;
  const int fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes;
  struct stat status {};
  // Asking the open descriptor, not the path, ties type and size to the very file being read.
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    bytes.emplace();
    // A failed read drops the partial bytes.
    if (ReadToEnd(fd, static_cast<std::size_t>(status.st_size), *bytes) != 0) bytes.reset();
  }
  ::close(fd);
  return bytes;
}

}  // namespace vorn
