#pragma once
// The host directories that full DOS directory paths resolved to, kept for a while (a
// processing run) so that the many files of one directory do not each resolve every component
// of their path again.
//
// What keeps an entry true: only directories that were found are kept (a missing name is looked
// up again each time, so a directory made meanwhile, by anyone, is seen), and a change this
// program makes to a directory (Machine::InvalidateListing: make, remove, rename, create,
// delete) drops every resolution that went through it. A directory that another program renames
// or removes while its resolution is kept is not seen to go: its files then fail to open as
// missing files do. Everything is dropped when the keeping ends.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vorn {

class DirectoryResolutions {
 public:
  // The host directory of a full DOS directory path, spelled as it was resolved; nullptr when
  // none is kept.
  const std::string* Find(std::string_view dos_directory) const;
  // normal_host is the host directory in the one spelling that ForgetInside is given (no "."
  // or ".." components, no doubled or trailing '/').
  void Keep(std::string_view dos_directory, std::string_view host_directory,
            std::string_view normal_host);
  // Drops the resolutions that looked a name up in the host directory (in its normal spelling)
  // or below it.
  void ForgetInside(std::string_view normal_host);
  void Clear();
  std::size_t size() const { return host_of_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> host_of_;  // by DOS path
  std::multimap<std::string, std::string, std::less<>> dos_of_;  // DOS paths by normal host
};

}  // namespace vorn
