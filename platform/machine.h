#pragma once
// The emulated DOS machine: drives mapped onto host directories, the Windows and system
// directories, the DOS environment, the current drive and directories, and the mapping of
// DOS paths to host paths and back.
//
// Every path handed to or returned by the programs is a DOS path. A DOS path resolves on the
// host component by component: the exact name first, else the first case-insensitive match
// (in the fixed order of upper-cased names). Components that do not exist are kept as written,
// so a path can also name a file that is about to be created.
#include <sys/stat.h>

#include <array>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/directory_resolutions.h"

namespace vorn {

// GetDriveType answers, as Windows 3.1 numbers them.
namespace drive_type {
inline constexpr int kNone = 0;       // no such drive
inline constexpr int kRemovable = 2;
inline constexpr int kFixed = 3;
inline constexpr int kRemote = 4;     // network drives; CD-ROM drives answer this too
}  // namespace drive_type

struct DriveMapping {
  std::filesystem::path host_root;  // absolute host directory; empty: the drive is not mapped
  int type = drive_type::kNone;
};

// A parsed machine description (the INI file of DESIGN.md "The machine").
struct MachineDescription {
  std::filesystem::path source;                // file it came from; empty for the built-in one
  std::array<DriveMapping, 26> drives{};       // index 0 = A:
  std::string windows_directory = "C:\\WINDOWS";
  std::string system_directory;                // empty: <windows>\SYSTEM
  std::string programs_directory = "C:\\VORN";
  std::string current;                         // empty: the first drive's root
  std::vector<std::pair<std::string, std::string>> environment;  // name, value, in file order
};

// What a host directory entry is: as the listing read it (readdir's d_type, which costs no
// call per entry), or with symbolic links followed.
enum class HostEntryType : std::uint8_t {
  kUnknown,    // the host did not say; only a stat can tell
  kDirectory,
  kRegular,
  kSymlink,
  kOther,      // fifo, socket, device
  kMissing,    // followed only: cannot be examined (dangling link, link loop, gone since listed)
};

// One entry of a host directory listing, as the listing cache keeps it.
struct HostDirectoryEntry {
  std::string name;        // host name as stored
  std::string upper_name;  // ASCII upper case, the sort key
  HostEntryType type = HostEntryType::kUnknown;  // as the listing gave it
  // The type with symbolic links followed: the listing's own type for directories, regular and
  // other files; for a symbolic link or an unknown type kUnknown until FollowedType has asked
  // the host once, then its answer, kept with the cached entry.
  mutable HostEntryType followed = HostEntryType::kUnknown;
};

// A host directory's identity: two paths with the same one name the same directory.
struct HostDirectoryIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  auto operator<=>(const HostDirectoryIdentity&) const = default;
};

// The type a directory read gives an entry (readdir's or getdents64's d_type).
HostEntryType ListedHostEntryType(unsigned char d_type);

// Can a DOS name be this host name? Not when it holds a control character (a newline would
// split a report row or a result record) or a character that DOS reserves for paths,
// wildcards and redirection: \ / : * ? " < > |. DOS never made such a name, so the machine
// shows none: listings and walks pass them over.
bool HoldsAsDosName(std::string_view host_name);

// The entry of a listing (HostListing) that a name resolves to by the machine's rule: the entry
// of exactly that name, else the first that matches without regard to case; nullptr when none
// does. upper_name is ToUpperAscii(name). A binary search: no call to the host, no allocation.
const HostDirectoryEntry* FindHostEntry(const std::vector<HostDirectoryEntry>& listing,
                                        std::string_view name, std::string_view upper_name);

// The type of an entry of host_directory's listing with symbolic links followed. Directories,
// regular and other files answer from the listing; a symbolic link or an entry of unknown type
// is examined (one stat) on the first asking only, and the answer is kept in the entry, stale or
// not, for as long as the listing is. Never kSymlink or kUnknown.
HostEntryType FollowedType(const std::filesystem::path& host_directory,
                           const HostDirectoryEntry& entry);

// Device and inode of a host directory, symbolic links followed; nullopt when the path is not a
// directory or cannot be examined (missing, a link loop, no permission).
std::optional<HostDirectoryIdentity> IdentifyHostDirectory(
    const std::filesystem::path& host_directory);

