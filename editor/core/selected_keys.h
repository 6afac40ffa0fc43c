#pragma once
// The few keys a reader looks up in a large file, read by the profile functions' rules
// (platform/ini_document.h) without indexing every line of it.
//
// Only the lines that can matter to those keys are indexed: every line whose first non-blank
// character is '[' (a section header may decide which section a key line is in) and every line
// that begins, after blanks, with one of the names (a key line's name is its trimmed text
// before '='). Every other line is neither a header nor a line of a selected key, so leaving it
// out changes no selected key's value; the text after a Ctrl-Z is not read anyway.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_document.h"

namespace vorn {

class SelectedKeys {
 public:
  SelectedKeys(std::string_view text, std::initializer_list<std::string_view> names);

  // The value of a selected key as IniDocument::Value gives it for the whole text; a name
  // that was not selected reads as missing.
  std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;

 private:
  std::vector<std::string_view> names_;
  IniDocument lines_;
};

}  // namespace vorn
