#pragma once
// The lines of a DOS text file as change detection compares them, read without a heap string
// per line. A piece is what one fgets with a 128-byte buffer returns from a text-mode stream:
// at most 127 characters, or up to and including the line end (CR LF or LF, one character);
// a longer line arrives as several pieces. A CR not followed by LF is data; Ctrl-Z (0x1A)
// ends the file.
//
// The file is read forward in large blocks into one buffer. The reader may go back (Seek) to
// any position at or after the one last given to KeepFrom; the bytes before it are dropped
// when the buffer is refilled. Memory therefore grows with what the caller keeps, never with
// the file.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

namespace vorn {

// Where a piece lies in the file; its text is asked of the reader that read it.
struct LinePiece {
  long offset = 0;          // byte offset of its first character
  std::size_t length = 0;   // characters, without the line end
  bool line_end = false;    // it ends with the line end
  // Only a line end.
  bool empty_line() const { return length == 0 && line_end; }
};

class LinePieceReader {
 public:
  LinePieceReader() = default;
  // Opens a regular file (a directory does not open).
  explicit LinePieceReader(const std::filesystem::path& host_path);
  // Reads the file open as fd, which it takes over; a negative fd is an open that failed with
  // open_error (0: there was no host file to open).
  LinePieceReader(int fd, int open_error);
  ~LinePieceReader();
  LinePieceReader(LinePieceReader&& other) noexcept;
  LinePieceReader& operator=(LinePieceReader&& other) noexcept;
  LinePieceReader(const LinePieceReader&) = delete;
  LinePieceReader& operator=(const LinePieceReader&) = delete;

  bool is_open() const { return fd_ >= 0; }
  int error() const { return error_; }  // host errno of the open or read failure, 0 if none

  // The next piece; false at the end of the text or on a read error (error() tells which).
  bool Next(LinePiece& piece);
  // Byte offset of the next piece; a folded CR LF counts two.
  long Tell() const { return position_; }
  // Goes back or forward to an offset told since the last KeepFrom, not beyond what was read.
  void Seek(long offset) { position_ = offset; }
  // Nothing before offset (one told) will be sought or asked for again.
  void KeepFrom(long offset) { keep_ = offset; }
  // The text of a piece read at or after the kept offset, without its line end; valid until
  // the next call of Next.
  std::string_view Text(const LinePiece& piece) const;

 private:
  bool Fill(std::size_t wanted);  // at least wanted bytes after position_ unless the text ends
  void Grow();
  long data_end() const { return base_ + static_cast<long>(filled_); }

  int fd_ = -1;
  int error_ = 0;
  bool at_end_ = false;     // end of file or Ctrl-Z reached: nothing more comes from the file
  bool positioned_ = true;  // read at offsets (a regular file); false for a pipe or device
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;  // first a small first read, then blocks
  long base_ = 0;             // file offset of buffer_[0]
  std::size_t filled_ = 0;  // bytes of text in buffer_
  long position_ = 0;
  long keep_ = 0;
};

// Whether two pieces, each read by its own reader, are the same line: the same characters,
// case included, and both with or both without the line end.
bool SameLine(const LinePieceReader& reader_a, const LinePiece& a, const LinePieceReader& reader_b,
              const LinePiece& b);

}  // namespace vorn
