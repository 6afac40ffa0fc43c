#include "editor/core/file_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vorn {

namespace {

constexpr char kCtrlZ = 0x1A;
constexpr std::size_t kBlockSize = 64 * 1024;
// Lines of the files read here are seldom shorter on average: the list of a file's lines is
// made that long at once, where growing it step by step would copy it and touch twice the
// memory (a file of shorter lines still grows it as needed).
constexpr std::size_t kShortestTypicalLine = 32;

int LastError() { return errno != 0 ? errno : EIO; }

}  // namespace

// To the file's end when enough is empty. O_NONBLOCK keeps a FIFO from hanging the open; a
// regular file reads as without it.
int ReadFileStart(const std::filesystem::path& host_path, std::string& text,
                  const std::function<bool(std::string_view)>& enough) {
  text.clear();
  const int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return LastError();
  struct stat status {};
  int error = ::fstat(fd, &status) != 0 ? LastError() : 0;
  if (error == 0 && !S_ISREG(status.st_mode)) error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
  // Room for the whole file and a byte more, so that it is read in one call and the call
  // that finds its end needs no more room; a file that grows meanwhile is read on in blocks,
  // as a start is.
  const std::size_t whole = static_cast<std::size_t>(status.st_size) + 1;
  if (error == 0) text.resize(enough ? std::min(whole, kBlockSize) : whole);
  std::size_t filled = 0;
  while (error == 0) {
    if (text.size() == filled) text.resize(filled + kBlockSize);
    const ssize_t count = ::read(fd, text.data() + filled, text.size() - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      error = LastError();
      break;
    }
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
    if (enough && enough(std::string_view(text.data(), filled))) break;
  }
  ::close(fd);
  text.resize(filled);
  return error;
}

std::vector<std::string_view> SplitFileLines(std::string_view text) {
  const void* ctrl_z = std::memchr(text.data(), kCtrlZ, text.size());
  if (ctrl_z != nullptr) {
    text = text.substr(0, static_cast<std::size_t>(static_cast<const char*>(ctrl_z) - text.data()));
  }
  std::vector<std::string_view> lines;
  lines.reserve(text.size() / kShortestTypicalLine + 1);
  const char* begin = text.data();
  const char* const end = begin + text.size();
  while (begin != end) {
    const void* found = std::memchr(begin, '\n', static_cast<std::size_t>(end - begin));
    const char* lf = found != nullptr ? static_cast<const char*>(found) : end;
    const char* content_end = lf != end && lf != begin && lf[-1] == '\r' ? lf - 1 : lf;
    lines.emplace_back(begin, static_cast<std::size_t>(content_end - begin));
    begin = lf != end ? lf + 1 : end;
  }
  return lines;
}

int LineOfCtrlZHidingText(std::string_view text) {
  const std::size_t ctrl_z = text.find(kCtrlZ);
  if (ctrl_z == std::string_view::npos) return 0;
  if (text.find_first_not_of(std::string_view("\r\n\x1A"), ctrl_z) == std::string_view::npos) {
    return 0;
  }
  const std::string_view before = text.substr(0, ctrl_z);
  return static_cast<int>(std::count(before.begin(), before.end(), '\n')) + 1;
}

int ReadFileText(const std::filesystem::path& host_path, std::string& text) {
  return ReadFileStart(host_path, text, {});
}

int ReadFileLines(const std::filesystem::path& host_path, std::vector<std::string>& lines) {
  std::string text;
  const int error = ReadFileText(host_path, text);
  const std::vector<std::string_view> views = SplitFileLines(text);
  lines.assign(views.begin(), views.end());
  return error;
}

}  // namespace vorn
