#pragma once
// DOS find first / find next over a DOS directory.
//
// Attribute bits: 0x01 read-only (a file we may not write), 0x02 hidden (host names beginning
// with '.'), 0x10 directory, 0x20 archive (every regular file). A search with mask 0 finds
// normal files only: never hidden or system files, never directories. Adding 0x10 also finds
// directories, adding 0x02 also finds hidden entries. Entries come in the fixed order of
// upper-cased names. Patterns: '*' any run, '?' one character, compared without regard to
// case; "*.*" matches every name, and a pattern ending in ".*" also matches the name without
// an extension. Host entries that are neither regular files nor directories (sockets, fifos,
// devices) are system files. A directory that cannot be listed finds nothing. Entries that
// cannot be examined (a broken symbolic link, a link loop) are passed over, and so is a
// symbolic link to a directory that contains it, so that a walk down the tree always ends.
// Only the entries that the name, the pattern and the listing's types leave in are examined on
// the host, one stat each.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

class Machine;

namespace file_attribute {
inline constexpr std::uint8_t kNormal = 0x00;
inline constexpr std::uint8_t kReadOnly = 0x01;
inline constexpr std::uint8_t kHidden = 0x02;
inline constexpr std::uint8_t kSystem = 0x04;
inline constexpr std::uint8_t kDirectory = 0x10;
inline constexpr std::uint8_t kArchive = 0x20;
}  // namespace file_attribute

struct FindData {
  std::string name;          // as on the host
  std::uint8_t attributes = 0;
  std::uint16_t time = 0;    // DOS time word of the modification time
  std::uint16_t date = 0;    // DOS date word
  std::uint32_t size = 0;    // clamped to 32 bits
};

class DirectorySearch {
 public:
  explicit DirectorySearch(Machine& machine) : machine_(machine) {}
  // pattern is a DOS path whose last component may hold wildcards ("C:\DOS\*.*").
  // Returns false when nothing is found, with error(): 3 when the directory does not exist,
  // 2 when a name without wildcards is not there, 18 when nothing matched the wildcards.
  // The directory is read through the machine's listing cache, so repeated searches in one
  // directory read it once.
  bool FindFirst(std::string_view pattern, std::uint8_t attribute_mask, FindData& found);
  // Returns false, with error() 18, after the last entry.
  bool FindNext(FindData& found);
  int error() const { return error_; }

 private:
  Machine& machine_;
  std::vector<FindData> matches_;
  std::size_t next_ = 0;
  int error_ = 0;
};

// DOS wildcard match of one name against one pattern, without regard to case.
bool MatchesDosPattern(std::string_view name, std::string_view pattern);

// Attributes, date, time and size of one host file, symbolic links followed; the name is left
// as it is. Returns false, with errno set, when the file cannot be examined. Without
// ask_read_only the read-only bit stays clear and the host is not asked for it (a call fewer),
// for a caller that looks only at the type, date, time and size.
bool StatHostFile(const std::filesystem::path& host_path, FindData& data,
                  bool ask_read_only = true);

}  // namespace vorn
