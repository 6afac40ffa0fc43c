#include "platform/file_bytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace vorn {

int ReadToEnd(int fd, std::size_t expected_size, std::string& text) {
  text.reserve(expected_size + 1);  // the spare byte shows growth without a reallocation
  // Fresh memory for a large file, faulted in page by page while it is filled, costs about
  // as much as reading it: one call maps all its whole pages at once (where the kernel can).
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = (reinterpret_cast<std::uintptr_t>(text.data()) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(text.data()) + expected_size + 1) & ~(page - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
  text.resize(expected_size + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == text.size()) text.resize(text.size() * 2);
    ssize_t count = ::pread(fd, text.data() + filled, text.size() - filled,
                            static_cast<off_t>(filled));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno != 0 ? errno : EIO;
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  text.resize(filled);
  return 0;
}

}  // namespace vorn
