#pragma once
// Replacing a whole file so that a failure at any moment leaves the old file or the new one,
// never a mix: write a temporary file in the same directory, flush it to disk, rename it over
// the target. The failure is reported, and the temporary file removed.
//
// The new file keeps the old one's mode and, where this user may give it, its owner and
// group. A symbolic link is written through to its target (the link stays). A target with
// several hard links is rewritten in place, so that the links stay one file: a backup copy of
// the old content is written and flushed beside it, the target is rewritten and flushed, the
// backup removed; a failed rewrite puts the old content back from the backup (and leaves the
// backup when even that fails). A target that is not a regular file is refused: EISDIR for a
// directory, EINVAL for anything else (a device, a FIFO, a socket); nothing is written.
// Temporary and backup names carry the writer's pid (platform/temporary_names.h).
#include <filesystem>
#include <functional>
#include <string_view>

namespace vorn {

// Test seam: the steps of a safe write that can fail. A test replaces one to simulate a full
// disk or a failing rename; the production steps are the real system calls.
struct SafeWriteSteps {
  std::function<long(int fd, const char* data, unsigned long size)> write;  // like ::write
  std::function<int(int fd)> flush;                                         // like ::fsync
  std::function<int(const char* from, const char* to)> rename;              // like ::rename
  static const SafeWriteSteps& Real();
};

// Writes content to host_path as one safe write. Returns 0 on success or the host errno of
// the step that failed (the old file, if any, is then unchanged).
int SafeWriteFile(const std::filesystem::path& host_path, std::string_view content,
                  const SafeWriteSteps& steps = SafeWriteSteps::Real());

}  // namespace vorn
