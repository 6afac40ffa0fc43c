#include "editor/core/file_lines.h"

#include <optional>

#include "platform/text_file.h"

namespace vorn {

namespace {
constexpr int kPieceSize = 64 * 1024;
}  // namespace

int ReadFileLines(const std::filesystem::path& host_path, std::vector<std::string>& lines) {
  lines.clear();
  TextReader reader(host_path);
  if (!reader.is_open()) return reader.error();
  std::string line;
  bool open_line = false;
  while (std::optional<std::string> piece = reader.ReadLine(kPieceSize)) {
    const bool ended = !piece->empty() && piece->back() == '\n';
    line += StripLineEnd(*piece);
    open_line = !ended;
    if (ended) {
      lines.push_back(std::move(line));
      line.clear();
    }
  }
  if (open_line) lines.push_back(std::move(line));
  return reader.error();
}

}  // namespace vorn
