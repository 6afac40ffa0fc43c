#include "checker/engine/environment/message_lookup.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "checker/engine/core/checker_strings.h"
#include "checker/engine/core/leading_number.h"
#include "checker/engine/core/line_reader.h"
#include "platform/dos_path.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

constexpr int kLineWidth = 300;

// The text of line when its leading number (atol rule) is number; nullopt otherwise.
std::optional<std::string_view> MessageText(std::string_view line, unsigned number) {
  if (LeadingNumber(line) != static_cast<std::int64_t>(number)) return std::nullopt;
  std::size_t end = line.find_first_not_of(" \t\n\v\f\r");
  if (end == std::string_view::npos) return std::nullopt;
  if (line[end] == '+' || line[end] == '-') ++end;
  end = line.find_first_not_of("0123456789", end);
  const std::size_t cut = line.find_first_of(" ,", end);
  if (cut == std::string_view::npos) return std::string_view();
  return line.substr(cut + 1);
}

std::optional<std::string> Lookup(Machine& machine, std::string_view environment_file,
                                  unsigned number) {
  LineReader reader(machine, environment_file);
  bool in_section = false;
  while (const std::optional<std::string> line = reader.ReadLine(kLineWidth)) {
    if (EqualsIgnoreCase(*line, "[MESSAGES]")) {
      in_section = true;
      break;
    }
  }
  if (!in_section) return std::nullopt;
  while (const std::optional<std::string> line = reader.ReadLine(kLineWidth)) {
    if (!line->empty() && line->front() == '[') return std::nullopt;
    const std::optional<std::string_view> text = MessageText(*line, number);
    if (!text) continue;
    if (text->empty()) return std::nullopt;
    return std::string(*text);
  }
  return std::nullopt;
}

}  // namespace

bool FindMessage(Machine& machine, StringLoader& strings, std::string_view environment_file,
                 unsigned number, int width, std::string& text) {
  std::optional<std::string> found;
  if (number != 0) found = Lookup(machine, environment_file, number);
  if (!found) {
    strings.Load(checker_string::kNoFurtherInformation, width, text);
    return false;
  }
  text = found->substr(0, width > 0 ? static_cast<std::size_t>(width - 1) : 0);
  return true;
}

}  // namespace vorn
