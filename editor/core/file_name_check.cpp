/*
 * Checks a DOS name by taking it apart and putting it together again. CheckPathName and
 * CheckPlainFileName let SplitName cut the text into parts of DOS length, run their tests in a
 * fixed order in which the first failure chooses the error number, and at the end compare the
 * joined parts with the text. That comparison catches what the cuts lost and no earlier test
 * named. No state is kept between calls, so the functions can be called in any order.
 */
#include "editor/core/file_name_check.h"

#include <string>

namespace vorn {

namespace {

constexpr std::string_view kAllowedPunctuation = "~`!@#$%^&()_-{}'";
constexpr std::size_t kLongestText = 80;
// Eight characters, a dot and three more make 12; the 13th is the backslash that
// CheckDirectoryComponents leaves on each component it measures.
constexpr std::size_t kLongestComponent = 13;  // with its backslash
constexpr std::size_t kDriveLimit = 2;
constexpr std::size_t kDirectoryLimit = 65;
constexpr std::size_t kNameLimit = 8;
constexpr std::size_t kExtensionLimit = 3;

bool IsWildcard(char c) { return c == '*' || c == '?'; }

// The parts of a name as DOS splits it, each cut to its DOS limit.
struct NameParts {
  std::string drive;
  std::string directory;  // without its trailing backslash, unless it is the root
  std::string name;
  std::string extension;  // with its dot
};

// The order of the cuts matters: drive, then directory, then the last dot of what remains, so that
// a dot in a directory is not taken for an extension. "C:\A.B\FILE" gives "C:", "\A.B", "FILE" and
// no extension. Parts that are too long are cut silently; callers notice by measuring the text
// itself or by joining the parts.
NameParts SplitName(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  text = first == std::string_view::npos ? std::string_view() : text.substr(first);
  text = text.substr(0, kLongestText);
  NameParts parts;
  if (text.size() >= 2 && text[1] == ':') {
    parts.drive = std::string(text.substr(0, kDriveLimit));
    text.remove_prefix(2);
  }
  const std::size_t backslash = text.rfind('\\');
  if (backslash != std::string_view::npos) {
    parts.directory = std::string(text.substr(0, backslash + 1).substr(0, kDirectoryLimit));
    text.remove_prefix(backslash + 1);
  }
  const std::size_t dot = text.rfind('.');
  if (dot != std::string_view::npos) {
    // One more than the limit, because the dot stays with the extension: ".TEXT" is cut to ".TEX".
    parts.extension = std::string(text.substr(dot, kExtensionLimit + 1));
    text = text.substr(0, dot);
  }
  parts.name = std::string(text.substr(0, kNameLimit));
  // "\A\" becomes "\A", but the root "\" keeps its only character, since an empty directory would
  // mean that none was given.
  if (parts.directory.size() > 1 && parts.directory.back() == '\\') parts.directory.pop_back();
  return parts;
}

std::string JoinName(const NameParts& parts) {
  std::string joined = parts.drive + parts.directory;
  const bool file_follows = !parts.name.empty() || !parts.extension.empty();
  // The separator SplitName dropped comes back only when a file part follows. The root still ends
  // in its own, so "\" and "A" join to "\A" and not to "\\A".
  if (!parts.directory.empty() && file_follows && parts.directory.back() != '\\') joined += '\\';
  return joined + parts.name + parts.extension;
}

// The character classes of a bad character: a wildcard gives its own error.
int CharacterError(std::string_view text, bool directory_mode, int other_error) {
  const char bad = FindBadNameCharacter(text, directory_mode);
  if (bad == 0) return 0;
  return IsWildcard(bad) ? name_error::kWildcard : other_error;
}

// Works from the last component to the first, so the rightmost bad one decides the error. For
// "\ONE\TWO" it tests "\TWO", shortens the string to "\ONE", tests that, and stops when nothing is
// left. The directory must not be empty, because front() is read at once.
int CheckDirectoryComponents(std::string directory) {
  if (directory.front() != '\\') directory.insert(0, 1, '\\');
  for (std::size_t backslash = directory.rfind('\\'); backslash != std::string::npos;
       backslash = directory.rfind('\\')) {
    if (directory != "\\") {
      const std::string component = directory.substr(backslash);
      if (component.size() > kLongestComponent) return name_error::kDirectoryTooLong;
      if (const int error = CharacterError(component, true, name_error::kBadDirectoryCharacter)) {
        return error;
      }
      const std::string bare = component.substr(1);
      const std::size_t dot = bare.rfind('.');
      if (dot != std::string::npos) {
        if (bare.size() - dot - 1 > kExtensionLimit) return name_error::kDirectoryExtensionTooLong;
        // Reached by a component that passes the 13 character test but has a long name:
        // "\ABCDEFGHI.X" is 12 characters, yet its dot stands at 9.
        if (dot > kNameLimit) return name_error::kDirectoryTooLong;
      }
    }
    directory.resize(backslash);
  }
  return 0;
}

// Name and extension of a file part, split at its last dot.
int CheckFilePart(std::string_view file) {
  const std::size_t dot = file.rfind('.');
  // Without a dot the count is npos, which takes the whole text as the name.
  const std::string_view name = file.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : file.substr(dot + 1);
  if (name.empty()) return name_error::kNoFileName;
  if (name.size() > kNameLimit) return name_error::kNameTooLong;
  if (extension.size() > kExtensionLimit) return name_error::kExtensionTooLong;
  if (const int error = CharacterError(extension, false, name_error::kBadExtensionCharacter)) {
    return error;
  }
  // An earlier dot stays in the name and is refused here, as directory mode is off: "A.B.C" splits
  // into "A.B" and "C" and gives kBadNameCharacter.
  return CharacterError(name, false, name_error::kBadNameCharacter);
}

}  // namespace

char FindBadNameCharacter(std::string_view text, bool directory_mode) {
  for (char c : text) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    const bool punctuation = kAllowedPunctuation.find(c) != std::string_view::npos;
    const bool directory = directory_mode && (c == '\\' || c == '.');
    if (!letter && !digit && !punctuation && !directory) return c;
  }
  return 0;
}

