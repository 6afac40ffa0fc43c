#pragma once
// The Windows profile functions over real INI files.
//
// Reading: sections and keys are found without regard to case; the first matching section
// and the first matching key in it win; the value is the text after the first '=' with
// surrounding blanks and tabs removed (and one pair of enclosing double quotes, as Windows
// does), cut to width - 1 characters (width counts the terminating NUL, as the callers'
// buffers do). A missing file, section or key gives the default, itself cut to the width.
// Integers are the leading decimal number of the value (an optional sign, then digits;
// none gives 0; beyond the range of int the nearest limit); a missing key gives the default.
// A file that exists but cannot be read (no permission, a directory, a FIFO or device: anything
// but a regular file) reads like a missing one.
//
// Writing creates the file, the section or the key as needed, replaces only the value of the
// first matching key and keeps every other line byte for byte (comments, order, blank lines,
// CR LF); a null value deletes the key, a null key deletes the whole section (with any later
// duplicate of it that reads could not see, so that it reads as missing afterwards); new
// lines take the file's line end, CR LF in a new file. The line syntax is that of
// platform/ini_document.h. Every write is
// a safe write; a failed write returns false and leaves the file as it was. Writing refuses
// (false, nothing written) what could not be read back as written: a line end or Ctrl-Z in
// any argument, a ']' in the section, a '=' in the key, an empty key or one beginning with
// ';' or '['. A file that exists but cannot be read is never overwritten. A write that would
// change nothing (deleting what is not there, the same value again) touches no file.
//
// A file name without drive or directory is taken from the Windows directory; any other name
// is completed against the current drive and directory. Parsed files are cached, and a read of
// an unchanged file costs no parse. A cached file on a local file system is watched by the
// change watch (platform/change_watch.h): any change of it, an edit in place, a touch, a
// replacement by rename or a deletion, is reported before the call that made it returns, so
// it shows at the next read, and a read of an unchanged file costs no system call. Files the
// watch cannot cover (other file systems, no inotify or io_uring, their limits reached) are
// kept open and checked at every read by fstat of that descriptor instead: a change of its
// size, modification or change time or link count means it is read again, so an edit in place
// shows at once, and so does a replacement by rename or a deletion (the old file has no links
// left). Beyond 32 open files in one object, further files are checked by stat of their path
// instead (device and inode too), so that many profiles cannot use up the descriptors. Writes
// always check by path. Our own writes
// update the cache. The host file a DOS name resolves to (case-insensitively) is kept while
// that file exists; a host file of another spelling created beside it is not noticed. Not
// seen by a read (until the next write or change of the file): a directory on the way to the
// file replaced behind our back, and a file moved away and replaced within one tick of the
// file system's clock after its last change. Every descriptor is closed when its entry goes
// (file missing or unreadable) and when the Profiles object is destroyed.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/change_watch.h"
#include "platform/safe_write.h"

namespace vorn {

class Machine;
class IniDocument;

// One profile file as a read of it finds it, for many reads in a row without looking at the
// file again between them. Its reads are the reads of the Profiles functions (those functions
// read a fresh snapshot): the same rules of first match, trimming, quotes, width and defaults.
// A missing or unreadable file is an empty snapshot, whose every read gives its default.
// A snapshot refers to the cache of the Profiles object that gave it: it is valid until the
// next call on that object, or its destruction; a change of the file made meanwhile is not
// seen.
class ProfileSnapshot {
 public:
  ProfileSnapshot() = default;

  bool exists() const { return document_ != nullptr; }
  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view default_value, int width) const;
  // The same text without a copy; it lives as long as the snapshot is valid (or as
  // default_value, when that is what it is).
  std::string_view GetStringView(std::string_view section, std::string_view key,
                                 std::string_view default_value, int width) const;
  int GetInt(std::string_view section, std::string_view key, int default_value) const;
  std::vector<std::string> GetKeys(std::string_view section) const;
  // The file's bytes exactly as read; empty when it does not exist.
  std::string_view text() const;
  // The value of the first matching key, uncut; nullopt when the file, section or key is
  // missing.
  std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;

