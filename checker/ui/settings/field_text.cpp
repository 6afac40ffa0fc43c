/*
 * Judges and trims the text of fields for the settings dialogs.
 */
#include "checker/ui/settings/field_text.h"

#include <algorithm>

namespace vorn {
namespace {

constexpr std::size_t kExamined = 40;

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool HasVisibleText(std::string_view text) {
  const std::string_view examined = text.substr(0, std::min(text.size(), kExamined));
  return std::any_of(examined.begin(), examined.end(), [](char c) { return !IsWhiteSpace(c); });
}

// Keeps width - 1 characters: with width 128 a text of 128 becomes 127 and one of 127 stays; a
// width of 0 or less cuts nothing.
std::string CutToWidth(std::string text, int width) {
  if (width > 0 && text.size() >= static_cast<std::size_t>(width)) {
    text.resize(static_cast<std::size_t>(width - 1));
  }
  return text;
}

}  // namespace vorn
