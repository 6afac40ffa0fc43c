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

RealFileLines::RealFileLines(TextReader&& file) : open_(file.is_open()) {
  if (!open_) return;
  std::string line;
  for (long position = file.Tell(); ReadRealLine(file, line); position = file.Tell()) {
    positions_.push_back(position);
    lines_.push_back(line);
  }
  end_ = file.Tell();
  file.Close();
}

long RealFileLines::Tell() const {
  return next_ < positions_.size() ? positions_[next_] : end_;
}

bool RealFileLines::Seek(long position) {
  if (!open_) return false;
  const auto found = std::lower_bound(positions_.begin(), positions_.end(), position);
  next_ = found != positions_.end() && *found == position
              ? static_cast<std::size_t>(found - positions_.begin())
              : positions_.size();
  return true;
}

const std::string* RealFileLines::Next() {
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
