#pragma once
// A text file of the machine read whole for showing: viewers, tables, printing.
//
// Read in DOS text mode (CR LF or LF, Ctrl-Z ends the file). A line of any length arrives as
// one line. A file that cannot be opened gives no lines and an error text naming the path;
// a read error after some lines keeps those lines and sets the error.
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

class Machine;

struct TextDocument {
  std::string path;  // the DOS path it was read from
  std::vector<std::string> lines;
  std::string error;  // empty when the whole file was read

  bool ok() const { return error.empty(); }
};

TextDocument ReadTextDocument(Machine& machine, std::string_view dos_path);

}  // namespace vorn
