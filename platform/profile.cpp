#include "platform/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>

#include "platform/dos_path.h"
#include "platform/file_bytes.h"
#include "platform/ini_document.h"
#include "platform/machine.h"

namespace vorn {
namespace {

constexpr std::string_view kWinIni = "WIN.INI";
// Cached files kept open for the check by descriptor (those the change watch does not
// cover); more are checked by path.
constexpr std::size_t kMaxOpenFiles = 32;

// What tells a changed file from an unchanged one without reading it.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  nlink_t links = 0;
  off_t size = 0;
  long long modified_ns = 0;
  long long changed_ns = 0;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const struct stat& status) {
  auto ns = [](const timespec& t) { return t.tv_sec * 1000000000LL + t.tv_nsec; };
  return {status.st_dev,  status.st_ino,         status.st_nlink,
          status.st_size, ns(status.st_mtim), ns(status.st_ctim)};
}

int LastError() { return errno != 0 ? errno : EIO; }

bool IsBareFileName(std::string_view file) {
  return file.find_first_of(":\\/") == std::string_view::npos;
}

// Arguments that would come back differently, or not at all, when the file is read again.
bool IsWritable(std::string_view section, std::optional<std::string_view> key,
                std::optional<std::string_view> value) {
  auto has_line_break = [](std::string_view text) {
    return text.find_first_of("\r\n\x1A") != std::string_view::npos;
  };
  if (has_line_break(section) || section.find(']') != std::string_view::npos) return false;
  if (value && has_line_break(*value)) return false;
  if (!key) return true;
  std::size_t first = key->find_first_not_of(" \t");
  return first != std::string_view::npos && (*key)[first] != ';' && (*key)[first] != '[' &&
         key->find('=') == std::string_view::npos && !has_line_break(*key);
}

// The C atol rule with saturation: blanks, a sign, digits; anything else ends the number.
int LeadingNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos) return 0;
  bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  long long number = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    number = number * 10 + (text[i] - '0');
    if (number > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) number = -number;
  if (number > INT_MAX) return INT_MAX;
  if (number < INT_MIN) return INT_MIN;
  return static_cast<int>(number);
}

// Names whose DOS path cannot depend on the current drive or directory: a bare name (the
// Windows directory) or a full path with drive and root.
bool IsFixedName(std::string_view file) {
  if (file.empty()) return false;
  if (IsBareFileName(file)) return true;
  return file.size() >= 3 && file[1] == ':' && (file[2] == '\\' || file[2] == '/');
}

}  // namespace

struct Profiles::CachedFile {
  CachedFile() = default;
  CachedFile(const CachedFile&) = delete;
  CachedFile& operator=(const CachedFile&) = delete;
  ~CachedFile() {
    if (fd >= 0) ::close(fd);
  }

  // Whether this is still the file on disk, provided the change watch's reports have been
  // taken. A watched file is current until a report; otherwise (and always by path), by
  // descriptor a file replaced or deleted shows as one without links, by path as another
  // device and inode or none.
  bool IsCurrent(bool by_path) const {
    if (changed) return false;
    if (watch_id && !by_path) return true;
    struct stat status {};
    int result = fd >= 0 && !by_path ? ::fstat(fd, &status) : ::stat(host_path.c_str(), &status);
    return result == 0 && status.st_nlink > 0 && IdentityOf(status) == identity;
  }

  // Opens the file at path for this entry; size is set to its size. Errors are the host's;
  // a directory is EISDIR, any other file that is not a regular one EINVAL. O_NONBLOCK keeps
  // a FIFO from hanging the open; on a regular file it changes nothing.
  int Open(const std::string& path, std::size_t& size) {
    host_path = path;
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return LastError();
    struct stat status {};
    int error = 0;
    if (::fstat(fd, &status) != 0) {
      error = LastError();
    } else if (!S_ISREG(status.st_mode)) {
      error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    }
    identity = IdentityOf(status);
    size = static_cast<std::size_t>(status.st_size);
    return error;
  }

  std::string host_path;
  int fd = -1;  // -1: checked by path or by the change watch
  FileIdentity identity;
  std::optional<int> watch_id;  // the change watch's id of this file, when it watches it
  bool changed = false;         // reported changed by the change watch
  std::unique_ptr<IniDocument> document;
};

Profiles::Profiles(Machine& machine) : machine_(machine), write_steps_(SafeWriteSteps::Real()) {}

Profiles::~Profiles() = default;

std::string Profiles::DosPath(std::string_view file) const {
  if (file.empty()) return {};
  if (IsBareFileName(file)) return JoinDosPath(machine_.GetWindowsDirectory(), file);
  return machine_.FullDosPath(file);
}

