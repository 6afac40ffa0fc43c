/*
 * Maps a DOS path to a host file and hands its text out in pieces, each without its closing
 * newline.
 */
#include "checker/engine/line_reader.h"

#include <filesystem>

#include "platform/machine.h"

namespace vorn {

LineReader::LineReader(Machine& machine, std::string_view dos_path) {
  const std::optional<std::filesystem::path> host = machine.ToHost(dos_path);
  if (host) reader_ = TextReader(*host);
}

std::optional<std::string> LineReader::ReadLine(int width) {
  std::optional<std::string> piece = reader_.ReadLine(width);
  // A blank line becomes an empty string, distinct from nullopt at the end.
  if (piece && !piece->empty() && piece->back() == '\n') piece->pop_back();
  return piece;
}

}  // namespace vorn
