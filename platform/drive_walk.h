#pragma once
// A walk over the whole tree of one drive, for a search that looks for a set of names in every
// directory.
//
// Each directory is read once, opened relative to its parent, with one reused buffer; its
// names are upper-cased once and looked up in the set of wanted names, so a directory hands
// the caller only the entries that may matter to it (every namesake of a wanted name, so that
// the machine's rule, exact spelling else the first case-insensitive match, still picks the
// same one). Directories come in pre-order, subdirectories in the fixed order of listings
// (upper-cased name, then host bytes). Hidden directories (host names beginning with '.') are
// not entered; names DOS cannot hold (HoldsAsDosName) are passed over. A directory entered
// before under any name (its device and inode, from the open handle) is not entered again, and
// a symbolic link is entered only when it leads to a directory inside the drive's host folder:
// a link to one of its own ancestors or out of the drive ends there.
#include <functional>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/machine.h"

namespace vorn {

// Upper-cased names looked up by string_view, without making a string per look-up.
class WantedNames {
 public:
  void Add(std::string upper_name) { names_.insert(std::move(upper_name)); }
  bool Contains(std::string_view upper_name) const { return names_.find(upper_name) != names_.end(); }
  bool empty() const { return names_.empty(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::unordered_set<std::string, Hash, std::equal_to<>> names_;
};

// One directory of the walk, as the caller sees it.
struct WalkedDirectory {
  std::string dos;                       // its DOS path, ending in a backslash
  std::filesystem::path host;            // its host path
  std::vector<HostDirectoryEntry> wanted;  // its entries with a wanted name, in listing order
};

// Walks the drive whose root is dos_root ("C:\") at host_root. visit is called once per
// directory entered and returns false to end the walk. visited holds the directories entered
// so far (kept across drives by the caller). Returns false when visit ended the walk.
bool WalkDrive(const std::string& dos_root, const std::filesystem::path& host_root,
               const WantedNames& wanted, std::set<HostDirectoryIdentity>& visited,
               const std::function<bool(const WalkedDirectory&)>& visit);

}  // namespace vorn