int CheckPathName(std::string_view text, bool file_required) {
  if (text.empty()) return 0;
  // Measured before SplitName cuts at the same limit, so 79 characters is the longest path
  // accepted and that cut loses nothing here.
  if (text.size() >= kLongestText) return name_error::kPathTooLong;
  const NameParts parts = SplitName(text);
  // Looks at the text as typed, while the drive was found after leading blanks were skipped. So "
  // C:\A" fails here, its third character being the colon.
  if (!parts.drive.empty() && (text.size() < 3 || text[2] != '\\')) {
    return name_error::kDriveWithoutBackslash;
  }
  if (parts.drive.empty() && !parts.directory.empty() && parts.directory.front() != '\\') {
    return name_error::kPathWithoutBackslash;
  }
  // Needs a test of its own: to CheckDirectoryComponents an empty component is a lone backslash,
  // which is short enough and holds no bad character.
  if (text.find("\\\\") != std::string_view::npos) return name_error::kEmptyDirectory;
  if (!parts.directory.empty()) {
    if (const int error = CheckDirectoryComponents(parts.directory)) return error;
  }
  const std::string joined = JoinName(parts);
  const bool has_path = text.find_first_of("\\:") != std::string_view::npos;
  if (file_required) {
    // The file part is taken from the text and not from parts, where an overlong name is already
    // cut to eight characters and would pass the length test.
    std::size_t start = text.rfind('\\');
    if (start == std::string_view::npos) start = text.rfind(':');
    const std::string_view file = start == std::string_view::npos ? text : text.substr(start + 1);
    if (const int error = CheckFilePart(file)) return error;
  }
  // Catches what has no error of its own. As a directory, "C:\A\" joins to "C:\A" and is refused
  // for its trailing backslash.
  if (joined != text) {
    return has_path || !file_required ? name_error::kPathInvalid : name_error::kInvalidFileName;
  }
  return 0;
}

int CheckPlainFileName(std::string_view text) {
  if (text.empty()) return 0;
  const NameParts parts = SplitName(text);
  const std::string joined = parts.name + parts.extension;
  // The name's characters are tested before its length, so that a path where a bare name
  // belongs is refused as a bad character; leading blanks only fail the comparison below.
  const std::size_t first = text.find_first_not_of(' ');
  const std::string_view file =
      first == std::string_view::npos ? std::string_view() : text.substr(first);
  const std::size_t dot = file.rfind('.');
  const std::string_view name = file.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : file.substr(dot + 1);
  // Text of nothing but blanks ends here, since file is then empty.
  if (name.empty()) return name_error::kNoFileName;
  if (extension.size() > kExtensionLimit) return name_error::kExtensionTooLong;
  if (const int error = CharacterError(extension, false, name_error::kBadExtensionCharacter)) {
    return error;
  }
  // "\DIR\FILE" has no dot, so all nine characters are the name; the backslash is reported here
  // before the length is looked at.
  if (const int error = CharacterError(name, false, name_error::kBadNameCharacter)) return error;
  if (name.size() > kNameLimit) return name_error::kNameTooLong;
  if (joined != text) return name_error::kNotPlainFileName;
  return 0;
}

}  // namespace vorn
