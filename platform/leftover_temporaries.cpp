#include "platform/leftover_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>

#include "platform/temporary_names.h"

namespace vorn {

namespace {

constexpr mode_t kRecordDirectoryMode = 0700;

std::optional<std::filesystem::path> RecordDirectory() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/')
    return std::filesystem::path(state) / "vorn" / "temporaries";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return std::filesystem::path(home) / ".local" / "state" / "vorn" / "temporaries";
  }
  return std::nullopt;
}

// The directory exists as this user's own directory (made if missing, private).
bool OwnDirectory(const std::filesystem::path& directory) {
  std::error_code ignored;
  std::filesystem::create_directories(directory, ignored);
  ::chmod(directory.c_str(), kRecordDirectoryMode);
  struct stat status {};
  return ::lstat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == ::geteuid();
}

// Who made a record: the host and the boot, so that a pid of another host or of an earlier
// boot is never taken for a process that runs here now.
std::string ThisBoot() {
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  std::string boot;
  std::ifstream("/proc/sys/kernel/random/boot_id") >> boot;
  return std::string(host) + " " + boot;
}

bool Runs(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Which file a name held when it was recorded: device and inode, and the birth time where the
// file system keeps one, so that a later file given the same inode is not taken for it.
struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long born = 0;  // nanoseconds; 0 where unknown
  std::string Text() const {
    return std::to_string(device) + " " + std::to_string(inode) + " " + std::to_string(born);
  }
  bool Same(const FileIdentity& other) const {
    const bool births_known = born != 0 && other.born != 0;
    return device == other.device && inode == other.inode && (!births_known || born == other.born);
  }
};

// The identity of the file at path, or with path empty of the file open as fd.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path, int fd = AT_FDCWD) {
  struct statx status {};
  const int flags = path.empty() ? AT_EMPTY_PATH : AT_SYMLINK_NOFOLLOW;
  if (::statx(fd, path.c_str(), flags, STATX_INO | STATX_BTIME, &status) != 0) {
    return std::nullopt;
  }
  FileIdentity identity;
  identity.device =
      (static_cast<unsigned long long>(status.stx_dev_major) << 32) | status.stx_dev_minor;
  identity.inode = status.stx_ino;
  if ((status.stx_mask & STATX_BTIME) != 0) {
    identity.born = status.stx_btime.tv_sec * 1000000000LL + status.stx_btime.tv_nsec;
  }
  return identity;
}

// This process's record, opened at the first file it notes (again in a forked child).
class Record {
 public:
  ~Record() { Close(); }

  void Note(const std::filesystem::path& path, int file) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (owner_ != ::getpid()) Open();
    if (fd_ < 0 || path.string().find('\n') != std::string::npos) return;
    const std::optional<FileIdentity> identity = file >= 0 ? IdentityOf({}, file) : IdentityOf(path);
    if (!identity) return;
    const std::string line = identity->Text() + " " + path.string() + "\n";
    static_cast<void>(::write(fd_, line.data(), line.size()));
  }

 private:
  void Open() {
    if (owner_ == ::getpid()) return;
    fd_ = -1;  // a forked child leaves its parent's record to the parent
    owner_ = ::getpid();
    const std::optional<std::filesystem::path> directory = RecordDirectory();
    if (!directory || !OwnDirectory(*directory)) return;
    path_ = *directory / std::to_string(owner_);
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NOFOLLOW,
                 0600);
    if (fd_ < 0) return;
    const std::string first = ThisBoot() + "\n";
    static_cast<void>(::write(fd_, first.data(), first.size()));
  }
  void Close() {
    if (fd_ < 0 || owner_ != ::getpid()) return;
    ::close(fd_);
    ::unlink(path_.c_str());
    fd_ = -1;
  }

  std::mutex mutex_;
  pid_t owner_ = 0;
  int fd_ = -1;
  std::filesystem::path path_;
};

Record& ProcessRecord() {
  static Record record;
  return record;
}

// A regular file of this user, and when made is given still the file that was recorded.
bool OwnRegularFile(const std::filesystem::path& path, const FileIdentity* made) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_uid != ::geteuid()) {
    return false;
  }
  if (made == nullptr) return true;
  const std::optional<FileIdentity> now = IdentityOf(path);
  return now && now->Same(*made);
}

// "~PFXhhhh.TMP", as GetTempFileName names its files.
bool IsDosTemporaryName(const std::string& name) {
  return name.size() >= 9 && name.size() <= 12 && name[0] == '~' && name.ends_with(".TMP");
}

// Removes what the record of a dead process names; the record goes too.
int RemoveRecordedFiles(const std::filesystem::path& record_path, const std::string& boot) {
  std::ifstream in(record_path);
  std::string made_in;
  if (!std::getline(in, made_in)) return 0;
  const std::string host = made_in.substr(0, made_in.find(' '));
  if (host != boot.substr(0, boot.find(' '))) return 0;  // another host's, sharing the home
  const long pid = std::strtol(record_path.filename().c_str(), nullptr, 10);
  if (made_in == boot && (pid == ::getpid() || Runs(static_cast<pid_t>(pid)))) return 0;
  int removed = 0;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    FileIdentity made;
    if (!(fields >> made.device >> made.inode >> made.born)) continue;
    std::string path;
    std::getline(fields >> std::ws, path);
    const std::filesystem::path file(path);
    if (IsDosTemporaryName(file.filename().string()) && OwnRegularFile(file, &made) &&
        ::unlink(file.c_str()) == 0) {
      ++removed;
    }
  }
  ::unlink(record_path.c_str());
  return removed;
}

int RemoveRecordedLeftovers() {
  const std::optional<std::filesystem::path> directory = RecordDirectory();
  struct stat status {};
  if (!directory || ::lstat(directory->c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != ::geteuid()) {
    return 0;
  }
  const std::string boot = ThisBoot();
  int removed = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(*directory, error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (!OwnRegularFile(entry.path(), nullptr)) continue;
    removed += RemoveRecordedFiles(entry.path(), boot);
  }
  return removed;
}

int RemoveSafeWriteLeftovers(const std::filesystem::path& directory) {
  int removed = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::optional<pid_t> pid = SafeWriteTemporaryOwner(entry.path().filename().string());
    if (!pid || *pid == ::getpid() || Runs(*pid)) continue;
    if (OwnRegularFile(entry.path(), nullptr) && ::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace

void RecordTemporaryFile(const std::filesystem::path& host_path, int fd) {
  ProcessRecord().Note(host_path, fd);
}

int RemoveLeftoverTemporaries(const std::vector<std::filesystem::path>& directories) {
  int removed = RemoveRecordedLeftovers();
  for (const std::filesystem::path& directory : directories) {
    removed += RemoveSafeWriteLeftovers(directory);
  }
  return removed;
}

}  // namespace vorn
