#pragma once
// printf-style formatting of the string table's texts ("Open error on %s").
#include <cstdio>
#include <string>

namespace vorn {

// The arguments must match the conversions of format (as for printf); strings as const char*.
template <typename... Args>
std::string FormatText(const std::string& format, Args... args) {
  const int size = std::snprintf(nullptr, 0, format.c_str(), args...);
  if (size <= 0) return size == 0 ? std::string() : format;
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), format.c_str(), args...);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

}  // namespace vorn
