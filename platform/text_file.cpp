#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace vorn {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr char kCtrlZ = 0x1A;

int LastError() { return errno != 0 ? errno : EIO; }

// Appends text to out with every '\n' not preceded by a CR written as CR LF. after_cr says
// whether the character before text was a CR; returns the same for the end of text.
bool AppendDosText(std::string& out, std::string_view text, bool after_cr) {
  for (char c : text) {
    if (c == '\n' && !after_cr) out.push_back('\r');
    out.push_back(c);
    after_cr = c == '\r';
  }
  return after_cr;
}

}  // namespace

TextReader::TextReader(const std::filesystem::path& host_path) {
  const int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  *this = TextReader(fd, fd < 0 ? LastError() : 0);
}

TextReader::TextReader(int fd, int open_error) : fd_(fd) {
  if (fd_ < 0) {
    error_ = open_error;
    return;
  }
  buffer_ = std::make_unique_for_overwrite<char[]>(kBlockSize);
  // The first block is read now rather than the file asked what it is: a directory refuses the
  // read, a pipe or device that cannot seek refuses the positioned one (and is read as it comes).
  if (!Fill() && error_ == EISDIR) {
    Close();
    error_ = EISDIR;
  }
}

TextReader::~TextReader() { Close(); }

TextReader::TextReader(TextReader&& other) noexcept { *this = std::move(other); }

TextReader& TextReader::operator=(TextReader&& other) noexcept {
  if (this == &other) return *this;
  Close();
  fd_ = std::exchange(other.fd_, -1);
  error_ = std::exchange(other.error_, 0);
  at_end_ = std::exchange(other.at_end_, false);
  buffer_ = std::move(other.buffer_);
  buffer_offset_ = std::exchange(other.buffer_offset_, 0);
  position_ = std::exchange(other.position_, 0);
  filled_ = std::exchange(other.filled_, 0);
  read_size_ = std::exchange(other.read_size_, kFirstRead);
  positioned_ = std::exchange(other.positioned_, true);
  known_end_ = std::exchange(other.known_end_, -1);
  return *this;
}

void TextReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.reset();
  buffer_offset_ = 0;
  position_ = filled_ = 0;
}

bool TextReader::Fill() {
  buffer_offset_ += static_cast<long>(filled_);
  position_ = filled_ = 0;
  if (buffer_offset_ == known_end_) {
    at_end_ = true;
    return false;
  }
  for (;;) {
    ssize_t count = positioned_ ? ::pread(fd_, buffer_.get(), read_size_, buffer_offset_)
                                : ::read(fd_, buffer_.get(), read_size_);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && errno == ESPIPE && positioned_) {
      positioned_ = false;
      continue;
    }
    if (count < 0) {
      error_ = LastError();
      return false;
    }
    if (count == 0) {
      at_end_ = true;
      return false;
    }
    filled_ = static_cast<std::size_t>(count);
    // A regular file gives less than was asked only at its end.
    if (positioned_ && filled_ < read_size_) known_end_ = buffer_offset_ + count;
    read_size_ = std::min(read_size_ * 2, kBlockSize);
    return true;
  }
}

int TextReader::NextChar() {
  if (position_ == filled_ && !Fill()) return error_ != 0 ? kFailed : kEnd;
  char c = buffer_[position_];
  if (c == kCtrlZ) {
    at_end_ = true;  // the Ctrl-Z stays unread: Tell() points at it
    return kEnd;
  }
  ++position_;
  if (c != '\r') return static_cast<unsigned char>(c);
  if (position_ == filled_ && !Fill()) return error_ != 0 ? kFailed : '\r';
  if (buffer_[position_] != '\n') return '\r';
  ++position_;
  return '\n';
}