std::optional<std::string> Profiles::ProfilePath(std::string_view file) const {
  std::string dos = DosPath(file);
  if (dos.empty()) return std::nullopt;
  auto resolved = resolved_.find(dos);
  if (resolved != resolved_.end()) return resolved->second;
  std::optional<std::filesystem::path> host = machine_.ToHost(dos);
  if (!host) return std::nullopt;
  return host->string();
}

void Profiles::Forget(Cache::iterator entry) {
  if (last_named_ == entry->second.get()) last_named_ = nullptr;
  std::erase_if(by_name_, [&](const auto& named) { return named.second == entry->second.get(); });
  cache_.erase(entry);
}

void Profiles::DropIdleWatch() {
  if (watch_ && std::none_of(cache_.begin(), cache_.end(), [](const auto& cached) {
        return cached.second->watch_id.has_value();
      })) {
    watch_.reset();
  }
}

void Profiles::CollectReportedChanges() {
  const bool complete = watch_->Collect([&](int id) {
    for (auto& cached : cache_) {
      if (cached.second->watch_id == id) cached.second->changed = true;
    }
  });
  if (complete) return;
  for (auto& cached : cache_) {
    if (cached.second->watch_id) {
      cached.second->changed = true;
      cached.second->watch_id.reset();
    }
  }
  watch_.reset();
}

void Profiles::Watch(CachedFile& entry) {
  if (!use_watch_ || !ChangeWatch::SeesEveryChange(entry.fd)) return;
  if (!watch_) watch_ = ChangeWatch::Open();
  if (watch_) entry.watch_id = watch_->Watch(entry.fd);
}

bool Profiles::IsWatched(std::string_view file) const {
  std::optional<std::string> host = ProfilePath(file);
  if (!host) return false;
  auto cached = cache_.find(*host);
  return cached != cache_.end() && cached->second->watch_id.has_value();
}

bool Profiles::MayKeepOpen() const {
  auto open = std::count_if(cache_.begin(), cache_.end(),
                            [](const auto& cached) { return cached.second->fd >= 0; });
  return static_cast<std::size_t>(open) < kMaxOpenFiles;
}

const IniDocument* Profiles::Keep(std::unique_ptr<CachedFile> entry, std::string text) {
  if (entry->watch_id || !MayKeepOpen()) {
    ::close(entry->fd);
    entry->fd = -1;
  }
  entry->document = std::make_unique<IniDocument>(std::move(text));
  const IniDocument* document = entry->document.get();
  std::string host = entry->host_path;
  cache_.emplace(std::move(host), std::move(entry));
  return document;
}

const IniDocument* Profiles::Document(const std::string& host_path, bool by_path, int& error) {
  error = 0;
  TakeReportedChanges();
  auto cached = cache_.find(host_path);
  if (cached != cache_.end()) {
    if (cached->second->IsCurrent(by_path)) return cached->second->document.get();
    Forget(cached);
  }
  // The identity is taken before reading, so that a change during the read shows up as a
  // changed file at the next access.
  auto entry = std::make_unique<CachedFile>();
  std::size_t size = 0;
  std::string text;
  error = entry->Open(host_path, size);
  if (error == 0) {
    Watch(*entry);  // before the read: a change while reading is reported
    error = ReadToEnd(entry->fd, size, text);
  }
  if (error == 0) return Keep(std::move(entry), std::move(text));
  DropIdleWatch();
  if (error == ENOENT || error == ENOTDIR) error = 0;  // missing, not unreadable
  return nullptr;
}

const IniDocument* Profiles::DocumentOf(std::string_view file, bool by_path, std::string& host,
                                        int& error) {
  host.clear();
  error = 0;
  std::string dos = DosPath(file);
  if (dos.empty()) return nullptr;
  auto resolved = resolved_.find(dos);
  if (resolved != resolved_.end()) {
    const IniDocument* document = Document(resolved->second, by_path, error);
    if (document != nullptr || error != 0) {
      host = resolved->second;
      return document;
    }
    // The file the name stood for is gone: its directory changed, and the name may stand
    // for another file now.
    machine_.InvalidateListing(std::filesystem::path(resolved->second).parent_path());
    resolved_.erase(resolved);
  }
  std::optional<std::filesystem::path> host_path = machine_.ToHost(dos);
  if (!host_path) return nullptr;
  host = host_path->string();
  const IniDocument* document = Document(host, by_path, error);
  if (document != nullptr) resolved_.emplace(std::move(dos), host);
  return document;
}

