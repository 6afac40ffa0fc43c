#include "platform/host.h"

namespace vorn {

// As the common dialogs read the NUL-separated list: pieces alternate description and
// pattern, and an empty piece (two separators in a row, or the end) ends the list; a
// description without its pattern is dropped.
std::vector<std::pair<std::string, std::string>> ParseFileFilter(const std::string& filter) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::size_t position = 0;
  const auto next_piece = [&]() {
    const std::size_t bar = filter.find('|', position);
    const std::size_t end = bar == std::string::npos ? filter.size() : bar;
    std::string piece = filter.substr(position, end - position);
    position = bar == std::string::npos ? filter.size() : bar + 1;
    return piece;
  };
  while (position < filter.size()) {
    std::string description = next_piece();
    std::string pattern = next_piece();
    if (description.empty() || pattern.empty()) break;
    pairs.emplace_back(std::move(description), std::move(pattern));
  }
  return pairs;
}

}  // namespace vorn
