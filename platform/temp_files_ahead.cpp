/*
 * A helper thread makes files and queues them in ready_, while Take hands them out from the front
 * and waits when there are none. mutex_ guards the queue and the two stop flags; present_ and
 * modified_ belong to the helper until it is joined, so MakeOne uses them without the lock. Stop
 * ends the thread first and only then clears the queue and reads the helper's state.
 */
#include "platform/temp_files_ahead.h"

#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <utility>

#include "platform/dos_error.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"

namespace vorn {

namespace {

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The directory's modification time, or nullopt when it is no longer a directory.
std::optional<struct timespec> DirectoryModified(const std::filesystem::path& directory) {
  struct stat info {};
  if (::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return info.st_mtim;
}

}  // namespace

TempFilesAhead::TempFilesAhead(FileServices& files, std::filesystem::path host_directory,
                               std::string dos_directory, std::string prefix,
                               std::unordered_set<std::string> present, struct timespec modified,
                               std::size_t count)
    : files_(files),
      host_directory_(std::move(host_directory)),
      dos_directory_(std::move(dos_directory)),
      prefix_(std::move(prefix)),
      present_(std::move(present)),
      modified_(modified),
      left_(count) {
  try {
    helper_ = std::thread(&TempFilesAhead::Run, this);
  } catch (const std::system_error&) {
    stopped_ = true;  // no helper: the caller makes every file itself
  }
}

TempFilesAhead::~TempFilesAhead() { Stop(); }

TempFilesAhead::Ending TempFilesAhead::Stop() {
  {
    // Setting the flag under the mutex keeps the helper from missing the wake-up between testing
    // its condition and going to sleep.
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  room_.notify_all();
  // After the join nothing else touches ready_, present_ or modified_, so the rest needs no lock.
  // A second Stop, as from the destructor, finds the thread no longer joinable.
  if (helper_.joinable()) helper_.join();
  Ending ending;
  // Must be tested before the queue is cleared: deleting files changes the directory again and
  // makes modified_ stale.
  if (ready_.empty()) ending.modified = modified_;
  for (const File& file : ready_) {
    ::close(file.fd);
    ::unlink((host_directory_ / DosFileName(file.path)).c_str());
  }
  ready_.clear();
  ending.present = present_;
  return ending;
}

std::optional<TempFilesAhead::File> TempFilesAhead::Take() {
  std::unique_lock<std::mutex> lock(mutex_);
  made_.wait(lock, [this] { return !ready_.empty() || stopped_; });
  if (ready_.empty()) return std::nullopt;
  File file = std::move(ready_.front());
  ready_.pop_front();
  lock.unlock();
  room_.notify_one();
  return file;
}

void TempFilesAhead::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (left_ > 0) {
    room_.wait(lock, [this] { return stopping_ || ready_.size() < kLead; });
    if (stopping_) break;
    // The file is made without the lock, so Take can hand out finished files during the slow disk
    // work.
    lock.unlock();
    std::optional<File> file = MakeOne();
    lock.lock();
    if (!file) break;
    ready_.push_back(std::move(*file));
    --left_;
    made_.notify_one();
  }
  stopped_ = true;
  made_.notify_all();
}

std::optional<TempFilesAhead::File> TempFilesAhead::MakeOne() {
  const std::optional<struct timespec> before = DirectoryModified(host_directory_);
  // The listing in present_ holds only for this modification time; after a foreign change a name
  // could be taken without being in it.
  if (!before || !SameTime(*before, modified_)) return std::nullopt;
  File file;
  const OpenFileResult made = files_.CreateTempFileUnlisted(
      host_directory_, dos_directory_, prefix_,
      [this](const std::string& name) { return present_.count(name) != 0; }, &file.fd);
  if (made.error != dos_error::kNone) return std::nullopt;
  file.path = made.path;
  present_.insert(DosFileName(made.path));
  // A directory gone meanwhile ends the making at the next file.
  modified_ = DirectoryModified(host_directory_).value_or(timespec{});
  return file;
}

}  // namespace vorn
