/*
 * Turns the text of a machine description into a MachineDescription, or into one error message and
 * no result. The whole file is read into memory and walked line by line; a section line sets the
 * current section, and that state decides how each later key=value line is handled. The first
 * fault ends the reading. Checks that need both the drives and the machine directories run once
 * after the last line, so the sections may come in any order.
 */
#include "platform/machine_description.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/dos_path.h"

namespace vorn {

namespace {

enum class Section { kNone, kDrives, kMachine, kEnvironment };

// Returns a view into the argument, so the caller's text must outlive it. Only blanks and tabs go;
// a CR stays, which is why Read removes it separately.
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// A ';' opens a comment only at the start or after a blank, so values may contain ';'.
std::string_view StripComment(std::string_view text) {
  // For "C:\A;C:\B ;old" the first ';' follows 'A' and is kept; the second follows a blank, so the
  // result is "C:\A;C:\B " and the caller trims the end.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ';' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) {
      return text.substr(0, i);
    }
  }
  return text;
}

// An unknown word, the empty one after a trailing comma included, gives nullopt, which ReadDrive
// turns into an error.
std::optional<int> DriveTypeFromWord(std::string_view word) {
  if (EqualsIgnoreCase(word, "fixed")) return drive_type::kFixed;
  if (EqualsIgnoreCase(word, "remote")) return drive_type::kRemote;
  if (EqualsIgnoreCase(word, "removable")) return drive_type::kRemovable;
  // Windows 3.1 has no CD-ROM type; its CD-ROM extensions present the drive as remote.
  if (EqualsIgnoreCase(word, "cdrom")) return drive_type::kRemote;
  return std::nullopt;
}

// A machine directory and where it was given (line 0: the default).
struct MachineDirectory {
  // Serves both as the key compared in [machine] and as the directory's name in messages.
  const char* what;
  std::string* value;
  int line = 0;
};

// Holds the state of one reading. It keeps references to the caller's path and error string, so
// both must outlive it.
class DescriptionReader {
 public:
  DescriptionReader(const std::filesystem::path& file, std::string& error)
      : file_(file), error_(error) {
    std::error_code ignored;
    // Made absolute first, since a bare file name has an empty parent path; relative drive
    // directories are joined to this.
    base_directory_ = std::filesystem::absolute(file, ignored).parent_path();
  }

