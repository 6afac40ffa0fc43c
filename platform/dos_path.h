#pragma once
// Pure text operations on DOS paths ("C:\WINDOWS\WIN.INI"). No file system access.
#include <string>
#include <string_view>

#include "platform/ascii_words.h"

namespace vorn {

// _splitpath: drive "C:", directory "\WINDOWS\" (with its trailing backslash), name "WIN",
// extension ".INI" (with its dot; the last dot of the last component). Missing parts are empty.
struct DosPathParts {
  std::string drive;
  std::string directory;
  std::string name;
  std::string extension;
};
DosPathParts SplitDosPath(std::string_view path);

// File name and extension of a path ("RULES.KOR" of "C:\KOR\RULES.KOR").
std::string DosFileName(std::string_view path);

// Drive number 0 (A) to 25 (Z) of a path that starts with "X:", else -1.
int DosDriveNumber(std::string_view path);

// ASCII-only case folding: DOS names never fold characters above 127.
// Inline: name comparison is the innermost loop of every lookup.
inline char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && EqualWordsIgnoreCase(a.data(), b.data(), a.size());
}
// True when text begins with prefix, compared without regard to case.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

// Joins a directory and a name with exactly one backslash between them ("C:\" and "X" give
// "C:\X"). An empty directory gives the name alone.
std::string JoinDosPath(std::string_view directory, std::string_view name);

// Normal form of a full DOS path "X:\...": drive letter upper-cased, '/' turned into '\',
// doubled backslashes, "." and a trailing backslash removed, ".." applied; case of the names is
// kept. The root is "X:\". Returns an empty string for a path without drive and root
// backslash, or one whose ".." climbs above the root.
std::string NormalizeDosPath(std::string_view path);

}  // namespace vorn
