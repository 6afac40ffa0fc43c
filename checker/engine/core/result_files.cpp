/*
 * Writes result records to text files while counting their length, and creates uniquely named
 * files in the work directory. ResultFileNamer keeps the upper-case names of one directory
 * together with its modification time, and Prepare reads the directory again when the directory or
 * the time no longer matches. Create first takes a file made ahead, if a helper serves that
 * directory, and otherwise makes one itself. The name set is not updated for files handed out by
 * the helper, so StopAhead has to bring names and time up to date before the set is used again.
 */
#include "checker/engine/core/result_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "checker/engine/core/checker_context.h"
#include "platform/dos_error.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "platform/machine.h"

namespace vorn {

int ResultFile::Open(Machine& machine, std::string_view dos_path) {
  int error = 0;
  const std::optional<std::filesystem::path> host = machine.ToHost(dos_path, &error);
  if (!host) return error;
  writer_ = TextWriter(*host, TextWriter::Mode::kCreate);
  length_ = 0;
  if (writer_.is_open()) return 0;
  std::error_code ignored;
  // The parent directory is looked at as well, because errno alone does not tell a missing file
  // from a missing directory.
  return DosErrorFromErrno(writer_.error(), std::filesystem::is_directory(host->parent_path(), ignored));
}

void ResultFile::Adopt(int fd) {
  writer_ = TextWriter(fd);
  length_ = 0;
}

void ResultFile::Write(std::string_view text) {
  if (!writer_.is_open()) return;
  const std::string dos_text = ToDosText(text);
  // The converted text is counted, not the argument: "a\n" adds 3, as the line feed becomes CR LF.
  // A failed write leaves the length unchanged.
  if (writer_.WriteDosText(dos_text)) length_ += static_cast<long>(dos_text.size());
}

void ResultFile::WriteRecord(long key, int level, unsigned message, unsigned environment_index,
                             std::string_view text) {
  Write(std::to_string(key) + ',' + std::to_string(level) + ',' + std::to_string(message) + ',' +
        std::to_string(environment_index) + ',' + std::string(text) + '\n');
}

int ResultFile::Close() {
  if (!writer_.is_open()) return 0;
  if (writer_.Close()) return 0;
  return DosErrorFromErrno(writer_.error());
}

namespace {

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

// Is the listing of directory still the directory as it is: the same DOS directory, and no
// change since this program's last one?
bool ResultFileNamer::Current(const std::string& directory) {
  // An empty directory_ marks the listing as unusable, so clearing it anywhere forces a new
  // reading.
  if (directory_.empty() || directory != directory_) return false;
  struct stat info {};
  return ::stat(host_.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         SameTime(info.st_mtim, modified_);
}

void ResultFileNamer::Read(Machine& machine, const std::string& directory,
                           const std::filesystem::path& host) {
  // Cleared first and set last, so that a failed stat leaves the listing marked as not read.
  directory_.clear();
  host_ = host;
  machine.InvalidateListing(host);
  // The time is taken before the names are read; taken afterwards, it could cover a name that the
  // set lacks.
  struct stat info {};
  if (::stat(host.c_str(), &info) != 0) return;
  upper_names_.clear();
  for (const HostDirectoryEntry& entry : machine.HostListing(host)) upper_names_.insert(entry.upper_name);
  modified_ = info.st_mtim;
  directory_ = directory;
}

void ResultFileNamer::RecordModified() {
  struct stat info {};
  if (::stat(host_.c_str(), &info) == 0) {
    modified_ = info.st_mtim;
  } else {
    directory_.clear();
  }
}

bool ResultFileNamer::Prepare(Machine& machine, const std::string& directory, int& error) {
  if (Current(directory)) return true;
  const std::string full = machine.FullDosPath(directory);
  if (full.empty()) {
    // A negative number means the path gives no drive, so the current drive decides which of the
    // two errors is reported.
    const int drive = DosDriveNumber(directory);
    error = machine.IsDriveMapped(drive < 0 ? machine.current_drive() : drive)
                ? dos_error::kPathNotFound
                : dos_error::kInvalidDrive;
    return false;
  }
  error = dos_error::kNone;
  const std::optional<std::filesystem::path> host = machine.ToHost(full, &error);
  if (!host) return false;
  struct stat info {};
  if (::stat(host->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    error = dos_error::kPathNotFound;
    return false;
  }
  full_directory_ = full;
  Read(machine, directory, *host);
  return true;
}

std::string ResultFileNamer::Create(Machine& machine, FileServices& files,
                                    const std::string& directory, int& error, int* descriptor) {
  if (ahead_ != nullptr && directory == ahead_directory_) {
    if (std::optional<TempFilesAhead::File> made = ahead_->Take()) {
      // The helper has added files to the directory, so the machine's listing of it no longer
      // holds.
      machine.InvalidateListing(host_);
      // A caller that passes descriptor owns the open file; otherwise it is closed here and stays
      // on disk, empty, to hold its name.
      if (descriptor != nullptr) {
        *descriptor = made->fd;
      } else {
        ::close(made->fd);
      }
      error = dos_error::kNone;
      return made->path;
    }
  }
  // Reached when the helper has no file left to give or serves another directory. It must stop
  // before Prepare, which checks the names and time that StopAhead restores.
  if (ahead_ != nullptr) StopAhead(machine);
  if (!Prepare(machine, directory, error)) return {};
  const OpenFileResult made = files.CreateTempFile(
      host_, full_directory_, kResultFilePrefix,
      [this](const std::string& name) { return upper_names_.count(name) != 0; }, descriptor);
  error = made.error;
  if (made.error != dos_error::kNone) {
    // After a failure the kept names are not relied on; the next call reads the directory again.
    directory_.clear();
    return {};
  }
  upper_names_.insert(DosFileName(made.path));
  // Creating the file changes the directory's time. Without recording it, Current would fail and
  // the directory would be read anew for the next file.
  RecordModified();
  return made.path;
}

void ResultFileNamer::StartAhead(Machine& machine, FileServices& files,
                                 const std::string& directory, std::size_t count) {
  // Below two files a helper thread costs more than it saves.
  int error = 0;
  // An error from Prepare is dropped here: no helper starts, and Create runs Prepare itself and
  // reports what it finds.
  if (ahead_ != nullptr || count < 2 || !Prepare(machine, directory, error)) return;
  ahead_ = std::make_unique<TempFilesAhead>(files, host_, full_directory_,
                                            std::string(kResultFilePrefix), upper_names_,
                                            modified_, count);
  ahead_directory_ = directory;
}

void ResultFileNamer::StopAhead(Machine& machine) {
  if (ahead_ == nullptr) return;
  TempFilesAhead::Ending ending = ahead_->Stop();
  ahead_.reset();
  machine.InvalidateListing(host_);
  // With a time given, the helper's names and time replace the old ones together, as Current
  // vouches for the set by that time.
  if (ending.modified) {
    upper_names_ = std::move(ending.present);
    modified_ = *ending.modified;
  } else {
    directory_.clear();  // read again at the next file
  }
}

namespace {

// The work directory as the namer takes it: without the backslash that ends it, unless that is
// the root's.
std::string NamedWorkDirectory(const CheckerContext& context) {
  std::string directory = context.settings.work_directory;
  // "C:\WORK\" becomes "C:\WORK", while the three characters of "C:\" stay as they are.
  if (directory.size() > 3 && directory.back() == '\\') directory.pop_back();
  return directory;
}

std::string MakeInWorkDirectory(CheckerContext& context, int& error, int* descriptor) {
  const std::string made = context.results.namer.Create(
      context.machine, context.files, NamedWorkDirectory(context), error, descriptor);
  if (error != 0) return {};
  // The name is appended without a separator, so the configured work directory has to end in a
  // backslash.
  return context.settings.work_directory + DosFileName(made);
}

}  // namespace

ResultFilesAhead::ResultFilesAhead(CheckerContext& context, std::size_t count) : context_(context) {
  context.results.namer.StartAhead(context.machine, context.files, NamedWorkDirectory(context),
                                   count);
}

ResultFilesAhead::~ResultFilesAhead() { context_.results.namer.StopAhead(context_.machine); }

std::string MakeResultFileName(CheckerContext& context, int& error) {
  return MakeInWorkDirectory(context, error, nullptr);
}

std::string MakeResultFile(CheckerContext& context, ResultFile& file, int& error) {
  int descriptor = -1;
  std::string path = MakeInWorkDirectory(context, error, &descriptor);
  // Without a path no file was made, so file is left as it was.
  if (!path.empty()) file.Adopt(descriptor);
  return path;
}

}  // namespace vorn