 private:
  friend class Profiles;
  explicit ProfileSnapshot(const IniDocument* document) : document_(document) {}

  const IniDocument* document_ = nullptr;
};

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

  // The keys of a section in file order, each once (GetPrivateProfileString with a null key);
  // empty when the section or file is missing.
  std::vector<std::string> GetPrivateProfileKeys(std::string_view section, std::string_view file);

  // The file as the reads above would find it now (checked and cached as they are).
  ProfileSnapshot Snapshot(std::string_view file);

  // Host path a profile file name maps to (bare names in the Windows directory).
  std::optional<std::string> ProfilePath(std::string_view file) const;

  // Replaces the write steps (tests simulate failures with this).
  void SetWriteSteps(SafeWriteSteps steps) { write_steps_ = std::move(steps); }
  // Whether files read from now on may be checked by the change watch (tests check the
  // fallback with false), and whether the file a name stands for is checked so now.
  void UseChangeWatch(bool use) { use_watch_ = use; }
  bool IsWatched(std::string_view file) const;

 private:
  struct CachedFile;
  // Exact bytes of a name, looked up without building a string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  using Cache = std::map<std::string, std::unique_ptr<CachedFile>>;

  // Full DOS path a profile file name stands for; empty when it names no drive.
  std::string DosPath(std::string_view file) const;
  // The parsed file at a host path, from the cache when the file is unchanged (checked by
  // path when by_path, else as the entry allows). nullptr for a missing file (error 0) or one
  // that cannot be read (error the host errno).
  const IniDocument* Document(const std::string& host_path, bool by_path, int& error);
  // The parsed file a profile file name stands for, as Document(); host is set to the file's
  // host path, or left empty when the name cannot be mapped. The host file behind a DOS name
  // is resolved once and kept while that file exists.
  const IniDocument* DocumentOf(std::string_view file, bool by_path, std::string& host,
                                int& error);
  // DocumentOf for reads: names that map to the same file whatever the current directory go
  // straight to their cache entry.
  const IniDocument* ReadDocument(std::string_view file);
  // Drops a cache entry, closing its file, and every name that led to it.
  void Forget(Cache::iterator entry);
  // Marks the cached files the change watch reports changed; on a read of an unchanged file
  // this costs no system call.
  void TakeReportedChanges() {
    if (watch_ && watch_->MayHaveNews()) CollectReportedChanges();
  }
  void CollectReportedChanges();
  // Closes the change watch when it watches no cached file (it would only hold a descriptor).
  void DropIdleWatch();
  // Has the change watch watch an entry's open file, when it covers the file's file system.
  void Watch(CachedFile& entry);
  // Whether another cached file may be kept open.
  bool MayKeepOpen() const;
  // Caches text as the contents of the file entry has open (closing it when too many are),
  // for a host path not in the cache.
  const IniDocument* Keep(std::unique_ptr<CachedFile> entry, std::string text);

  Machine& machine_;
  SafeWriteSteps write_steps_;
  bool use_watch_ = true;
  // Reports changes of the cached files it watches; opened with the first such file, closed
  // with the last. Every file it does not watch is checked at each read as described above.
  std::unique_ptr<ChangeWatch> watch_;
  Cache cache_;                                            // by host path
  std::unordered_map<std::string, std::string> resolved_;  // DOS path -> existing host file
  // File argument as given -> its entry, for names whose DOS path is fixed.
  std::unordered_map<std::string, CachedFile*, NameHash, std::equal_to<>> by_name_;
  // The last name found in by_name_ and its entry, so that a run of reads of one file costs
  // no hashing of its name; Forget drops it with its entry.
  std::string last_name_;
  CachedFile* last_named_ = nullptr;
};

}  // namespace vorn
