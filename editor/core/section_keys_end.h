#pragma once
// Where the start of a profile text stops deciding one section's keys: by the profile
// functions' rules (platform/ini_document.h) the first section of a name holds all its keys,
// so nothing after the section header that ends it, nor after a Ctrl-Z, changes them. A
// reader that needs the keys of an early section need not read a large file to its end.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

class SectionKeysEnd {
 public:
  explicit SectionKeysEnd(std::string_view section) : section_(section) {}

  // The length of the start of text that decides the section's keys (it ends at the line of
  // the next section header, or at a Ctrl-Z), or nullopt while the start of the text given
  // does not show it yet. Each call is given the text of the call before and what followed
  // it, and goes on from where that call stopped: only whole lines are looked at.
  std::optional<std::size_t> Find(std::string_view text);

 private:
  std::string section_;
  std::size_t looked_at_ = 0;  // the whole lines before this are looked at
  bool inside_ = false;        // in the first section of that name
};

}  // namespace vorn
