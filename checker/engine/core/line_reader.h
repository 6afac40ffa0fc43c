#pragma once
// The plain line reader of environment files: a DOS text file read one piece at a time, as
// fgets into a buffer of a fixed width hands it out. A piece holds at most width - 1
// characters and is cut at its line end (CR LF or LF), which is not returned; a CR not
// followed by LF is data, and a Ctrl-Z ends the text. A longer line arrives as several pieces,
// and a line of exactly width - 1 characters is followed by an empty piece.
//
// The reader either opens a file (a file that cannot be opened reads as empty, is_open()
// tells; a read error ends the file) or walks bytes already in memory, such as a profile
// snapshot's text, by the same rules; the bytes must outlive the reader, and each piece is then
// a view into them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace vorn {

class Machine;

class LineReader {
 public:
  LineReader(Machine& machine, std::string_view dos_path);
  explicit LineReader(std::string_view text);

  bool is_open() const { return in_memory_ || reader_.is_open(); }
  // The next piece without its line end; nullopt at the end of the file.
  std::optional<std::string> ReadLine(int width);
  // As ReadLine, without a copy: the view is valid until the next read.
  std::optional<std::string_view> ReadPiece(int width);

 private:
  std::optional<std::string_view> ReadPieceInMemory(int width);

  TextReader reader_;
  std::string piece_;  // the last piece read from the file
  bool in_memory_ = false;
  std::string_view text_;  // the unread rest, up to the first Ctrl-Z
};

}  // namespace vorn