std::optional<std::string> TextReader::ReadLine(int max_chars) {
  if (fd_ < 0 || at_end_ || max_chars < 2) return std::nullopt;
  const std::size_t limit = static_cast<std::size_t>(max_chars) - 1;
  std::string line;
  while (line.size() < limit) {
    // Plain characters go over in runs; line ends, CRs and Ctrl-Z take the careful way.
    const char* run = buffer_.get() + position_;
    std::size_t room = std::min(limit - line.size(), filled_ - position_);
    std::size_t length = 0;
    while (length < room && run[length] != '\n' && run[length] != '\r' && run[length] != kCtrlZ) {
      ++length;
    }
    line.append(run, length);
    position_ += length;
    if (line.size() == limit) break;
    int c = NextChar();
    if (c == kFailed) return std::nullopt;
    if (c == kEnd) break;
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  if (line.empty()) return std::nullopt;
  return line;
}

long TextReader::Tell() const { return buffer_offset_ + static_cast<long>(position_); }

bool TextReader::Seek(long offset) {
  if (fd_ < 0 || offset < 0) {
    error_ = fd_ < 0 ? EBADF : EINVAL;
    return false;
  }
  at_end_ = false;
  known_end_ = -1;  // read the end again: the file may have grown meanwhile
  if (offset >= buffer_offset_ && offset <= buffer_offset_ + static_cast<long>(filled_)) {
    position_ = static_cast<std::size_t>(offset - buffer_offset_);
    return true;
  }
  if (!positioned_ && ::lseek(fd_, offset, SEEK_SET) < 0) {
    error_ = LastError();
    return false;
  }
  buffer_offset_ = offset;
  position_ = filled_ = 0;
  read_size_ = kFirstRead;
  return true;
}

std::string_view StripLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  return line;
}

TextWriter::TextWriter(const std::filesystem::path& host_path, Mode mode) {
  if (mode == Mode::kAppend) {
    fd_ = ::open(host_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0) error_ = LastError();
    return;
  }
  // Cut only when there is something to cut: ext4 writes a file out at its close once it was
  // truncated (its guard for files replaced by truncation), which for every new, empty result
  // file would cost a disk write.
  const int fd = ::open(host_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    error_ = LastError();
    return;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 ||
      (S_ISREG(status.st_mode) && status.st_size > 0 && ::ftruncate(fd, 0) != 0)) {
    error_ = LastError();
    ::close(fd);
    return;
  }
  fd_ = fd;
}

TextWriter::~TextWriter() { Close(); }

TextWriter::TextWriter(TextWriter&& other) noexcept { *this = std::move(other); }

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
  if (this == &other) return *this;
  Close();
  fd_ = std::exchange(other.fd_, -1);
  error_ = std::exchange(other.error_, 0);
  after_cr_ = std::exchange(other.after_cr_, false);
  pending_ = std::move(other.pending_);
  other.pending_.clear();
  return *this;
}

void TextWriter::Fail(int error) {
  if (error_ == 0) error_ = error;
  pending_.clear();
}

bool TextWriter::Flush() {
  const char* data = pending_.data();
  std::size_t size = pending_.size();
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      Fail(written < 0 ? LastError() : ENOSPC);  // no progress: as good as a full disk
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  pending_.clear();
  return true;
}

bool TextWriter::FlushIfFull() { return pending_.size() < kBufferSize || Flush(); }

bool TextWriter::Write(std::string_view text) {
  if (fd_ < 0) Fail(EBADF);
  if (error_ != 0) return false;
  after_cr_ = AppendDosText(pending_, text, after_cr_);
  return FlushIfFull();
}

bool TextWriter::WriteDosText(std::string_view dos_text) {
  if (fd_ < 0) Fail(EBADF);
  if (error_ != 0) return false;
  pending_.append(dos_text);
  if (!dos_text.empty()) after_cr_ = dos_text.back() == '\r';
  return FlushIfFull();
}

bool TextWriter::Close() {
  if (fd_ < 0) return error_ == 0;
  if (error_ == 0) Flush();
  if (::close(fd_) != 0) Fail(LastError());
  fd_ = -1;
  pending_.clear();
  return error_ == 0;
}

std::string ToDosText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  AppendDosText(out, text, false);
  return out;
}

}  // namespace vorn
