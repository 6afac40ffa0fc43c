#pragma once
// DOS text mode over host files.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

// Reads like fgets on a DOS text-mode stream: a call returns at most max_chars - 1 characters,
// ending with '\n' when the line end fitted; a longer line arrives as several pieces. CR LF and
// LF both end a line (CR LF is returned as '\n'; a CR not followed by LF is data). Ctrl-Z
// (0x1A) ends the file. nullopt at end of file or on a read error (error() tells which).
// A line of exactly max_chars - 1 characters comes back without its '\n'; the next call then
// returns "\n" alone, as fgets does. The last line may lack its '\n'. The file is read in
// large blocks, the first as it is opened; a line of any length streams through in pieces, so
// memory stays bounded by max_chars.
class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(const std::filesystem::path& host_path);
  // Reads the file open as fd, which it takes over; a negative fd is an open that failed with
  // open_error (0: there was no host file to open).
  TextReader(int fd, int open_error);
  ~TextReader();
  TextReader(TextReader&& other) noexcept;
  TextReader& operator=(TextReader&& other) noexcept;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  bool is_open() const { return fd_ >= 0; }
  int error() const { return error_; }  // host errno of the open or read failure, 0 if none

  // max_chars below 2 leaves no room for a character: nullopt, nothing is read.
  std::optional<std::string> ReadLine(int max_chars);
  // Byte offset of the next character to be read (ftell), for callers that seek back; the CR
  // of a folded CR LF counts.
  long Tell() const;
  // Positions the reader at a byte offset (fseek from the start); clears the end of file.
  // False, with error() set, when the reader is closed or the offset is refused.
  bool Seek(long offset);
  void Close();

 private:
  static constexpr int kEnd = -1;
  static constexpr int kFailed = -2;
  // The first read after an open or a seek: most readers want a few lines of a small file or of
  // one block of records, and a whole block would copy far more than they read. Each further
  // read doubles, up to the block.
  static constexpr std::size_t kFirstRead = 4 * 1024;
  int NextChar();  // one character of text mode, kEnd or kFailed
  bool Fill();     // next block; false at end of file or on error

  int fd_ = -1;
  int error_ = 0;
  bool at_end_ = false;  // Ctrl-Z seen or end of file
  std::unique_ptr<char[]> buffer_;
  long buffer_offset_ = 0;  // file offset of buffer_[0]
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  std::size_t read_size_ = kFirstRead;  // what the next Fill asks for
  // A regular file is read at buffer_offset_ (pread), so a seek costs no call; anything else
  // (a pipe, a device) is read where it stands.
  bool positioned_ = true;
  // Where a short positioned read found the file's end, so that the read after it is not
  // made; -1 when not known. A seek forgets it.
  long known_end_ = -1;
};

// Removes a trailing '\n' (the reader has already folded CR LF).
std::string_view StripLineEnd(std::string_view line);

// Writes like fputs on a DOS text-mode stream: every '\n' becomes CR LF; a '\n' that already
// follows a CR (in the same or the previous Write) is written as it is. kCreate truncates or
// creates, kAppend appends or creates. Text is kept in a buffer and written when the buffer
// fills and at Close; a write too large for the buffer is written at once. After the first
// failure nothing more is written.
class TextWriter {
 public:
  enum class Mode { kCreate, kAppend };
  TextWriter() = default;
  TextWriter(const std::filesystem::path& host_path, Mode mode);
  // Writes on through a descriptor already open for writing (a file its maker has just
  // created), which it takes over.
  explicit TextWriter(int fd) : fd_(fd) {}
  ~TextWriter();
  TextWriter(TextWriter&& other) noexcept;
  TextWriter& operator=(TextWriter&& other) noexcept;
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  bool is_open() const { return fd_ >= 0; }
  // Host errno of the first failure (open, write, close), 0 if none. A full disk shows here.
  int error() const { return error_; }
  bool Write(std::string_view text);
  // Text already in DOS form, as ToDosText gives it: written as it stands.
  bool WriteDosText(std::string_view dos_text);
  // Writes what the buffer holds and closes; returns false when any write or the close failed.
  bool Close();

 private:
  static constexpr std::size_t kBufferSize = 64 * 1024;
  void Fail(int error);
  bool FlushIfFull();
  bool Flush();

  int fd_ = -1;
  int error_ = 0;
  bool after_cr_ = false;  // the last character written was a CR
  std::string pending_;    // written text not yet handed to the file
};

// Converts text with '\n' line ends to DOS CR LF form (lines already ending in CR LF stay).
std::string ToDosText(std::string_view text);

}  // namespace vorn
