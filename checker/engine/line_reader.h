#pragma once
// The plain line reader of environment files: a DOS text file read one piece at a time, as
// fgets into a buffer of a fixed width hands it out. A piece holds at most width - 1
// characters and is cut at its line end, which is not returned; a longer line arrives as
// several pieces, and a line of exactly width - 1 characters is followed by an empty piece.
// A file that cannot be opened reads as empty (is_open() tells); a read error ends the file.
#include <optional>
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace vorn {

class Machine;

class LineReader {
 public:
  LineReader(Machine& machine, std::string_view dos_path);

  bool is_open() const { return reader_.is_open(); }
  // The next piece without its line end; nullopt at the end of the file.
  std::optional<std::string> ReadLine(int width);

 private:
  TextReader reader_;
};

}  // namespace vorn
