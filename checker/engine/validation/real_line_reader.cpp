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

std::size_t SkipGaps(std::string_view text, std::size_t at) {
  while (at < text.size() && IsGap(text[at])) ++at;
  return at;
}

}  // namespace vorn
