#pragma once
// The lines of a real file (CONFIG.SYS, SYSTEM.INI, ...) as validation reads them: pieces of
// at most 127 characters (a longer line arrives as several lines, each counted), the line end
// removed, every tab turned into a blank, and the text cut at a NUL as a C string is.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"

namespace vorn {

// A real file's lines, read once when it is opened: every line rule scans the file again from
// its section, and the file does not change during a validation, so the rules read the copy.
// Positions are the byte offsets the text reader gives (Tell before each line), so seeking
// back to a remembered position reads on from the same line. A file whose copy would take
// more than max_copied_bytes is read from the disk at each pass instead, so that no file,
// however large, can take the memory the run needs.
class RealFileLines {
 public:
  static constexpr std::size_t kMaxCopiedBytes = std::size_t{16} << 20;

  RealFileLines() = default;
  // Reads the whole file (to its end, a Ctrl-Z or a read error, as a reader would stop).
  RealFileLines(TextReader&& file,  // NOLINT: a real file is opened by assigning its reader
                std::size_t max_copied_bytes = kMaxCopiedBytes);

  bool is_open() const { return open_; }
  long Tell() const;
  // To a position Tell gave; any other position ends the lines. False when not open.
  bool Seek(long position);
  // The next line as ReadRealLine gives it; nullptr at the end. It stays as it is until the
  // next call.
  const std::string* Next();
  void Close();

 private:
  bool open_ = false;
  std::vector<std::string> lines_;
  std::vector<long> positions_;  // of each line
  long end_ = 0;                 // the position after the last line
  std::size_t next_ = 0;
  TextReader file_;       // open when the file was too large to copy: the lines come from it
  std::string current_;   // the line Next read from file_
};

// False at the end of the file (or on a read error, which ends it).
bool ReadRealLine(TextReader& file, std::string& line);
bool ReadRealLine(RealFileLines& file, std::string& line);

// Blanks, tabs and commas stand between the words of a configuration line.
constexpr bool IsGap(char c) { return c == ' ' || c == '\t' || c == ','; }
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The first position at or after at that is not a gap; text.size() when there is none.
std::size_t SkipGaps(std::string_view text, std::size_t at = 0);

}  // namespace vorn