  std::optional<MachineDescription> Read() {
    std::string text;
    if (!ReadWholeFile(text)) return std::nullopt;
    description_.source = file_;
    std::string_view rest = text;
    int line_number = 0;
    while (!rest.empty()) {
      ++line_number;
      const size_t end = rest.find('\n');
      std::string_view line = rest.substr(0, end);
      // With no newline left, end is npos: the substr above took the whole rest, and the rest is
      // now emptied, so a last line without a line end is still read and the loop ends.
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!ReadLine(line, line_number)) return std::nullopt;
    }
    if (!CheckWhole()) return std::nullopt;
    // The move empties the member, so Read is good for one call per reader.
    return std::move(description_);
  }

 private:
  // The result is false in every case, so that a caller can report and give up in one return
  // statement.
  bool Fail(int line, const std::string& what) {
    error_ = file_.string() + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what;
    return false;
  }

  bool ReadWholeFile(std::string& text) {
    // Checked before opening because opening a directory as a stream can succeed on some hosts and
    // fail only when reading.
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0) {
      return Fail(0, std::string("cannot read the machine description: ") + std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) return Fail(0, "cannot read the machine description: it is a directory");
    std::ifstream in(file_, std::ios::binary);
    if (!in.is_open()) {
      return Fail(0, std::string("cannot read the machine description: ") + std::strerror(errno));
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return Fail(0, "cannot read the machine description: read error");
    text = std::move(buffer).str();
    return true;
  }

  bool ReadLine(std::string_view raw, int line_number) {
    const std::string_view line = Trim(raw);
    // A whole-line comment must be passed over before the search for '=', or ";C=/dos" would be
    // taken for a key.
    if (line.empty() || line.front() == ';') return true;
    if (line.front() == '[') return ReadSectionLine(line, line_number);
    // The first '=' splits the line, so "SET=a=b" has the key "SET" and the value "a=b".
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      return Fail(line_number, "neither a [section], a key=value line nor a comment: '" +
                                   std::string(line) + "'");
    }
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(StripComment(line.substr(equals + 1)));
    if (key.empty()) return Fail(line_number, "a line with '=' but no key");
    switch (section_) {
      case Section::kNone:
        return Fail(line_number, "key '" + std::string(key) + "' outside any section");
      case Section::kDrives:
        return ReadDrive(key, value, line_number);
      case Section::kMachine:
        return ReadMachineKey(key, value, line_number);
      case Section::kEnvironment:
        // No check for duplicates or empty values here: a name given twice yields two entries.
        description_.environment.emplace_back(std::string(key), std::string(value));
        return true;
    }
    return true;
  }

  bool ReadSectionLine(std::string_view line, int line_number) {
    const size_t close = line.find(']');
    // After the ']' only blanks or a comment may follow; the ';' may touch the bracket, as it is
    // then the first character of the text being stripped.
    if (close == std::string_view::npos || !Trim(StripComment(line.substr(close + 1))).empty()) {
      return Fail(line_number, "malformed section line '" + std::string(line) + "'");
    }
    const std::string_view name = Trim(line.substr(1, close - 1));
    if (EqualsIgnoreCase(name, "drives")) {
      section_ = Section::kDrives;
    } else if (EqualsIgnoreCase(name, "machine")) {
      section_ = Section::kMachine;
    } else if (EqualsIgnoreCase(name, "environment")) {
      section_ = Section::kEnvironment;
    } else {
      return Fail(line_number, "unknown section [" + std::string(name) +
                                   "] (known: [drives], [machine], [environment])");
    }
    return true;
  }

  bool ReadDrive(std::string_view key, std::string_view value, int line_number) {
    // ReadLine has already refused an empty key, so front() has a character to return.
    const char letter = ToUpperAscii(key.front());
    if (key.size() != 1 || letter < 'A' || letter > 'Z') {
      return Fail(line_number, "unknown drive letter '" + std::string(key) + "'");
    }
    // The range check above keeps the index within 0 to 25. A type other than kNone marks the
    // letter as taken.
    DriveMapping& drive = description_.drives[letter - 'A'];
    if (drive.type != drive_type::kNone) {
      return Fail(line_number, std::string("drive ") + letter + ": is given twice");
    }
    std::string_view directory = value;
    int type = drive_type::kFixed;
    // The last comma splits, so a directory with a comma in its name needs an explicit type:
    // "/data/a,b,fixed" gives "/data/a,b", while "/data/a,b" alone fails on the type word "b".
    if (const size_t comma = value.rfind(','); comma != std::string_view::npos) {
      directory = Trim(value.substr(0, comma));
      const std::string_view word = Trim(value.substr(comma + 1));
      const std::optional<int> known = DriveTypeFromWord(word);
      if (!known) {
        return Fail(line_number, "bad drive type '" + std::string(word) + "' for drive " + letter +
                                     ": (known: fixed, remote, removable, cdrom)");
      }
      type = *known;
    }
    if (directory.empty()) {
      return Fail(line_number, std::string("drive ") + letter + ": has no host directory");
    }
    std::filesystem::path root = std::filesystem::path(std::string(directory));
    if (root.is_relative()) root = base_directory_ / root;
    root = root.lexically_normal();
    // Normalizing keeps a trailing slash, as in "/data/c/", which leaves an empty file name;
    // parent_path then gives "/data/c". The root "/" has no relative part and stays as it is.
    if (root.has_relative_path() && root.filename().empty()) root = root.parent_path();
    struct stat info {};
    if (::stat(root.c_str(), &info) != 0) {
      return Fail(line_number, "host directory '" + root.string() + "' of drive " + letter +
                                   ": " + (errno == ENOENT ? "does not exist" : std::strerror(errno)));
    }
    if (!S_ISDIR(info.st_mode)) {
      return Fail(line_number, "host directory '" + root.string() + "' of drive " + letter +
                                   ": is not a directory");
    }
    drive.host_root = std::move(root);
    drive.type = type;
    return true;
  }

  bool ReadMachineKey(std::string_view key, std::string_view value, int line_number) {
    for (MachineDirectory& directory : directories_) {
      if (!EqualsIgnoreCase(key, directory.what)) continue;
      // Line numbers start at 1, so a nonzero line means the key was already accepted.
      if (directory.line != 0) {
        return Fail(line_number, "'" + std::string(key) + "' is given twice");
      }
      const std::string normal = NormalizeDosPath(value);
      if (normal.empty()) {
        return Fail(line_number, "'" + std::string(key) + "' must be a full DOS path such as "
                                 "C:\\WINDOWS, not '" + std::string(value) + "'");
      }
      *directory.value = normal;
      directory.line = line_number;
      return true;
    }
    return Fail(line_number, "unknown [machine] key '" + std::string(key) +
                                 "' (known: windows, system, programs, current)");
  }

  // Must run after the last line: [machine] may precede [drives], and defaults that no line
  // mentions are checked as well.
  bool CheckWhole() {
    int first_drive = -1;
    // Counting down leaves the lowest mapped number, 2 when C and E are mapped; -1 means none.
    for (int drive = 25; drive >= 0; --drive) {
      if (description_.drives[drive].type != drive_type::kNone) first_drive = drive;
    }
    if (first_drive < 0) return Fail(0, "no drive is mapped in [drives]");
    for (const MachineDirectory& directory : directories_) {
      const std::string& value = *directory.value;
      if (value.empty()) continue;  // system and current have derived defaults
      const int drive = DosDriveNumber(value);
      if (description_.drives[drive].type != drive_type::kNone) continue;
      const std::string what = std::string(directory.what) + " directory " + value + " is on drive " +
                               value.substr(0, 2) + ", which is not mapped";
      // A default has no line to point at, so the message names the key that would override it.
      if (directory.line == 0) return Fail(0, what + " (give '" + directory.what + "=' in [machine])");
      return Fail(directory.line, what);
    }
    return true;
  }

  const std::filesystem::path& file_;
  std::string& error_;
  std::filesystem::path base_directory_;
  MachineDescription description_;
  Section section_ = Section::kNone;
  // The pointers lead into this object's own description_, so a copied reader would still write to
  // the original's.
  MachineDirectory directories_[4] = {
      {"windows", &description_.windows_directory},
      {"system", &description_.system_directory},
      {"programs", &description_.programs_directory},
      {"current", &description_.current},
  };
};

}  // namespace

std::optional<MachineDescription> ReadMachineDescription(const std::filesystem::path& file,
                                                         std::string& error) {
  return DescriptionReader(file, error).Read();
}

}  // namespace vorn
