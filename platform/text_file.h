#pragma once
// DOS text mode over host files.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

// Reads like fgets on a DOS text-mode stream: a call returns at most max_chars - 1 characters,
// ending with '\n' when the line end fitted; a longer line arrives as several pieces. CR LF and
// LF both end a line (CR LF is returned as '\n'; a CR not followed by LF is data). Ctrl-Z
// (0x1A) ends the file. nullopt at end of file or on a read error (error() tells which).
class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(const std::filesystem::path& host_path);
  ~TextReader();
  TextReader(TextReader&& other) noexcept;
  TextReader& operator=(TextReader&& other) noexcept;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  bool is_open() const { return file_ != nullptr; }
  int error() const { return error_; }  // host errno of the open or read failure, 0 if none

  std::optional<std::string> ReadLine(int max_chars);
  // Byte offset of the next character to be read (ftell), for callers that seek back.
  long Tell() const;
  bool Seek(long offset);
  void Close();

 private:
  std::FILE* file_ = nullptr;
  int error_ = 0;
  bool at_end_ = false;  // Ctrl-Z seen or end of file
};

// Removes a trailing '\n' (the reader has already folded CR LF).
std::string_view StripLineEnd(std::string_view line);

// Writes like fputs on a DOS text-mode stream: every '\n' becomes CR LF.
class TextWriter {
 public:
  enum class Mode { kCreate, kAppend };
  TextWriter() = default;
  TextWriter(const std::filesystem::path& host_path, Mode mode);
  ~TextWriter();
  TextWriter(TextWriter&& other) noexcept;
  TextWriter& operator=(TextWriter&& other) noexcept;
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  bool is_open() const { return file_ != nullptr; }
  // Host errno of the first failure (open, write, close), 0 if none. A full disk shows here.
  int error() const { return error_; }
  bool Write(std::string_view text);
  // Flushes and closes; returns false when any write or the close failed.
  bool Close();

 private:
  std::FILE* file_ = nullptr;
  int error_ = 0;
};

// Converts text with '\n' line ends to DOS CR LF form (lines already ending in CR LF stay).
std::string ToDosText(std::string_view text);

}  // namespace vorn