class Machine {
 public:
  // Reads a description file. On failure returns nullopt and sets error to a text naming the
  // file and, where there is one, the line ("machine.ini:4: unknown drive letter '1'").
  static std::optional<Machine> Load(const std::filesystem::path& file, std::string& error);
  // The machine whose drive Z: is the host root (a fixed drive, the only one). Its programs,
  // Windows and system directories are all the directory of the running executable and its
  // current directory is the host's current directory, each as a Z: path, so that they name
  // directories that exist. Its DOS environment is empty: the host PATH holds host paths.
  static Machine BuiltIn();
  // $VORN_MACHINE, else $XDG_CONFIG_HOME/vorn/machine.ini (~/.config/vorn/machine.ini when
  // XDG_CONFIG_HOME is unset or not absolute) if that file exists, else the built-in machine.
  // A file named by $VORN_MACHINE that is missing, or any found file that is malformed, is an
  // error (nullopt and the text of Load); there is no silent fallback to the built-in machine.
  static std::optional<Machine> Locate(std::string& error);

  explicit Machine(MachineDescription description);

  const MachineDescription& description() const { return description_; }

  // GetDriveType for drive numbers 0..25; any other number answers drive_type::kNone.
  int GetDriveType(int drive) const;
  bool IsDriveMapped(int drive) const { return GetDriveType(drive) != drive_type::kNone; }
  std::string GetWindowsDirectory() const;  // "C:\WINDOWS", no trailing backslash
  std::string GetSystemDirectory() const;
  // A variable of the DOS environment (names without regard to case); nullopt when not set.
  std::optional<std::string> GetEnvironment(std::string_view name) const;
  std::string ProgramsDirectory() const;
  // GetModuleFileName: full DOS path of one of the suite's programs, e.g. "vornpro" ->
  // "C:\VORN\VORNPRO.EXE".
  std::string GetModuleFileName(std::string_view program) const;

  // Current drive (0 = A) and the current directory of a drive ("C:\", "C:\VORN\WORK"); an
  // empty string for a drive that is not mapped.
  int current_drive() const { return current_drive_; }
  std::string CurrentDirectory(int drive) const;
  // Return false (and leave everything as it was) for a drive that is not mapped.
  bool ChangeDrive(int drive);
  // chdir: the drive's current directory changes; the current drive does not ("D:\X" changes
  // only D's). Returns 0 or a DOS error code (3 path not found, 15 invalid drive). The directory
  // is kept as written, not in its host spelling.
  int ChangeDirectory(std::string_view dos_path);
  // mkdir of one directory level. Returns 0 or a DOS error code; an existing file or directory
  // of that name is 5 (access denied), as DOS answers it; a missing parent is 3.
  int MakeDirectory(std::string_view dos_path);
  // Does a directory of that DOS name exist?
  bool DirectoryExists(std::string_view dos_path);

  // Completes a DOS path against the current drive and directory, resolves "." and "..",
  // turns '/' into '\' and removes doubled backslashes. Case is kept. Returns an empty string
  // for a path on an unmapped drive or one that climbs above the root.
  std::string FullDosPath(std::string_view dos_path) const;

  // Host path of a DOS path (completed by FullDosPath first). nullopt, with error set to a DOS
  // error code (15 invalid drive, 3 path not found), when it cannot be mapped; error is 0 on
  // success. Resolution stops at the first component that is missing or not a directory; the
  // rest is appended as written, and opening the result fails on the host as it should. A
  // symlink loop counts as missing. While a ResolutionScope lives, the directories found on
  // the way are kept and later paths through them start there (platform/directory_resolutions.h
  // says what keeps them true).
  std::optional<std::filesystem::path> ToHost(std::string_view dos_path, int* error = nullptr);

