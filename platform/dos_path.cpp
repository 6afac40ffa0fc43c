/*
 * Takes DOS paths apart, joins them and brings them to one normal spelling, purely as text: the
 * host is never asked whether anything exists. Both slashes are accepted as separators, while
 * joining and normalising insert only backslashes. Case is folded for ASCII letters through the
 * single-character helpers.
 */
#include "platform/dos_path.h"

#include <vector>

namespace vorn {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDrive(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

// Is "X:\..." in its normal form but for the case of its drive letter? Most paths are, and
// checking costs far less than taking them apart.
bool IsNormalButForTheDrive(std::string_view path) {
  // The caller has already checked the drive letter and colon. A trailing separator leaves an
  // empty last component, so "C:\DOS\" is refused here and goes the long way, which strips it.
  if (path.size() < 3 || path[2] != '\\') return false;
  if (path.size() == 3) return true;
  std::size_t start = 3;
  while (true) {
    const std::size_t end = path.find_first_of("\\/", start);
    const std::string_view component = path.substr(start, end - start);  // npos: to the end
    if (component.empty() || component == "." || component == "..") return false;
    if (end == std::string_view::npos) return true;
    if (path[end] == '/') return false;
    start = end + 1;
  }
}

}  // namespace

// The parts keep their colon, separators and dot, so joined in order they give the path back:
// "C:\DOS\A.TXT" splits into "C:", "\DOS\", "A" and ".TXT".
DosPathParts SplitDosPath(std::string_view path) {
  DosPathParts parts;
  if (HasDrive(path)) {
    parts.drive = std::string(path.substr(0, 2));
    path.remove_prefix(2);
  }
  const size_t last_separator = path.find_last_of("\\/");
  if (last_separator != std::string_view::npos) {
    parts.directory = std::string(path.substr(0, last_separator + 1));
    path.remove_prefix(last_separator + 1);
  }
  // "." and ".." name directories; they have no extension.
  const size_t dot = path.rfind('.');
  // Only the last dot counts, so "A.B.C" has the extension ".C", and a name that begins with its
  // only dot is all extension.
  if (dot == std::string_view::npos || path == "." || path == "..") {
    parts.name = std::string(path);
    return parts;
  }
  parts.name = std::string(path.substr(0, dot));
  parts.extension = std::string(path.substr(dot));
  return parts;
}

std::string DosFileName(std::string_view path) {
  if (HasDrive(path)) path.remove_prefix(2);
  const size_t last_separator = path.find_last_of("\\/");
  if (last_separator != std::string_view::npos) path.remove_prefix(last_separator + 1);
  return std::string(path);
}

// Numbers run from 0 for A to 25 for Z in either case; -1 means no drive or a character that is
// not a letter.
int DosDriveNumber(std::string_view path) {
  if (!HasDrive(path)) return -1;
  const char letter = ToUpperAscii(path[0]);
  if (letter < 'A' || letter > 'Z') return -1;
  return letter - 'A';
}

std::string ToUpperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = ToUpperAscii(c);
  return result;
}

std::string ToLowerAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = ToLowerAscii(c);
  return result;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Exactly one backslash ends up between the two, whatever separators they bring: "C:\" and "\DOS"
// give "C:\DOS". An empty directory returns the name untouched, leading separators included.
std::string JoinDosPath(std::string_view directory, std::string_view name) {
  if (directory.empty()) return std::string(name);
  while (!directory.empty() && IsSeparator(directory.back())) directory.remove_suffix(1);
  while (!name.empty() && IsSeparator(name.front())) name.remove_prefix(1);
  std::string result(directory);
  result += '\\';
  result += name;
  return result;
}

// Returns an empty string for a path that cannot be made absolute. Otherwise components are
// collected on a stack: "c:/DOS//GAMES/../A.TXT" pushes DOS and GAMES, pops GAMES at "..", pushes
// A.TXT and yields "C:\DOS\A.TXT".
std::string NormalizeDosPath(std::string_view path) {
  const int drive = DosDriveNumber(path);
  if (drive < 0) return {};
  if (IsNormalButForTheDrive(path)) {
    std::string result(path);
    result[0] = static_cast<char>('A' + drive);
    return result;
  }
  path.remove_prefix(2);
  // "C:DOS" depends on the drive's current directory, which is unknown here, so it is refused.
  if (path.empty() || !IsSeparator(path.front())) return {};
  std::vector<std::string_view> components;
  while (!path.empty()) {
    const size_t separator = path.find_first_of("\\/");
    const std::string_view component = path.substr(0, separator);
    path.remove_prefix(separator == std::string_view::npos ? path.size() : separator + 1);
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      // Climbing above the root is an error and is not clamped to it: "C:\.." gives an empty
      // result.
      if (components.empty()) return {};
      components.pop_back();
      continue;
    }
    components.push_back(component);
  }
  std::string result{static_cast<char>('A' + drive), ':'};
  // Only the root ends in a backslash, so "C:\DOS\.." becomes "C:\" and not a bare "C:".
  if (components.empty()) return result + '\\';
  for (const std::string_view component : components) {
    result += '\\';
    result += component;
  }
  return result;
}

}  // namespace vorn
