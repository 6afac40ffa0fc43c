/*
 * Translates paths between the lettered DOS drives of a described machine and the host file
 * system, and answers questions about drives, directories and environment. FullDosPath makes a DOS
 * path absolute from the current drive and directories; ToHost then walks it component by
 * component, trying the spelling given, the upper-case one and last a sorted directory listing.
 * Listings stay cached until invalidated or dropped, while resolved directories are kept only as
 * long as a ResolutionScope lives. CallResolved uses those kept directories to make a host call at
 * once, and falls back on ToHost. Changing a directory's content calls for InvalidateListing, as
 * MakeDirectory does.
 */
#include "platform/machine.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/dos_error.h"
#include "platform/dos_path.h"
#include "platform/machine_description.h"

namespace vorn {

namespace {

// Drives are numbered from 0, so 2 gives 'C' and 25 gives 'Z'. The number is not checked here.
char DriveLetter(int drive) { return static_cast<char>('A' + drive); }

// stat follows links, so a link to a directory counts as one; a dangling link or any other failure
// gives false.
bool IsHostDirectory(const char* path) {
  struct stat info {};
  return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// path / component, as std::filesystem::path would join them, without parsing either.
void AppendHostComponent(std::string& path, std::string_view component) {
  // The check keeps a root from doubling its separator: "/" and "a" give "/a", not "//a". An empty
  // path gets no separator, so the result stays relative.
  if (!path.empty() && path.back() != '/') path += '/';
  path += component;
}

HostEntryType TypeOfMode(mode_t mode) {
  if (S_ISDIR(mode)) return HostEntryType::kDirectory;
  if (S_ISREG(mode)) return HostEntryType::kRegular;
  return HostEntryType::kOther;
}

// Is the path already in its one spelling: no empty, "." or ".." component, no trailing
// separator? Most are, and checking costs far less than normalizing.
bool IsNormalHostPath(std::string_view path) {
  if (path.empty()) return false;
  std::size_t start = path.front() == '/' ? 1 : 0;
  // The root alone is normal, though the loop below would see an empty component in it and refuse
  // it.
  if (start == path.size()) return true;
  while (true) {
    const std::size_t end = path.find('/', start);
    const std::string_view component = path.substr(start, end - start);  // npos: to the end
    // A trailing separator shows up here as an empty component: in "/a/" the second round starts
    // at offset 3, the end of the text, and finds nothing there.
    if (component.empty() || component == "." || component == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

// Listings are keyed by one spelling of each directory: "/a/b", never "/a/b/" or "/a/./b".
std::string ListingKey(const std::string& directory) {
  if (IsNormalHostPath(directory)) return directory;
  std::filesystem::path key = std::filesystem::path(directory).lexically_normal();
  // lexically_normal turns "/a/b/." into "/a/b/", which still ends with a separator; its file name
  // is then empty and parent_path cuts it to "/a/b". The root has no relative path and is left
  // alone.
  if (key.has_relative_path() && key.filename().empty()) key = key.parent_path();
  return key.native();
}

// Components of a path, without the empty one that a trailing separator leaves.
std::vector<std::filesystem::path> ComponentsOf(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> components;
  for (const std::filesystem::path& component : path) {
    if (!component.empty()) components.push_back(component);
  }
  return components;
}

// The DOS path of host_path on the drive whose root (as root_of gives it) is the longest prefix
// of it; roots that root_of cannot give are skipped.
template <typename RootOf>
std::optional<std::string> DosPathOnLongestRoot(const MachineDescription& description,
                                                const std::filesystem::path& host_path,
                                                RootOf root_of) {
  const std::vector<std::filesystem::path> components = ComponentsOf(host_path);
  int best_drive = -1;
  size_t best_length = 0;
  for (int drive = 0; drive < 26; ++drive) {
    if (description.drives[drive].type == drive_type::kNone) continue;
    const std::optional<std::filesystem::path> root = root_of(description.drives[drive].host_root);
    if (!root) continue;
    const std::vector<std::filesystem::path> root_components = ComponentsOf(*root);
    // This test must come before std::equal, which reads as many components of the host path as
    // the root has.
    if (root_components.size() > components.size()) continue;
    // Whole components are compared, not characters, so the root "/srv/c" does not claim
    // "/srv/cd/x".
    if (!std::equal(root_components.begin(), root_components.end(), components.begin())) continue;
    // Only a strictly longer root replaces the best one, so of two drives with the same root the
    // lower letter wins.
    if (best_drive >= 0 && root_components.size() <= best_length) continue;
    best_drive = drive;
    best_length = root_components.size();
  }
  if (best_drive < 0) return std::nullopt;
  // With C: rooted at "/srv/c", the path "/srv/c/GAMES/A.TXT" has the components "/", "srv", "c",
  // "GAMES" and "A.TXT"; best_length is 3, so the last two make "C:\GAMES\A.TXT". The root itself
  // gives "C:\".
  std::string dos{DriveLetter(best_drive), ':', '\\'};
  for (size_t i = best_length; i < components.size(); ++i) {
    if (i > best_length) dos += '\\';
    dos += components[i].string();
  }
  return dos;
}

// The Z: path of a host directory on the built-in machine.
std::string BuiltInDosPath(const std::filesystem::path& host_directory) {
  std::string dos = "Z:\\";
  const std::vector<std::filesystem::path> components = ComponentsOf(host_directory.relative_path());
  for (size_t i = 0; i < components.size(); ++i) {
    if (i > 0) dos += '\\';
    dos += components[i].string();
  }
  return dos;
}

}  // namespace

HostEntryType ListedHostEntryType(unsigned char d_type) {
  switch (d_type) {
    case DT_DIR: return HostEntryType::kDirectory;
    case DT_REG: return HostEntryType::kRegular;
    case DT_LNK: return HostEntryType::kSymlink;
    case DT_UNKNOWN: return HostEntryType::kUnknown;
    default: return HostEntryType::kOther;
  }
}

bool HoldsAsDosName(std::string_view host_name) {
  for (const char c : host_name) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the test below as
    // control characters; as unsigned values they pass.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
    // A host name with a backslash in it would be read as two components of a DOS path, so such
    // names cannot be offered to a DOS program.
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return false;
  }
  return true;
}

// The listing must be sorted by upper_name and then name, and upper_name must be the upper-case
// form of name. An exact spelling wins; otherwise the first in that order does: with "README.TXT"
// and "Readme.txt" present, "readme.txt" finds "README.TXT". The pointer leads into the listing
// and ends with it.
const HostDirectoryEntry* FindHostEntry(const std::vector<HostDirectoryEntry>& listing,
                                        std::string_view name, std::string_view upper_name) {
  auto it = std::lower_bound(listing.begin(), listing.end(), upper_name,
                             [](const HostDirectoryEntry& entry, std::string_view key) {
                               return std::string_view(entry.upper_name) < key;
                             });
  const HostDirectoryEntry* first = nullptr;
  for (; it != listing.end() && it->upper_name == upper_name; ++it) {
    if (it->name == name) return &*it;
    if (first == nullptr) first = &*it;
  }
  return first;
}

// The type behind a link, or of an entry whose type the directory did not tell, is asked for once
// and kept in the entry until the listing is read anew. A dangling link is kept as kMissing, so it
// is not asked about again either.
HostEntryType FollowedType(const std::filesystem::path& host_directory,
                           const HostDirectoryEntry& entry) {
  if (entry.followed != HostEntryType::kUnknown) return entry.followed;
  struct stat info {};
  const std::filesystem::path path = host_directory / entry.name;
  entry.followed =
      ::stat(path.c_str(), &info) == 0 ? TypeOfMode(info.st_mode) : HostEntryType::kMissing;
  return entry.followed;
}

// Device and inode together are the same for every spelling of a directory and for links to it,
// which comparing paths would not show.
std::optional<HostDirectoryIdentity> IdentifyHostDirectory(
    const std::filesystem::path& host_directory) {
  struct stat info {};
  if (::stat(host_directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return HostDirectoryIdentity{static_cast<std::uint64_t>(info.st_dev),
                               static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<Machine> Machine::Load(const std::filesystem::path& file, std::string& error) {
  std::optional<MachineDescription> description = ReadMachineDescription(file, error);
  if (!description) return std::nullopt;
  return Machine(std::move(*description));
}

Machine Machine::BuiltIn() {
  MachineDescription description;
  // Drive 25 is Z:, mapped to the host's root, so every absolute host path has a DOS path on this
  // machine.
  description.drives[25] = DriveMapping{"/", drive_type::kFixed};
  std::error_code ec;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string programs = ec ? std::string("Z:\\") : BuiltInDosPath(executable.parent_path());
  description.programs_directory = programs;
  description.windows_directory = programs;
  description.system_directory = programs;
  // current_path clears ec when it succeeds, so a failure to read the executable's link above does
  // not carry over into the test below.
  const std::filesystem::path current = std::filesystem::current_path(ec);
  description.current = ec ? std::string("Z:\\") : BuiltInDosPath(current);
  return Machine(std::move(description));
}

std::optional<Machine> Machine::Locate(std::string& error) {
  if (const char* named = std::getenv("VORN_MACHINE"); named != nullptr && *named != '\0') {
    return Load(named, error);
  }
  std::filesystem::path config_home;
  // A relative XDG_CONFIG_HOME is passed over in favour of HOME, as if it were not set.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
    config_home = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    config_home = std::filesystem::path(home) / ".config";
  }
  if (!config_home.empty()) {
    const std::filesystem::path file = config_home / "vorn" / "machine.ini";
    struct stat info {};
    // lstat also sees a link that leads nowhere, so a broken machine.ini goes to Load instead of
    // being silently replaced by the built-in machine.
    if (::lstat(file.c_str(), &info) == 0) return Load(file, error);
  }
  return BuiltIn();
}

Machine::Machine(MachineDescription description) : description_(std::move(description)) {
  // Each drive has a current directory of its own, kept without the drive letter and starting at
  // the root.
  current_directories_.fill("\\");
  const std::string current = NormalizeDosPath(description_.current);
  const int current_drive = DosDriveNumber(current);
  if (IsDriveMapped(current_drive)) {
    current_drive_ = current_drive;
    // "C:\GAMES" is kept as "\GAMES"; CurrentDirectory puts the letter back in front.
    current_directories_[current_drive] = current.substr(2);
    return;
  }
  // When the described current directory is on no mapped drive, the machine starts at the root of
  // the first mapped drive, counted from A:.
  for (int drive = 0; drive < 26; ++drive) {
    if (!IsDriveMapped(drive)) continue;
    current_drive_ = drive;
    return;
  }
}

int Machine::GetDriveType(int drive) const {
  // The range test guards the array access below, so a caller may pass a number that has not been
  // checked.
  if (drive < 0 || drive > 25) return drive_type::kNone;
  const DriveMapping& mapping = description_.drives[drive];
  // A drive without a host root counts as absent whatever type the description gives it.
  return mapping.host_root.empty() ? drive_type::kNone : mapping.type;
}

std::string Machine::GetWindowsDirectory() const { return description_.windows_directory; }

std::string Machine::GetSystemDirectory() const {
  if (!description_.system_directory.empty()) return description_.system_directory;
  return JoinDosPath(description_.windows_directory, "SYSTEM");
}

std::optional<std::string> Machine::GetEnvironment(std::string_view name) const {
  for (const auto& [variable, value] : description_.environment) {
    // The first matching variable in the description's order wins. A variable with an empty value
    // is still found, unlike a missing one.
    if (EqualsIgnoreCase(variable, name)) return value;
  }
  return std::nullopt;
}

std::string Machine::ProgramsDirectory() const { return description_.programs_directory; }

std::string Machine::GetModuleFileName(std::string_view program) const {
  std::string file = ToUpperAscii(program);
  // Only a name without a dot gets the extension: "calc" becomes "CALC.EXE", "calc.scr" only
  // "CALC.SCR".
  if (file.find('.') == std::string::npos) file += ".EXE";
  return JoinDosPath(description_.programs_directory, file);
}

std::string Machine::CurrentDirectory(int drive) const {
  if (!IsDriveMapped(drive)) return {};
  return std::string{DriveLetter(drive), ':'} + current_directories_[drive];
}

bool Machine::ChangeDrive(int drive) {
  if (!IsDriveMapped(drive)) return false;
  current_drive_ = drive;
  return true;
}

// Moves the current directory of the drive the path names and leaves the current drive as it is:
// "D:\DATA" given while on C: changes only where "D:X" leads.
int Machine::ChangeDirectory(std::string_view dos_path) {
  if (dos_path.empty()) return dos_error::kPathNotFound;
  const std::string full = FullDosPath(dos_path);
  if (full.empty()) {
    const int drive = DosDriveNumber(dos_path);
    // An empty full path can mean an unmapped drive or a path that cannot be normalized; asking
    // for the drive again tells which error to report.
    return IsDriveMapped(drive < 0 ? current_drive_ : drive) ? dos_error::kPathNotFound
                                                             : dos_error::kInvalidDrive;
  }
  if (!DirectoryExists(full)) return dos_error::kPathNotFound;
  current_directories_[DosDriveNumber(full)] = full.substr(2);
  return dos_error::kNone;
}

int Machine::MakeDirectory(std::string_view dos_path) {
  int error = dos_error::kNone;
  const std::optional<std::filesystem::path> host = ToHost(dos_path, &error);
  if (!host) return error;
  if (::mkdir(host->c_str(), 0777) != 0) {
    // Saved at once, because the stat in IsHostDirectory below may overwrite errno.
    const int host_errno = errno;
    if (host_errno == EEXIST) return dos_error::kAccessDenied;
    return DosErrorFromErrno(host_errno, IsHostDirectory(host->parent_path().c_str()));
  }
  // A cached listing of the parent does not hold the new directory yet, so a look-up in another
  // case would miss it.
  InvalidateListing(host->parent_path());
  return dos_error::kNone;
}

bool Machine::DirectoryExists(std::string_view dos_path) {
  const std::optional<std::filesystem::path> host = ToHost(dos_path);
  return host && IsHostDirectory(host->c_str());
}

// With C: current and its directory "\GAMES", "A" becomes "C:\GAMES\A" and "\A" becomes "C:\A";
// "D:A" starts from D:'s own current directory. The result is empty when the drive is not mapped.
std::string Machine::FullDosPath(std::string_view dos_path) const {
  const std::string_view given = dos_path;
  int drive = DosDriveNumber(dos_path);
  if (drive >= 0) {
    dos_path.remove_prefix(2);
  } else {
    drive = current_drive_;
  }
  if (!IsDriveMapped(drive)) return {};
  if (!dos_path.empty() && (dos_path.front() == '\\' || dos_path.front() == '/')) {
    // The sizes differ only when a drive prefix was removed above, so the text as given is already
    // absolute.
    if (given.size() != dos_path.size()) return NormalizeDosPath(given);  // it names its drive
    return NormalizeDosPath(std::string{DriveLetter(drive), ':'} + std::string(dos_path));
  }
  return NormalizeDosPath(JoinDosPath(CurrentDirectory(drive), dos_path));
}

// A name that does not exist is no error: the path comes back with the missing part spelled as
// given, so that a caller can create it. Only a path without a full DOS form gives nullopt.
std::optional<std::filesystem::path> Machine::ToHost(std::string_view dos_path, int* error) {
  const std::string full = FullDosPath(dos_path);
  if (full.empty()) {
    const int drive = DosDriveNumber(dos_path);
    if (error != nullptr) {
      *error = IsDriveMapped(drive < 0 ? current_drive_ : drive) ? dos_error::kPathNotFound
                                                                 : dos_error::kInvalidDrive;
    }
    return std::nullopt;
  }
  const std::string_view whole = full;
  constexpr std::size_t kRootEnd = 2;  // "X:" names the drive's host root
  std::size_t resolved_end = kRootEnd;
  std::string host;  // joined as text: a std::filesystem::path parses itself at every join
  // Resolution goes on below the deepest directory whose resolution is kept, the path itself
  // included.
  if (resolution_scopes_ > 0) {
    // Tries the longest prefix first: for "C:\A\B" the whole path, then "C:\A"; the next separator
    // is at 2, which ends the loop.
    for (std::size_t end = whole.size(); end > kRootEnd; end = whole.rfind('\\', end - 1)) {
      if (const std::string* kept = resolutions_.Find(whole.substr(0, end))) {
        host = *kept;
        resolved_end = end;
        break;
      }
    }
  }
  if (resolved_end == kRootEnd) host = description_.drives[DosDriveNumber(full)].host_root.native();
  std::string_view rest = resolved_end < whole.size() ? whole.substr(resolved_end + 1) : "";
  // True while host names an existing directory, so the next component can be looked up in it.
  bool resolving = true;
  while (!rest.empty()) {
    const size_t separator = rest.find('\\');
    const std::string_view component = rest.substr(0, separator);
    rest.remove_prefix(separator == std::string_view::npos ? rest.size() : separator + 1);
    if (!resolving) {
      // Below a missing name or a plain file there is nothing to look up, so the remaining
      // components are joined as written.
      AppendHostComponent(host, component);
      continue;
    }
    std::string exact = host;
    AppendHostComponent(exact, component);
    struct stat info {};
    // lstat finds a link itself, dangling or not, so an existing name is not searched for again in
    // other spellings.
    if (::lstat(exact.c_str(), &info) != 0) {
      // The search fills info for the spelling it finds, since the directory test below reads it.
      std::optional<std::filesystem::path> match = FindIgnoringCase(host, component, info);
      if (match) {
        exact = match->native();
      } else {
        resolving = false;
      }
    }
    host = std::move(exact);
    if (!resolving) continue;
    // A symlink loop fails here with ELOOP and ends the resolution like a missing name. The
    // last component is kept only when it is a directory itself, not a link to one.
    const bool directory = rest.empty() ? S_ISDIR(info.st_mode) : IsHostDirectory(host.c_str());
    if (!rest.empty()) resolving = directory;
    if (directory && resolution_scopes_ > 0) {
      // component is a view into full, so the pointer difference is its offset there: in "C:\A\B"
      // the component "B" starts at 5 and the prefix kept ends at 6.
      const std::size_t end = static_cast<std::size_t>(component.data() - whole.data()) + component.size();
      // The listing key goes along so that InvalidateListing, which knows directories by that key,
      // can name the resolutions to forget.
      resolutions_.Keep(whole.substr(0, end), host, ListingKey(host));
    }
  }
  if (error != nullptr) *error = dos_error::kNone;
  return std::filesystem::path(std::move(host));
}

std::optional<std::filesystem::path> Machine::FindIgnoringCase(const std::filesystem::path& directory,
                                                               std::string_view name,
                                                               struct stat& info) {
  // Listings leave out names that fail HoldsAsDosName, so the shortcut below tests for it as well;
  // otherwise it would find files that a listing hides.
  const std::string upper_name = ToUpperAscii(name);
  // Of the spellings of one name the upper-case one comes first in the fixed order (upper-case
  // letters sort before lower-case ones), so when it is there it is the match: no listing.
  if (upper_name != name && HoldsAsDosName(upper_name)) {
    std::filesystem::path upper = directory / upper_name;
    if (::lstat(upper.c_str(), &info) == 0) return upper;
  }
  return FindInListing(directory, name, upper_name, info);
}

std::optional<std::filesystem::path> Machine::FindInListing(const std::filesystem::path& directory,
                                                            std::string_view name,
                                                            std::string_view upper_name,
                                                            struct stat& info) {
  // Returns a path of its own rather than a pointer to the entry, because invalidating the listing
  // destroys the entry.
  const auto find = [&]() -> std::optional<std::filesystem::path> {
    const HostDirectoryEntry* match = FindHostEntry(HostListing(directory), name, upper_name);
    if (match == nullptr) return std::nullopt;
    return directory / match->name;
  };
  std::optional<std::filesystem::path> found = find();
  if (!found || ::lstat(found->c_str(), &info) == 0) return found;
  // The listing names a file that has gone behind our back: it is stale, read it again.
  InvalidateListing(directory);
  found = find();
  // The file may vanish again after the second reading. There is no third; the zeroed info makes
  // the caller see something other than a directory.
  if (found && ::lstat(found->c_str(), &info) != 0) info = {};
  return found;
}

// Splits off the last component: in "C:\GAMES\A.TXT" the last separator is at 8, so "C:\GAMES" is
// looked up and name_start is 9. A file directly in a drive's root gives nullptr. The pointer
// leads into resolutions_, so copy the text before anything that may forget resolutions.
const std::string* Machine::KeptDirectoryOf(std::string_view full, std::size_t& name_start) const {
  if (resolution_scopes_ == 0) return nullptr;
  const std::size_t separator = full.rfind('\\');
  constexpr std::size_t kRootSeparator = 2;  // "X:\": the drive root is never a kept directory
  if (separator == std::string_view::npos || separator <= kRootSeparator ||
      separator + 1 >= full.size()) {
    return nullptr;
  }
  name_start = separator + 1;
  return resolutions_.Find(full.substr(0, separator));
}

// Gives the path CallResolved would try first, without asking the host anything: the file need not
// exist, and may exist only in another case.
std::optional<std::string> Machine::KeptFirstTry(std::string_view dos_path) const {
  const std::string full = FullDosPath(dos_path);
  std::size_t name_start = 0;
  const std::string* kept = KeptDirectoryOf(full, name_start);
  if (kept == nullptr) return std::nullopt;
  std::string exact = *kept;
  AppendHostComponent(exact, std::string_view(full).substr(name_start));
  return exact;
}

// The call itself tests whether a spelling exists, which saves an lstat before it. It must return
// a negative number and set errno on failure. Its second argument is true for a try that must not
// follow a link in the last component. The result is the call's own, failure included; nullopt
// means that the path could not be resolved.
std::optional<int> Machine::CallResolved(std::string_view dos_path, std::filesystem::path& host,
                                        int* error, const HostCall& call) {
  const std::string full = FullDosPath(dos_path);
  std::size_t name_start = 0;
  if (const std::string* kept = KeptDirectoryOf(full, name_start)) {
    // A copy: the listing's look below may drop the kept resolution.
    const std::string directory = *kept;
    const std::string_view name = std::string_view(full).substr(name_start);
    const auto answer = [&](std::string path, int answered) {
      host = std::move(path);
      if (error != nullptr) *error = dos_error::kNone;
      return answered;
    };
    std::string exact = directory;
    AppendHostComponent(exact, name);
    int answered = call(exact.c_str(), true);
    if (answered >= 0) return answer(std::move(exact), answered);
    // Only a missing name justifies another spelling. Any other failure, such as ELOOP from a link
    // opened with O_NOFOLLOW, leaves this block for the full resolution.
    if (errno == ENOENT) {
      const std::string upper_name = ToUpperAscii(name);
      if (upper_name != name && HoldsAsDosName(upper_name)) {
        std::string upper = directory;
        AppendHostComponent(upper, upper_name);
        answered = call(upper.c_str(), true);
        if (answered >= 0) return answer(std::move(upper), answered);
      }
      // errno now belongs to the upper-case try if there was one, otherwise still to the first.
      if (errno == ENOENT) {
        struct stat info {};
        const std::optional<std::filesystem::path> match =
            FindInListing(directory, name, upper_name, info);
        // Without a match the spelling given is used, so a call that creates files creates it
        // under that name.
        std::string path = match ? match->native() : std::move(exact);
        // The last try, allowed to follow links; its answer is final even when it fails, and host
        // then names the path it failed on.
        answered = call(path.c_str(), false);
        return answer(std::move(path), answered);
      }
    }
  }
  // Anything else (a link, a refusal, no kept directory) goes the whole way of ToHost.
  std::optional<std::filesystem::path> resolved = ToHost(full.empty() ? dos_path : full, error);
  if (!resolved) return std::nullopt;
  host = std::move(*resolved);
  return call(host.c_str(), false);
}

int Machine::OpenToRead(std::string_view dos_path, std::filesystem::path& host) {
  host.clear();
  const std::optional<int> fd =
      CallResolved(dos_path, host, nullptr, [](const char* path, bool first_try) {
        // On the first try a link makes open fail, which sends CallResolved to ToHost; the later
        // open without O_NOFOLLOW follows it.
        return ::open(path, O_RDONLY | O_CLOEXEC | (first_try ? O_NOFOLLOW : 0));
      });
  if (!fd) {
    // An errno of 0 beside -1 tells the caller that the DOS path led to no host path, as opposed
    // to an open that failed.
    errno = 0;
    return -1;
  }
  return *fd;
}

std::optional<std::string> Machine::ToDos(const std::filesystem::path& host_path,
                                          std::string& error) const {
  if (host_path.empty()) {
    error = "an empty host path names no file of the machine";
    return std::nullopt;
  }
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(host_path, ec);
  if (ec) {
    error = "host path '" + host_path.string() + "' cannot be made absolute: " + ec.message();
    return std::nullopt;
  }
  // The path is first compared as text, so a name that runs through a link inside a drive keeps
  // its spelling.
  std::optional<std::string> dos = DosPathOnLongestRoot(
      description_, absolute.lexically_normal(),
      [](const std::filesystem::path& root) -> std::optional<std::filesystem::path> {
        return root.lexically_normal();
      });
  if (dos) return dos;
  // The second attempt resolves links on both sides, for a file reached by another route than the
  // drive's root. weakly_canonical accepts a path whose last parts do not exist yet.
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, ec);
  if (!ec) {
    dos = DosPathOnLongestRoot(
        description_, canonical,
        [](const std::filesystem::path& root) -> std::optional<std::filesystem::path> {
          // A separate error code: a root that cannot be resolved drops only its own drive from
          // the comparison.
          std::error_code root_ec;
          std::filesystem::path canonical_root = std::filesystem::weakly_canonical(root, root_ec);
          if (root_ec) return std::nullopt;
          return canonical_root;
        });
    if (dos) return dos;
  }
  error = "host path '" + host_path.string() + "' lies outside every drive of the machine";
  return std::nullopt;
}

// Reads a directory on first need and answers from the cache afterwards. The reference must not be
// used after InvalidateListing for that directory or after DropListingCache, which destroy the
// entries.
const std::vector<HostDirectoryEntry>& Machine::HostListing(const std::filesystem::path& host_directory) {
  std::string key = ListingKey(host_directory.native());
  if (const auto cached = listings_.find(key); cached != listings_.end()) return cached->second;
  ++listings_read_;
  // Read straight from the descriptor: a directory stream would first ask the directory what it
  // is, a call for nothing here.
  const int directory = ::open(key.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  // A directory that cannot be opened yields an empty listing that is not cached, so the next call
  // tries again.
  if (directory < 0) return empty_listing_;
  std::vector<HostDirectoryEntry> entries;
  alignas(dirent64) char buffer[32 * 1024];
  for (ssize_t got; (got = ::getdents64(directory, buffer, sizeof buffer)) > 0;) {
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      // Moves on before the names are filtered; a skipped entry would otherwise be read over and
      // over.
      at += entry->d_reclen;
      const std::string_view name = entry->d_name;
      if (name == "." || name == ".." || !HoldsAsDosName(name)) continue;
      const HostEntryType type = ListedHostEntryType(entry->d_type);
      const bool known = type != HostEntryType::kSymlink && type != HostEntryType::kUnknown;
      // A plain type needs no following and is entered as its own followed type; links and unknown
      // types wait for FollowedType to ask.
      entries.push_back(HostDirectoryEntry{std::string(name), ToUpperAscii(name), type,
                                           known ? type : HostEntryType::kUnknown});
    }
  }
  ::close(directory);
  // FindHostEntry's binary search needs this order. Sorting equal upper-case names by their own
  // spelling makes the choice among them independent of the order the host returns them in.
  std::sort(entries.begin(), entries.end(), [](const HostDirectoryEntry& a, const HostDirectoryEntry& b) {
    if (a.upper_name != b.upper_name) return a.upper_name < b.upper_name;
    return a.name < b.name;
  });
  return listings_.emplace(std::move(key), std::move(entries)).first->second;
}

void Machine::InvalidateListing(const std::filesystem::path& host_directory) {
  const std::string key = ListingKey(host_directory.native());
  // Resolutions inside the directory rest on the names it held, so they are forgotten together
  // with its listing.
  resolutions_.ForgetInside(key);
  listings_.erase(key);
}

void Machine::DropListingCache() { listings_.clear(); }

// Scopes may nest: a count is kept, and resolutions are looked up and stored while it is above
// zero. The machine must outlive the scope, which holds a reference to it.
Machine::ResolutionScope::ResolutionScope(Machine& machine) : machine_(machine) {
  ++machine_.resolution_scopes_;
}

Machine::ResolutionScope::~ResolutionScope() {
  // Only the end of the outermost scope clears the kept resolutions, so an inner scope does not
  // take them from the one around it.
  if (--machine_.resolution_scopes_ == 0) machine_.resolutions_.Clear();
}

}  // namespace vorn
