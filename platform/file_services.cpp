/*
 * Carries out file requests on DOS paths as host system calls and turns a failed call's errno into
 * a DOS error code. A path first goes through machine_, which yields the host path or the error to
 * return. An operation that adds, removes or renames an entry then has machine_ drop its listing
 * of the directories involved, so later lookups do not work from old names; CreateTempFileUnlisted
 * leaves that step to its caller. Whole-file copies and replacements share write_steps_, and
 * temporary names come from the counter next_unique_, which runs on from call to call.
 */
#include "platform/file_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <new>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/directory_search.h"
#include "platform/dos_error.h"
#include "platform/dos_path.h"
#include "platform/leftover_temporaries.h"
#include "platform/machine.h"

namespace vorn {

namespace {

// ReadBlock asks for this many bytes whatever buffer it is given, so a buffer passed to it must
// hold at least this much.
constexpr std::size_t kCopyBlock = 2048;

// Follows symbolic links, so a link to a directory counts as one. A failed stat gives false,
// whether the path is missing or merely unreadable.
bool IsHostDirectory(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The DOS error of a failed operation on host_path: a missing file is "path not found" when
// its directory is missing too.
int HostError(int host_errno, const std::filesystem::path& host_path) {
  // host_errno arrives by value, so the stat made here may change errno without disturbing the
  // code being translated.
  return DosErrorFromErrno(host_errno, IsHostDirectory(host_path.parent_path()));
}

// Why a DOS path has no full form: its drive is not mapped, or it climbs above the root.
int UnmappedPathError(const Machine& machine, std::string_view dos_path) {
  // A path without a drive letter gives -1 and is judged by the current drive.
  const int drive = DosDriveNumber(dos_path);
  return machine.IsDriveMapped(drive < 0 ? machine.current_drive() : drive)
             ? dos_error::kPathNotFound
             : dos_error::kInvalidDrive;
}

// Sole owner of a host descriptor, closing it on every way out of a scope. A negative value, as a
// failed open returns, means there is nothing to close, so the result of open can be wrapped
// before it is checked.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, so that a late write error (NFS, full disk) is not lost; errno on failure.
  int Close() {
    // Ownership is given up before the close, so the destructor cannot close the number again
    // after the host has handed it to another file.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Reads one block, retrying interruptions; -1 with errno set on failure.
ssize_t ReadBlock(int fd, char* buffer) {
  // Zero means end of file. A count below kCopyBlock is no error and no sign of the end, so
  // callers read on until they get zero.
  while (true) {
    const ssize_t got = ::read(fd, buffer, kCopyBlock);
    if (got >= 0 || errno != EINTR) return got;
  }
}

// Writes all of data; 0 or the errno of the failure.
int WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    // A write may take only part of the data: if 1500 of 2048 bytes go out, data moves on by 1500
    // and the next round writes the remaining 548.
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return ENOSPC;  // no progress: as good as a full disk
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

// The prefix becomes part of a file name; a separator in it would put the file elsewhere.
bool IsTempFilePrefix(std::string_view prefix) {
  // The explicit length 4 keeps the NUL byte in the set; built from the literal alone, the view
  // would stop before it.
  return prefix.find_first_of(std::string_view("\\/:\0", 4)) == std::string_view::npos;
}

// Folds the time and process id into 16 bits. The multiplier is odd, so processes seeded in the
// same second get different starts as long as the low 16 bits of their ids differ.
std::uint16_t TempNameSeed() {
  const auto time = static_cast<std::uint32_t>(std::time(nullptr));
  const auto pid = static_cast<std::uint32_t>(::getpid());
  return static_cast<std::uint16_t>(time ^ (time >> 16) ^ (pid * 40503u));
}

}  // namespace

FileServices::FileServices(Machine& machine) : machine_(machine), next_unique_(TempNameSeed()) {}

// A name with a drive or separator is looked up in that one place and keeps its specific error. A
// bare name is tried in each directory in turn, the first hit wins, and a search without a hit
// gives kFileNotFound whatever the single lookups answered.
OpenFileResult FileServices::OpenFileExist(std::string_view name) {
  const auto look_up = [this](std::string_view dos_path) -> OpenFileResult {
    const std::string full = machine_.FullDosPath(dos_path);
    if (full.empty()) return {UnmappedPathError(machine_, dos_path), {}};
    int error = dos_error::kNone;
    const std::optional<std::filesystem::path> host = machine_.ToHost(full, &error);
    if (!host) return {error, {}};
    struct stat info {};
    if (::stat(host->c_str(), &info) != 0) return {HostError(errno, *host), {}};
    // A directory is no openable file: an explicit path reports access denied, while the search
    // for a bare name just passes on to the next directory.
    if (S_ISDIR(info.st_mode)) return {dos_error::kAccessDenied, {}};
    return {dos_error::kNone, ToUpperAscii(full)};
  };
  if (name.find_first_of(":\\/") != std::string_view::npos) return look_up(name);

  std::vector<std::string> directories = {
      machine_.CurrentDirectory(machine_.current_drive()), machine_.GetWindowsDirectory(),
      machine_.GetSystemDirectory(), machine_.ProgramsDirectory()};
  const std::string path_list = machine_.GetEnvironment("PATH").value_or("");
  // Empty items are skipped. For "C:\DOS;;D:\X" start runs 0, 7, 8 and then 13, past the size of
  // 12, which ends the loop with two directories added.
  for (std::size_t start = 0; start <= path_list.size();) {
    std::size_t end = path_list.find(';', start);
    if (end == std::string::npos) end = path_list.size();
    if (end > start) directories.push_back(path_list.substr(start, end - start));
    start = end + 1;
  }
  for (const std::string& directory : directories) {
    OpenFileResult result = look_up(JoinDosPath(directory, name));
    if (result.error == dos_error::kNone) return result;
  }
  return {dos_error::kFileNotFound, {}};
}

// Only completes and upper-cases the name; the file need not exist, and the host is not asked
// about it.
OpenFileResult FileServices::OpenFileParse(std::string_view name) {
  const std::string full = machine_.FullDosPath(name);
  if (full.empty()) return {UnmappedPathError(machine_, name), {}};
  return {dos_error::kNone, ToUpperAscii(full)};
}

OpenFileResult FileServices::GetTempFileName(std::string_view directory, std::string_view prefix) {
  if (!IsTempFilePrefix(prefix)) return {dos_error::kInvalidParameter, {}};
  const std::string full = machine_.FullDosPath(directory);
  if (full.empty()) return {UnmappedPathError(machine_, directory), {}};
  int error = dos_error::kNone;
  const std::optional<std::filesystem::path> host = machine_.ToHost(full, &error);
  if (!host) return {error, {}};
  if (!IsHostDirectory(*host)) return {dos_error::kPathNotFound, {}};
  const std::vector<HostDirectoryEntry>& listing = machine_.HostListing(*host);
  // On a case-sensitive host "~kor1a2b.tmp" would still take the DOS name.
  return CreateTempFile(*host, full, prefix, [&listing](const std::string& name) {
    // The binary search relies on the listing being sorted by upper_name and on name being
    // upper-case already. It finds the first entry not less than name, hence the test for equality
    // after it.
    const auto present = std::lower_bound(
        listing.begin(), listing.end(), name,
        [](const HostDirectoryEntry& entry, const std::string& key) { return entry.upper_name < key; });
    return present != listing.end() && present->upper_name == name;
  });
}

OpenFileResult FileServices::CreateTempFile(const std::filesystem::path& host_directory,
                                            std::string_view dos_directory, std::string_view prefix,
                                            const std::function<bool(const std::string&)>& present,
                                            int* descriptor) {
  OpenFileResult made =
      CreateTempFileUnlisted(host_directory, dos_directory, prefix, present, descriptor);
  // Only a created file changes the directory, so a failure leaves the listing alone. Dropping it
  // here, after the last call of present, also matters to GetTempFileName, whose callback still
  // refers to that listing while names are tried.
  if (made.error == dos_error::kNone) machine_.InvalidateListing(host_directory);
  return made;
}

OpenFileResult FileServices::CreateTempFileUnlisted(
    const std::filesystem::path& host_directory, std::string_view dos_directory,
    std::string_view prefix, const std::function<bool(const std::string&)>& present,
    int* descriptor) {
  // Set first, so every failure leaves -1. On success a caller that passed descriptor owns the
  // open file and must close it; without one the file is closed here and only its name remains.
  if (descriptor != nullptr) *descriptor = -1;
  if (!IsTempFilePrefix(prefix)) return {dos_error::kInvalidParameter, {}};
  // At most three characters of the prefix are used, so the name fits DOS's eight: "korean" with
  // the number 1A2B gives "~KOR1A2B.TMP".
  const std::string stem = "~" + ToUpperAscii(prefix.substr(0, 3));
  // Allows 65536 attempts, one for each four-digit hexadecimal number, so a full directory ends in
  // kCannotMake rather than an endless loop.
  for (int attempt = 0; attempt <= 0xFFFF; ++attempt) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(next_unique_++));
    const std::string name = stem + digits + ".TMP";
    if (present(name)) continue;
    const std::filesystem::path file = host_directory / name;
    // O_EXCL makes the existence check and the creation one step, so two processes cannot both get
    // the same file. EEXIST means that another took the name after present was asked, and the next
    // number is tried.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return {HostError(errno, file), {}};
    }
    RecordTemporaryFile(file, fd);
    if (descriptor != nullptr) {
      *descriptor = fd;
    } else {
      ::close(fd);
    }
    return {dos_error::kNone, ToUpperAscii(JoinDosPath(dos_directory, name))};
  }
  return {dos_error::kCannotMake, {}};
}

