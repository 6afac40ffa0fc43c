/*
 * Maps a DOS path to a host file and reads it in pieces of limited length, joining them until one
 * ends in a newline, which is dropped. Failures end up in the document's error text.
 */
#include "dialogs/text_document.h"

#include <cstring>

#include "platform/machine.h"
#include "platform/text_file.h"

namespace vorn {

namespace {

constexpr int kPiece = 4096;

}  // namespace

TextDocument ReadTextDocument(Machine& machine, std::string_view dos_path) {
  TextDocument document;
  document.path = std::string(dos_path);
  const std::optional<std::filesystem::path> host = machine.ToHost(dos_path);
  if (!host) {
    document.error = document.path + ": no such drive or directory";
    return document;
  }
  TextReader reader(*host);
  if (!reader.is_open()) {
    document.error = document.path + ": " + std::strerror(reader.error());
    return document;
  }
  std::string line;
  // Tells an unfinished last line from a clean end: "a\nb" gives two lines, "a\n" gives one, and
  // an empty file gives none.
  bool in_line = false;
  while (std::optional<std::string> piece = reader.ReadLine(kPiece)) {
    in_line = true;
    if (!piece->empty() && piece->back() == '\n') {
      line.append(*piece, 0, piece->size() - 1);
      document.lines.push_back(std::move(line));
      line.clear();
      in_line = false;
    } else {
      line += *piece;
    }
  }
  if (in_line) document.lines.push_back(std::move(line));
  if (reader.error() != 0) document.error = document.path + ": " + std::strerror(reader.error());
  return document;
}

}  // namespace vorn
