#pragma once
// Replacing a whole file so that a failure at any moment leaves the old file or the new one,
// never a mix: write a temporary file in the same directory, flush it to disk, rename it over
// the target. The failure is reported, and the temporary file removed.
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
// the step that failed (the old file, if any, is then unchanged). The new file keeps the old
// file's permission bits.
int SafeWriteFile(const std::filesystem::path& host_path, std::string_view content,
                  const SafeWriteSteps& steps = SafeWriteSteps::Real());

}  // namespace vorn
