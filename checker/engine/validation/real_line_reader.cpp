/*
 * Supplies normalized lines of a real file, from memory when the copy fits the limit and from disk
 * otherwise. The constructor chooses the mode, and from then on Tell, Seek and Next tell the two
 * apart by whether file_ is open.
 */
#include "checker/engine/validation/real_line_reader.h"

#include <algorithm>
#include <optional>

namespace vorn {
namespace {

constexpr int kRealLineWidth = 128;  // NUL included

}  // namespace

bool ReadRealLine(TextReader& file, std::string& line) {
  std::optional<std::string> piece = file.ReadLine(kRealLineWidth);
  if (!piece) return false;
  line.assign(StripLineEnd(*piece));
  if (const std::size_t nul = line.find('\0'); nul != std::string::npos) line.resize(nul);
  std::replace(line.begin(), line.end(), '\t', ' ');
  return true;
}

RealFileLines::RealFileLines(TextReader&& file, std::size_t max_copied_bytes)
    : open_(file.is_open()) {
  if (!open_) return;
  const long start = file.Tell();
  std::size_t copied = 0;
  std::string line;
  // The position is taken before each read, so it marks where the stored line begins.
  for (long position = start; ReadRealLine(file, line); position = file.Tell()) {
    // Counts the string object and the offset as well as the text, so a file of many empty lines
    // also reaches the limit.
    copied += sizeof line + line.size() + sizeof position;
    if (copied > max_copied_bytes) {
      lines_ = {};
      positions_ = {};
      file_ = std::move(file);
      // The lines read so far must be delivered again, hence the return to start. If that fails,
      // closing leaves an object that is open but has no lines.
      if (!file_.Seek(start)) file_.Close();  // the lines end
      return;
    }
    positions_.push_back(position);
    lines_.push_back(line);
  }
  end_ = file.Tell();
  file.Close();
}

long RealFileLines::Tell() const {
  if (file_.is_open()) return file_.Tell();
  return next_ < positions_.size() ? positions_[next_] : end_;
}

bool RealFileLines::Seek(long position) {
  if (!open_) return false;
  if (file_.is_open()) {
    if (!file_.Seek(position)) file_.Close();  // the lines end
    return true;
  }
  const auto found = std::lower_bound(positions_.begin(), positions_.end(), position);
  next_ = found != positions_.end() && *found == position
              ? static_cast<std::size_t>(found - positions_.begin())
              : positions_.size();
  return true;
}

const std::string* RealFileLines::Next() {
  if (file_.is_open()) return ReadRealLine(file_, current_) ? &current_ : nullptr;
  if (next_ >= lines_.size()) return nullptr;
  return &lines_[next_++];
}

void RealFileLines::Close() { *this = RealFileLines(); }

bool ReadRealLine(RealFileLines& file, std::string& line) {
  const std::string* next = file.Next();
  if (next == nullptr) return false;
  line = *next;
  return true;
}

std::size_t SkipGaps(std::string_view text, std::size_t at) {
  while (at < text.size() && IsGap(text[at])) ++at;
  return at;
}

}  // namespace vorn
