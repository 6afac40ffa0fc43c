#pragma once
// The emulated DOS machine: drives mapped onto host directories, the Windows and system
// directories, the DOS environment, the current drive and directories, and the mapping of
// DOS paths to host paths and back.
//
// Every path handed to or returned by the programs is a DOS path. A DOS path resolves on the
// host component by component: the exact name first, else the first case-insensitive match
// (in the fixed order of upper-cased names). Components that do not exist are kept as written,
// so a path can also name a file that is about to be created.
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// GetDriveType answers, as Windows 3.1 numbers them.
namespace drive_type {
inline constexpr int kNone = 0;       // no such drive
inline constexpr int kRemovable = 2;
inline constexpr int kFixed = 3;
inline constexpr int kRemote = 4;     // network drives; CD-ROM drives answer this too
}  // namespace drive_type

struct DriveMapping {
  std::filesystem::path host_root;  // absolute host directory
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

// One entry of a host directory listing, as the listing cache keeps it.
struct HostDirectoryEntry {
  std::string name;        // host name as stored
  std::string upper_name;  // ASCII upper case, the sort key
};

class Machine {
 public:
  // Reads a description file. On failure returns nullopt and sets error to a text naming the
  // file and, where there is one, the line ("machine.ini:4: unknown drive letter '1'").
  static std::optional<Machine> Load(const std::filesystem::path& file, std::string& error);
  // The machine whose drive Z: is the host root (C:\WINDOWS etc. then name nothing).
  static Machine BuiltIn();
  // $VORN_MACHINE, else $XDG_CONFIG_HOME/vorn/machine.ini (~/.config/vorn/machine.ini), else
  // the built-in machine. A named file that is missing or malformed is an error.
  static std::optional<Machine> Locate(std::string& error);

  explicit Machine(MachineDescription description);

  const MachineDescription& description() const { return description_; }

  // GetDriveType for drive numbers 0..25; any other number answers drive_type::kNone.
  int GetDriveType(int drive) const;
  std::string GetWindowsDirectory() const;  // "C:\WINDOWS", no trailing backslash
  std::string GetSystemDirectory() const;
  // A variable of the DOS environment (names without regard to case); nullopt when not set.
  std::optional<std::string> GetEnvironment(std::string_view name) const;
  std::string ProgramsDirectory() const;
  // GetModuleFileName: full DOS path of one of the suite's programs, e.g. "vornpro" ->
  // "C:\VORN\VORNPRO.EXE".
  std::string GetModuleFileName(std::string_view program) const;

  // Current drive (0 = A) and the current directory of a drive ("C:\", "C:\VORN\WORK").
  int current_drive() const { return current_drive_; }
  std::string CurrentDirectory(int drive) const;
  // Return false (and leave everything as it was) for a drive that is not mapped.
  bool ChangeDrive(int drive);
  // chdir: the drive's current directory changes; the current drive does not. Returns 0 or a
  // DOS error code (3 path not found, 15 invalid drive).
  int ChangeDirectory(std::string_view dos_path);
  // mkdir of one directory level. Returns 0 or a DOS error code.
  int MakeDirectory(std::string_view dos_path);
  // Does a directory of that DOS name exist?
  bool DirectoryExists(std::string_view dos_path);

  // Completes a DOS path against the current drive and directory, resolves "." and "..",
  // turns '/' into '\' and removes doubled backslashes. Case is kept. Returns an empty string
  // for a path on an unmapped drive or one that climbs above the root.
  std::string FullDosPath(std::string_view dos_path) const;

  // Host path of a DOS path (completed by FullDosPath first). nullopt, with error set to a DOS
  // error code (15 invalid drive, 3 path not found), when it cannot be mapped.
  std::optional<std::filesystem::path> ToHost(std::string_view dos_path, int* error = nullptr);
  // DOS path of a host path; nullopt, with error set to a readable text, when the host path
  // lies outside every drive.
  std::optional<std::string> ToDos(const std::filesystem::path& host_path, std::string& error) const;

  // Listing of a host directory in the fixed order (by upper-cased name). Read once and kept
  // until DropListingCache() or until this machine changes that directory itself (make
  // directory, and the file services' create, rename, delete). A directory that cannot be
  // listed gives an empty listing.
  const std::vector<HostDirectoryEntry>& HostListing(const std::filesystem::path& host_directory);
  void InvalidateListing(const std::filesystem::path& host_directory);
  void DropListingCache();

 private:
  MachineDescription description_;
  int current_drive_ = 2;
  std::array<std::string, 26> current_directories_{};  // per drive, "\" or "\VORN\WORK"
  std::map<std::filesystem::path, std::vector<HostDirectoryEntry>> listings_;
};

}  // namespace vorn
