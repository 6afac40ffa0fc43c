#pragma once
// Numbered strings of the STRINGTABLE blocks of the resource scripts compiled into a program.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/embedded_file.h"

namespace vorn {

class StringTable {
 public:
  StringTable() = default;
  // Reads every STRINGTABLE of the scripts. A malformed script is a programming error of the
  // build: the text names the script and line, and the program should stop.
  static std::optional<StringTable> FromScripts(std::span<const EmbeddedFile> scripts,
                                                std::string& error);
  void Add(int id, std::string text) { strings_[id] = std::move(text); }

  // LoadString: the string cut to width - 1 characters; nullopt when there is no such string.
  std::optional<std::string> LoadString(int id, int width) const;
  std::size_t size() const { return strings_.size(); }

 private:
  std::map<int, std::string> strings_;
};

}  // namespace vorn
