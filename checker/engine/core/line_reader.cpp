#include "checker/engine/core/line_reader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/machine.h"

namespace vorn {

LineReader::LineReader(Machine& machine, std::string_view dos_path) {
  const std::optional<std::filesystem::path> host = machine.ToHost(dos_path);
  if (host) reader_ = TextReader(*host);
}

LineReader::LineReader(std::string_view text)
    : in_memory_(true), text_(text.substr(0, text.find('\x1a'))) {}

std::optional<std::string> LineReader::ReadLine(int width) {
  const std::optional<std::string_view> piece = ReadPiece(width);
  if (!piece) return std::nullopt;
  return std::string(*piece);
}

std::optional<std::string_view> LineReader::ReadPiece(int width) {
  if (in_memory_) return ReadPieceInMemory(width);
  std::optional<std::string> piece = reader_.ReadLine(width);
  if (!piece) return std::nullopt;
  piece_ = std::move(*piece);
  return StripLineEnd(piece_);
}

std::optional<std::string_view> LineReader::ReadPieceInMemory(int width) {
  if (width < 2 || text_.empty()) return std::nullopt;
  const std::size_t limit = static_cast<std::size_t>(width) - 1;
  // One character past the limit, for a line end whose CR is the last character that fits.
  const std::size_t window = std::min(text_.size(), limit + 1);
  const void* found = std::memchr(text_.data(), '\n', window);
  if (found != nullptr) {
    const auto lf = static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
    const std::size_t length = (lf > 0 && text_[lf - 1] == '\r') ? lf - 1 : lf;
    // A line end right after a full piece is left for the next read, as fgets leaves it.
    if (length < limit) {
      const std::string_view piece = text_.substr(0, length);
      text_.remove_prefix(lf + 1);
      return piece;
    }
  }
  const std::size_t length = std::min(text_.size(), limit);
  const std::string_view piece = text_.substr(0, length);
  text_.remove_prefix(length);
  return piece;
}

}  // namespace vorn