FileStatus FileServices::Stat(std::string_view path) {
  FileStatus status;
  // A failed resolution writes its code straight into status.error, and the other fields keep
  // their initial values.
  const std::optional<std::filesystem::path> host = machine_.ToHost(path, &status.error);
  if (!host) return status;
  FindData data;
  if (!StatHostFile(*host, data)) {
    status.error = HostError(errno, *host);
    return status;
  }
  status.directory = (data.attributes & file_attribute::kDirectory) != 0;
  status.attributes = data.attributes;
  status.stamp = DosDateTime{data.date, data.time};
  status.size = data.size;
  return status;
}

int FileServices::SetFileDateTime(std::string_view path, DosDateTime stamp) {
  int error = dos_error::kNone;
  const std::optional<std::filesystem::path> host = machine_.ToHost(path, &error);
  if (!host) return error;
  // UTIME_OMIT leaves the access time as it is; only the modification time is set.
  const timespec times[2] = {{0, UTIME_OMIT}, {FromDosDateTime(stamp), 0}};
  if (::utimensat(AT_FDCWD, host->c_str(), times, 0) != 0) return HostError(errno, *host);
  return dos_error::kNone;
}

// Appending streams block by block to a destination that must already exist, so a failure midway
// leaves the blocks written so far. The other modes read the whole source into memory before
// touching the destination, so a read error or lack of memory leaves it unchanged.
int FileServices::CopyFile(CopyMode mode, std::string_view source, std::string_view destination) {
  int error = dos_error::kNone;
  const std::optional<std::filesystem::path> from = machine_.ToHost(source, &error);
  if (!from) return error;
  const std::optional<std::filesystem::path> to = machine_.ToHost(destination, &error);
  if (!to) return error;
  FileDescriptor in(::open(from->c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return HostError(errno, *from);
  struct stat source_info {};
  // Taken from the open descriptor, so the identity and time used further down belong to the very
  // file being read.
  if (::fstat(in.get(), &source_info) != 0) return HostError(errno, *from);
  if (mode == CopyMode::kCreate) {
    // A directory of the destination's name refuses the copy: seen before the source is read.
    struct stat destination_info {};
    if (::stat(to->c_str(), &destination_info) == 0 && S_ISDIR(destination_info.st_mode)) {
      return HostError(EISDIR, *to);
    }
  }
  char block[kCopyBlock];

  if (mode == CopyMode::kAppend) {
    FileDescriptor out(::open(to->c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
    if (out.get() < 0) return HostError(errno, *to);
    struct stat destination_info {};
    if (::fstat(out.get(), &destination_info) != 0) return HostError(errno, *to);
    // Device and inode reveal the same file even under two names. Appending a file to itself would
    // never reach its end, since each block written gives the reader another one.
    if (destination_info.st_dev == source_info.st_dev && destination_info.st_ino == source_info.st_ino) {
      return dos_error::kAccessDenied;
    }
    while (true) {
      const ssize_t got = ReadBlock(in.get(), block);
      if (got < 0) return HostError(errno, *from);
      if (got == 0) break;
      if (const int failed = WriteAll(out.get(), block, static_cast<std::size_t>(got)); failed != 0) {
        return HostError(failed, *to);
      }
    }
    if (const int failed = out.Close(); failed != 0) return HostError(failed, *to);
    return dos_error::kNone;
  }

  std::string content;
  try {
    while (true) {
      const ssize_t got = ReadBlock(in.get(), block);
      if (got < 0) return HostError(errno, *from);
      if (got == 0) break;
      content.append(block, static_cast<std::size_t>(got));
    }
  } catch (const std::bad_alloc&) {
    return dos_error::kNotEnoughMemory;
  }
  const int failed = SafeWriteFile(*to, content, write_steps_);
  machine_.InvalidateListing(to->parent_path());
  if (failed != 0) return HostError(failed, *to);
  // Set after the write, which stamps the file with the current time. If this step fails, the
  // error is returned although the copy is already in place.
  const timespec times[2] = {{0, UTIME_OMIT}, source_info.st_mtim};
  if (::utimensat(AT_FDCWD, to->c_str(), times, 0) != 0) return HostError(errno, *to);
  return dos_error::kNone;
}

int FileServices::Rename(std::string_view from, std::string_view to) {
  int error = dos_error::kNone;
  const std::optional<std::filesystem::path> old_host = machine_.ToHost(from, &error);
  if (!old_host) return error;
  const std::optional<std::filesystem::path> new_host = machine_.ToHost(to, &error);
  if (!new_host) return error;
  struct stat info {};
  // The destination resolves without regard to case, so any spelling of it counts as present.
  if (::lstat(new_host->c_str(), &info) == 0) return dos_error::kAccessDenied;
  // RENAME_NOREPLACE has the kernel refuse, with EEXIST, a destination that appeared since the
  // check above.
  int result = ::renameat2(AT_FDCWD, old_host->c_str(), AT_FDCWD, new_host->c_str(), RENAME_NOREPLACE);
  // File systems without the no-replace flag; the check above has to do.
  if (result != 0 && errno == EINVAL) result = ::rename(old_host->c_str(), new_host->c_str());
  // Saved at once, because the invalidations that follow may change errno.
  const int host_errno = result == 0 ? 0 : errno;
  machine_.InvalidateListing(old_host->parent_path());
  machine_.InvalidateListing(new_host->parent_path());
  if (host_errno == 0) return dos_error::kNone;
  if (host_errno == EEXIST) return dos_error::kAccessDenied;
  // ENOENT names either side: the source missing, or the destination's directory.
  if (host_errno == ENOENT && ::lstat(old_host->c_str(), &info) == 0) return HostError(ENOENT, *new_host);
  return HostError(host_errno, *old_host);
}

// Unlike Rename, this overwrites an existing destination.
int FileServices::Replace(std::string_view from, std::string_view to) {
  int error = dos_error::kNone;
  const std::optional<std::filesystem::path> old_host = machine_.ToHost(from, &error);
  if (!old_host) return error;
  const std::optional<std::filesystem::path> new_host = machine_.ToHost(to, &error);
  if (!new_host) return error;
  // The new content reaches the disk before it takes the old file's name, as in a safe write.
  const int fd = ::open(old_host->c_str(), O_RDONLY | O_CLOEXEC);
  // A source that cannot be opened is not reported here; the rename still runs, and its own result
  // decides.
  if (fd >= 0) {
    const int flushed = write_steps_.flush(fd);
    const int flush_errno = errno;
    ::close(fd);
    // Returning before the rename leaves the destination with its old content when the flush
    // fails.
    if (flushed != 0) return HostError(flush_errno, *old_host);
  }
  const int host_errno =
      write_steps_.rename(old_host->c_str(), new_host->c_str()) == 0 ? 0 : errno;
  machine_.InvalidateListing(old_host->parent_path());
  machine_.InvalidateListing(new_host->parent_path());
  if (host_errno == 0) return dos_error::kNone;
  struct stat info {};
  if (host_errno == ENOENT && ::lstat(old_host->c_str(), &info) == 0) return HostError(ENOENT, *new_host);
  return HostError(host_errno, *old_host);
}

int FileServices::Delete(std::string_view path) {
  int error = dos_error::kNone;
  std::filesystem::path host;
  // Two levels of failure: an empty optional means the path was not resolved and error says why,
  // while a value is the result of unlink, with the reason in errno and the path tried in host.
  const std::optional<int> unlinked = machine_.CallResolved(
      path, host, &error, [](const char* host_path, bool) { return ::unlink(host_path); });
  if (!unlinked) return error;
  if (*unlinked != 0) return HostError(errno, host);
  machine_.InvalidateListing(host.parent_path());
  return dos_error::kNone;
}

namespace {

// Fewer files are unlinked sooner than a second thread is started.
constexpr std::size_t kDeletionsForASecondThread = 128;

// Unlinks the host paths from first to last, noting each that failed.
void UnlinkEach(const std::vector<std::string>& hosts, std::size_t first, std::size_t last,
                std::vector<char>& failed) {
  for (std::size_t i = first; i < last; ++i) failed[i] = ::unlink(hosts[i].c_str()) != 0;
}

}  // namespace

// Unlinks the host paths that machine_ can guess cheaply, in two threads when there are many, then
// hands those that failed to Delete for a full resolution. The results of Delete are dropped, so
// one file that cannot be deleted does not stop the rest.
void FileServices::DeleteFiles(const std::vector<std::string>& paths) {
  // Most of an unlink is the freeing of the file, which the host does for two files at once.
  std::vector<std::string> hosts;  // first tries of the files of kept directories
  // Runs parallel to hosts, so of[i] belongs to hosts[i], and points into the caller's paths.
  std::vector<const std::string*> of;  // the path each was made from
  for (const std::string& path : paths) {
    if (std::optional<std::string> host = machine_.KeptFirstTry(path)) {
      hosts.push_back(std::move(*host));
      of.push_back(&path);
    } else {
      Delete(path);  // resolved the whole way, which keeps its directory for the files after it
    }
  }
  // Elements are char because both threads write here at once: distinct chars are separate memory,
  // whereas vector<bool> would pack flags into shared words.
  std::vector<char> failed(hosts.size(), 0);
  // With 129 paths half is 64: the helper takes 0 to 63 and this thread 64 to 128.
  const std::size_t half = hosts.size() / 2;
  std::optional<std::thread> helper;
  if (hosts.size() >= kDeletionsForASecondThread) {
    try {
      helper.emplace(UnlinkEach, std::cref(hosts), 0, half, std::ref(failed));
    } catch (const std::system_error&) {
      // No second thread: this one unlinks them all.
    }
  }
  UnlinkEach(hosts, helper ? half : 0, hosts.size(), failed);
  // The join must come before failed is read, and before hosts and failed, which the helper uses
  // by reference, go out of scope.
  if (helper) helper->join();
  // A set, so a directory that held many of the files is invalidated once.
  std::set<std::filesystem::path> directories;
  for (const std::string& host : hosts) directories.insert(std::filesystem::path(host).parent_path());
  for (const std::filesystem::path& directory : directories) machine_.InvalidateListing(directory);
  for (std::size_t i = 0; i < hosts.size(); ++i) {
    if (failed[i]) Delete(*of[i]);
  }
}

int FileServices::RemoveDirectory(std::string_view path) {
  const std::string full = machine_.FullDosPath(path);
  if (full.empty()) return UnmappedPathError(machine_, path);
  // Compares with the current directory of the path's own drive, so "d:\work" is refused while D:
  // stands in \WORK even if C: is the current drive.
  if (EqualsIgnoreCase(full, NormalizeDosPath(machine_.CurrentDirectory(DosDriveNumber(full))))) {
    return dos_error::kCurrentDirectory;
  }
  int error = dos_error::kNone;
  const std::optional<std::filesystem::path> host = machine_.ToHost(full, &error);
  if (!host) return error;
  if (::rmdir(host->c_str()) != 0) {
    // Some file systems answer EEXIST for a directory that is not empty.
    if (errno == EEXIST || errno == ENOTEMPTY) return dos_error::kAccessDenied;
    // DOS names a directory that is not there "path not found", never "file not found".
    if (errno == ENOENT) return dos_error::kPathNotFound;
    return HostError(errno, *host);
  }
  machine_.InvalidateListing(host->parent_path());
  // The removed directory's own listing goes too, so that a later directory of the same name does
  // not inherit it.
  machine_.InvalidateListing(*host);
  return dos_error::kNone;
}

}  // namespace vorn
