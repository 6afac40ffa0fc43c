#pragma once
// The Windows profile functions over real INI files.
//
// Reading: sections and keys are found without regard to case; the first matching section
// and the first matching key in it win; the value is the text after the first '=' with
// surrounding blanks and tabs removed (and one pair of enclosing double quotes, as Windows
// does), cut to width - 1 characters (width counts the terminating NUL, as the callers'
// buffers do). A missing file, section or key gives the default, itself cut to the width.
// Integers are the leading decimal number of the value (an optional sign, then digits;
// none gives 0); a missing key gives the default.
//
// Writing creates the file, the section or the key as needed, replaces only the value of the
// first matching key and keeps every other line byte for byte (comments, order, blank lines,
// CR LF); a null value deletes the key, a null key deletes the whole section. Every write is
// a safe write; a failed write returns false and leaves the file as it was.
//
// A file name without drive or directory is taken from the Windows directory. Parsed files
// are cached: a read of an unchanged file costs no parse; the cache entry is dropped when the
// file's size, modification time or inode change, and updated by our own writes.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/safe_write.h"

namespace vorn {

class Machine;
class IniDocument;

class Profiles {
 public:
  explicit Profiles(Machine& machine);
  ~Profiles();
  Profiles(const Profiles&) = delete;
  Profiles& operator=(const Profiles&) = delete;

  // WIN.INI in the Windows directory.
  std::string GetProfileString(std::string_view section, std::string_view key,
                               std::string_view default_value, int width);
  int GetProfileInt(std::string_view section, std::string_view key, int default_value);
  bool WriteProfileString(std::string_view section, std::optional<std::string_view> key,
                          std::optional<std::string_view> value);

  std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                      std::string_view default_value, int width,
                                      std::string_view file);
  int GetPrivateProfileInt(std::string_view section, std::string_view key, int default_value,
                           std::string_view file);
  bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                 std::optional<std::string_view> value, std::string_view file);

  // The keys of a section in file order (GetPrivateProfileString with a null key); empty when
  // the section or file is missing.
  std::vector<std::string> GetPrivateProfileKeys(std::string_view section, std::string_view file);

  // Host path a profile file name maps to (bare names in the Windows directory).
  std::optional<std::string> ProfilePath(std::string_view file) const;

  // Replaces the write steps (tests simulate failures with this).
  void SetWriteSteps(SafeWriteSteps steps) { write_steps_ = std::move(steps); }

 private:
  struct CachedFile;
  const IniDocument* Document(std::string_view file);

  Machine& machine_;
  SafeWriteSteps write_steps_;
  std::map<std::string, std::unique_ptr<CachedFile>> cache_;  // by host path
};

}  // namespace vorn
