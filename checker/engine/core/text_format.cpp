/*
 * Copies the format to the result one character at a time and puts the next argument in place of
 * each conversion that ConversionLength recognises.
 */
#include "checker/engine/core/text_format.h"

#include <cstddef>

namespace vorn {
namespace {

// Length of the plain conversion at format[at] (which is '%'), 0 when there is none.
std::size_t ConversionLength(std::string_view format, std::size_t at) {
  // Counts the '%' and an optional 'l': "%li" gives 3, while "%ls" and a lone '%' at the end give
  // 0.
  std::size_t end = at + 1;
  if (end < format.size() && format[end] == 'l') ++end;
  if (end >= format.size()) return 0;
  const char kind = format[end];
  const bool is_long = end > at + 1;
  if (kind == 's' && !is_long) return end + 1 - at;
  if (kind == 'd' || kind == 'i' || kind == 'u') return end + 1 - at;
  return 0;
}

}  // namespace

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> arguments) {
  std::string text;
  text.reserve(format.size());
  auto next = arguments.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      text += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      text += '%';
      ++i;
      continue;
    }
    const std::size_t length = ConversionLength(format, i);
    // Only the '%' is copied here; the characters after it follow as ordinary text on the next
    // passes.
    if (length == 0 || next == arguments.end()) {
      text += format[i];
      continue;
    }
    text += *next++;
    // The loop's own ++i takes the last character of the conversion.
    i += length - 1;
  }
  return text;
}

}  // namespace vorn