const IniDocument* Profiles::ReadDocument(std::string_view file) {
  TakeReportedChanges();
  if (last_named_ == nullptr || file != last_name_) {
    auto named = by_name_.find(file);
    last_named_ = named != by_name_.end() ? named->second : nullptr;
    if (last_named_ != nullptr) last_name_ = file;
  }
  if (last_named_ != nullptr && last_named_->IsCurrent(false)) return last_named_->document.get();
  std::string host;
  int error = 0;
  const IniDocument* document = DocumentOf(file, false, host, error);
  if (document != nullptr && IsFixedName(file)) {
    last_named_ = cache_.at(host).get();
    last_name_ = file;
    by_name_.insert_or_assign(last_name_, last_named_);
  }
  return document;
}

std::optional<std::string_view> ProfileSnapshot::Value(std::string_view section,
                                                       std::string_view key) const {
  if (document_ == nullptr) return std::nullopt;
  return document_->Value(section, key);
}

std::string_view ProfileSnapshot::GetStringView(std::string_view section, std::string_view key,
                                                std::string_view default_value, int width) const {
  if (width <= 0) return {};
  return Value(section, key).value_or(default_value).substr(0, static_cast<std::size_t>(width) - 1);
}

std::string ProfileSnapshot::GetString(std::string_view section, std::string_view key,
                                       std::string_view default_value, int width) const {
  return std::string(GetStringView(section, key, default_value, width));
}

int ProfileSnapshot::GetInt(std::string_view section, std::string_view key,
                            int default_value) const {
  std::optional<std::string_view> value = Value(section, key);
  return value ? LeadingNumber(*value) : default_value;
}

std::vector<std::string> ProfileSnapshot::GetKeys(std::string_view section) const {
  return document_ != nullptr ? document_->Keys(section) : std::vector<std::string>{};
}

std::string_view ProfileSnapshot::text() const {
  return document_ != nullptr ? std::string_view(document_->text()) : std::string_view();
}

ProfileSnapshot Profiles::Snapshot(std::string_view file) {
  return ProfileSnapshot(ReadDocument(file));
}

std::string Profiles::GetProfileString(std::string_view section, std::string_view key,
                                       std::string_view default_value, int width) {
  return GetPrivateProfileString(section, key, default_value, width, kWinIni);
}

int Profiles::GetProfileInt(std::string_view section, std::string_view key, int default_value) {
  return GetPrivateProfileInt(section, key, default_value, kWinIni);
}

bool Profiles::WriteProfileString(std::string_view section, std::optional<std::string_view> key,
                                  std::optional<std::string_view> value) {
  return WritePrivateProfileString(section, key, value, kWinIni);
}

std::string Profiles::GetPrivateProfileString(std::string_view section, std::string_view key,
                                              std::string_view default_value, int width,
                                              std::string_view file) {
  if (width <= 0) return {};  // no room for a character: the file is not even looked at
  return Snapshot(file).GetString(section, key, default_value, width);
}

int Profiles::GetPrivateProfileInt(std::string_view section, std::string_view key,
                                   int default_value, std::string_view file) {
  return Snapshot(file).GetInt(section, key, default_value);
}

std::vector<std::string> Profiles::GetPrivateProfileKeys(std::string_view section,
                                                         std::string_view file) {
  return Snapshot(file).GetKeys(section);
}

bool Profiles::WritePrivateProfileString(std::string_view section,
                                         std::optional<std::string_view> key,
                                         std::optional<std::string_view> value,
                                         std::string_view file) {
  if (!IsWritable(section, key, value)) return false;
  std::string host;
  int error = 0;
  const IniDocument* old_document = DocumentOf(file, true, host, error);
  if (host.empty() || error != 0) return false;  // no such drive; never replace an unread file
  const IniDocument empty{std::string()};
  const IniDocument& document = old_document != nullptr ? *old_document : empty;

  std::string text = !key     ? document.WithoutSection(section)
                     : !value ? document.WithoutKey(section, *key)
                              : document.WithValue(section, *key, *value);
  if (text == document.text() && (old_document != nullptr || text.empty())) return true;

  if (SafeWriteFile(host, text, write_steps_) != 0) return false;
  if (old_document == nullptr) machine_.InvalidateListing(std::filesystem::path(host).parent_path());
  if (auto stale = cache_.find(host); stale != cache_.end()) Forget(stale);
  auto entry = std::make_unique<CachedFile>();
  std::size_t size = 0;
  if (entry->Open(host, size) == 0) {
    Watch(*entry);
    Keep(std::move(entry), std::move(text));
  } else {
    DropIdleWatch();
  }
  return true;
}

}  // namespace vorn
