#include "checker/engine/changes/line_piece_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace vorn {
namespace {

constexpr std::size_t kBlockSize = 128 * 1024;
// The first read: most files compared are a few kilobytes, read whole by it.
constexpr std::size_t kFirstRead = 16 * 1024;
constexpr std::size_t kPieceChars = 127;
// Enough bytes to tell where a piece ends: its 127 characters and the byte after them (a
// CR LF never splits, so a LF there ends a line of exactly 127).
constexpr std::size_t kPieceWindow = kPieceChars + 1;
constexpr char kCtrlZ = 0x1A;

int LastError() { return errno != 0 ? errno : EIO; }

}  // namespace

LinePieceReader::LinePieceReader(const std::filesystem::path& host_path) {
  const int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  *this = LinePieceReader(fd, fd < 0 ? LastError() : 0);
}

LinePieceReader::LinePieceReader(int fd, int open_error) : fd_(fd) {
  if (fd_ < 0) {
    error_ = open_error;
    return;
  }
  capacity_ = kFirstRead;
  buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
  // The first block is read now rather than the file asked what it is: a directory refuses the
  // read, a pipe or device refuses the positioned one (and is read as it comes).
  if (!Fill(kPieceWindow) && error_ == EISDIR) {
    ::close(fd_);
    fd_ = -1;
  }
}

LinePieceReader::~LinePieceReader() {
  if (fd_ >= 0) ::close(fd_);
}

LinePieceReader::LinePieceReader(LinePieceReader&& other) noexcept { *this = std::move(other); }

LinePieceReader& LinePieceReader::operator=(LinePieceReader&& other) noexcept {
  if (this == &other) return *this;
  if (fd_ >= 0) ::close(fd_);
  fd_ = std::exchange(other.fd_, -1);
  error_ = std::exchange(other.error_, 0);
  at_end_ = std::exchange(other.at_end_, false);
  positioned_ = std::exchange(other.positioned_, true);
  buffer_ = std::move(other.buffer_);
  capacity_ = std::exchange(other.capacity_, 0);
  base_ = std::exchange(other.base_, 0);
  filled_ = std::exchange(other.filled_, 0);
  position_ = std::exchange(other.position_, 0);
  keep_ = std::exchange(other.keep_, 0);
  return *this;
}

void LinePieceReader::Grow() {
  capacity_ = std::max(2 * capacity_, filled_ + kBlockSize);
  auto larger = std::make_unique_for_overwrite<char[]>(capacity_);
  std::memcpy(larger.get(), buffer_.get(), filled_);
  buffer_ = std::move(larger);
}

bool LinePieceReader::Fill(std::size_t wanted) {
  while (!at_end_ && data_end() - position_ < static_cast<long>(wanted)) {
    // Drop what is no longer kept, so the buffer holds only the kept bytes and what follows.
    const long first_kept = std::clamp(std::min(keep_, position_), base_, data_end());
    const std::size_t dropped = static_cast<std::size_t>(first_kept - base_);
    if (dropped > 0) {
      std::memmove(buffer_.get(), buffer_.get() + dropped, filled_ - dropped);
      filled_ -= dropped;
      base_ = first_kept;
    }
    // A file longer than the first read is read on in whole blocks.
    if (filled_ == capacity_ || (capacity_ < kBlockSize && data_end() > 0)) Grow();
    const std::size_t asked = capacity_ - filled_;
    const ssize_t count = positioned_ ? ::pread(fd_, buffer_.get() + filled_, asked, data_end())
                                      : ::read(fd_, buffer_.get() + filled_, asked);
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
      break;
    }
    const char* block = buffer_.get() + filled_;
    const void* ctrl_z = std::memchr(block, kCtrlZ, static_cast<std::size_t>(count));
    if (ctrl_z != nullptr) {
      filled_ += static_cast<std::size_t>(static_cast<const char*>(ctrl_z) - block);
      at_end_ = true;
      break;
    }
    filled_ += static_cast<std::size_t>(count);
    // A regular file gives less than was asked only at its end.
    if (positioned_ && static_cast<std::size_t>(count) < asked) at_end_ = true;
  }
  return true;
}

bool LinePieceReader::Next(LinePiece& piece) {
  if (fd_ < 0 || error_ != 0 || !Fill(kPieceWindow)) return false;
  const std::size_t available = static_cast<std::size_t>(data_end() - position_);
  if (available == 0) return false;
  const char* start = buffer_.get() + (position_ - base_);
  const std::size_t window = std::min(available, kPieceWindow);
  piece.offset = position_;
  const void* newline = std::memchr(start, '\n', window);
  if (newline != nullptr) {
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(newline) - start);
    const std::size_t length = at > 0 && start[at - 1] == '\r' ? at - 1 : at;
    if (length < kPieceChars) {  // the line end fits as the piece's last character
      piece.length = length;
      piece.line_end = true;
      position_ += static_cast<long>(at + 1);
      return true;
    }
  }
  piece.length = std::min(available, kPieceChars);
  piece.line_end = false;
  position_ += static_cast<long>(piece.length);
  return true;
}

std::string_view LinePieceReader::Text(const LinePiece& piece) const {
  return {buffer_.get() + (piece.offset - base_), piece.length};
}

bool SameLine(const LinePieceReader& reader_a, const LinePiece& a, const LinePieceReader& reader_b,
              const LinePiece& b) {
  return a.length == b.length && a.line_end == b.line_end && reader_a.Text(a) == reader_b.Text(b);
}

}  // namespace vorn
