// The INI reader of the profile functions: lookups and every kind of edit on a file of any
// bytes. The first line of the input names the section and key looked up and edited.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ini_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t line_end = input.find('\n');
  const std::string_view names = input.substr(0, line_end == std::string_view::npos ? 0 : line_end);
  const std::size_t equals = names.find('=');
  const std::string_view section = names.substr(0, equals);
  const std::string_view key = equals == std::string_view::npos ? "key" : names.substr(equals + 1);

  const vorn::IniDocument document{std::string(input)};
  static_cast<void>(document.Value(section, key));
  static_cast<void>(document.Keys(section));
  static_cast<void>(document.HasSection(section));
  const vorn::IniDocument edited(document.WithValue(section, key, "value"));
  static_cast<void>(edited.Value(section, key));
  static_cast<void>(vorn::IniDocument(document.WithoutKey(section, key)).Keys(section));
  static_cast<void>(vorn::IniDocument(document.WithoutSection(section)).HasSection(section));
  return 0;
}