  // A call on a host path (open, unlink, ...): its answer, negative with errno set on failure.
  // first_try is true when the name is tried before anything has looked at it: then a final
  // symbolic link must not be followed (open with O_NOFOLLOW), so that the link is resolved as
  // ToHost resolves it.
  using HostCall = std::function<int(const char* host_path, bool first_try)>;
  // ToHost followed by call on its answer (host), answering as the two would, in fewer calls:
  // when a ResolutionScope keeps the file's directory, call itself tries the exact name, then
  // its upper-case spelling (the first of all spellings in the fixed order), and only when it
  // finds neither (ENOENT) does the listing decide. nullopt, with error set, when the path
  // cannot be mapped, as ToHost answers it.
  std::optional<int> CallResolved(std::string_view dos_path, std::filesystem::path& host,
                                  int* error, const HostCall& call);
  // The host path that CallResolved tries first for a file whose directory a ResolutionScope
  // keeps (that directory's host path and the name as written), found without a call to the
  // host; nullopt when the directory is not kept, where CallResolved resolves the whole path.
  std::optional<std::string> KeptFirstTry(std::string_view dos_path) const;
  // CallResolved with open(O_RDONLY | O_CLOEXEC): the descriptor, or -1 with errno set (0 when
  // the path cannot be mapped, host then empty).
  int OpenToRead(std::string_view dos_path, std::filesystem::path& host);

  // Keeps the directory resolutions of ToHost for as long as it lives (a processing run, say);
  // when the last scope ends they are dropped. Scopes nest.
  class ResolutionScope {
   public:
    explicit ResolutionScope(Machine& machine);
    ~ResolutionScope();
    ResolutionScope(const ResolutionScope&) = delete;
    ResolutionScope& operator=(const ResolutionScope&) = delete;

   private:
    Machine& machine_;
  };
  // DOS path of a host path (absolute or relative to the host's current directory) in its
  // host spelling, on the drive with the longest host root that contains it; a drive root is
  // "X:\". The path is compared as written (made absolute, "." and ".." removed) and, failing
  // that, with symlinks resolved. nullopt, with error set to a text naming the path, when the
  // host path lies outside every drive.
  std::optional<std::string> ToDos(const std::filesystem::path& host_path, std::string& error) const;

  // Listing of a host directory in the fixed order (by upper-cased name), each entry with the
  // type the host's directory read gives it, so that telling files from directories needs no
  // call per entry (FollowedType). Read once and kept until DropListingCache() or until this
  // machine changes that directory itself (make directory, and the file services' create,
  // rename, delete); ToHost also reads it again when a name it matched there has gone from the
  // host. A name created behind the machine's back in another spelling is seen only after the
  // listing is dropped. A directory that cannot be listed gives an empty listing, which is not
  // kept. Names that DOS cannot hold are left out. Entries that differ only in case keep the order of their host names' bytes. The
  // reference stays valid until the listing is invalidated or dropped (ToHost may invalidate
  // it); reading other listings leaves it alone.
  const std::vector<HostDirectoryEntry>& HostListing(const std::filesystem::path& host_directory);
  // This program changed the directory: its listing goes, and so does every kept resolution
  // that looked a name up in it or below it.
  void InvalidateListing(const std::filesystem::path& host_directory);
  // Every listing goes; kept resolutions stay for as long as their scope.
  void DropListingCache();
  // How many host directories were read for listings so far (each read, cached or not).
  int listings_read() const { return listings_read_; }

 private:
  // directory/<host spelling of name> for the first case-insensitive match in the listing, with
  // its lstat in info (zeroed when even that failed).
  std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& directory,
                                                        std::string_view name, struct stat& info);
  // The kept host directory of the file a full DOS path names, with the position of the file's
  // name in the path; nullptr when no ResolutionScope keeps that directory.
  const std::string* KeptDirectoryOf(std::string_view full, std::size_t& name_start) const;
  // The same for a name whose exact and upper-case spellings are known to be missing: the
  // listing's match.
  std::optional<std::filesystem::path> FindInListing(const std::filesystem::path& directory,
                                                     std::string_view name,
                                                     std::string_view upper_name, struct stat& info);

  MachineDescription description_;
  int current_drive_ = 2;
  std::array<std::string, 26> current_directories_{};  // per drive, "\" or "\VORN\WORK"
  std::unordered_map<std::string, std::vector<HostDirectoryEntry>> listings_;  // by ListingKey
  std::vector<HostDirectoryEntry> empty_listing_;
  int listings_read_ = 0;
  DirectoryResolutions resolutions_;
  int resolution_scopes_ = 0;
};

}  // namespace vorn
