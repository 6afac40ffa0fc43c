#pragma once
// A walk over the whole tree of one drive, for a search that looks for a set of names in every
// directory.
//
// Each directory is read once, opened relative to its parent, with one reused buffer per
// reading thread; its names are upper-cased once and looked up in the set of wanted names, so
// a directory hands the caller only the entries that may matter to it (every namesake of a
// wanted name, so that the machine's rule, exact spelling else the first case-insensitive
// match, still picks the same one). A file of another name costs no allocation and no call to
// the host: only subdirectories, symbolic links and entries the listing gives no type are
// examined there.
// Directories come in pre-order, subdirectories in the fixed order of listings
// (upper-cased name, then host bytes). Hidden directories (host names beginning with '.') are
// not entered; names DOS cannot hold (HoldsAsDosName) are passed over. A directory entered
// before under any name (its device and inode, from the open handle) is not entered again, and
// a symbolic link is entered only when it leads to a directory inside the drive's host folder:
// a link to one of its own ancestors or out of the drive ends there.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace vorn {

// Upper-cased names, looked up by a hash the walk makes while it upper-cases a name, so a
// directory's entries cost one pass each and no allocation.
class WantedNames {
 public:
  // FNV-1a over the upper-cased bytes, fed one byte at a time.
  static constexpr std::uint32_t kHashStart = 2166136261u;
  static constexpr std::uint32_t HashStep(std::uint32_t hash, char upper) {
    return (hash ^ static_cast<unsigned char>(upper)) * 16777619u;
  }
  static std::uint32_t Hash(std::string_view upper_name);

  void Add(std::string upper_name);
  // hash: Hash(upper_name).
  bool Contains(std::string_view upper_name, std::uint32_t hash) const;

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t name = 0;  // index into names_ plus one; 0 for an empty slot
  };
  void Place(std::uint32_t hash, std::uint32_t name);

  std::vector<std::string> names_;
  std::vector<Slot> slots_;  // open addressing, a power of two, at most half full
};

// One directory of the walk, as the caller sees it; valid only during the visit.
struct WalkedDirectory {
  const std::string& dos;                  // its DOS path, ending in a backslash
  std::string_view host;                   // its host path
  std::vector<HostDirectoryEntry> wanted;  // its entries with a wanted name, in listing order
};

// How a walk reads ahead: with workers threads, started once the walk has entered after
// directories by itself (none where there is no core to spare; on a small tree the threads
// and the handing over of listings cost more than they save).
struct ReadAhead {
  std::size_t workers = 0;
  std::size_t after = 0;
};
ReadAhead ReadAheadOfThisMachine();

// Walks the drive whose root is dos_root ("C:\") at host_root. visit is called once per
// directory entered, always in the calling thread and in the same order, and returns false to
// end the walk (or throws). visited holds the directories entered so far (kept across drives
// by the caller). The read-ahead threads read the directories the walk is about to enter
// while it goes on; without them, every directory is read in the calling thread. Returns
// false when visit ended the walk.
bool WalkDrive(const std::string& dos_root, const std::filesystem::path& host_root,
               const WantedNames& wanted, std::set<HostDirectoryIdentity>& visited,
               const std::function<bool(const WalkedDirectory&)>& visit,
               ReadAhead read_ahead = ReadAheadOfThisMachine());

}  // namespace vorn
