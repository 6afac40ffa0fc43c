#pragma once
// GetTempFileName's files made ahead of need by a helper thread. Where a program makes many
// temporary files in one directory, one after another, the making is much of the cost (ext4
// without a journal passes over every recently freed inode at each create); a helper thread
// makes the next few while the program works on the ones before, and hands them out in order.
//
// The helper makes each file as CreateTempFile would, passing over the names of the listing it
// was given and those it made, and only while the directory's modification time is the one
// recorded after its own last change: at a change it did not make (another program's file,
// or this program's own other files) it stops, and the caller makes its files itself again.
// Files made and not handed out are closed and deleted when this ends.
#include <sys/types.h>

#include <condition_variable>
#include <cstddef>
#include <ctime>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>

namespace vorn {

class FileServices;

class TempFilesAhead {
 public:
  struct File {
    std::string path;  // full DOS path, upper case, as CreateTempFile answers it
    int fd = -1;       // open for writing
  };

  // Starts making up to count files named from prefix in host_directory, the host directory of
  // the full DOS directory dos_directory, whose upper-case names are present as of its
  // modification time modified. No thread is started when none can be: Take then answers none.
  TempFilesAhead(FileServices& files, std::filesystem::path host_directory,
                 std::string dos_directory, std::string prefix,
                 std::unordered_set<std::string> present, struct timespec modified,
                 std::size_t count);
  ~TempFilesAhead();
  TempFilesAhead(const TempFilesAhead&) = delete;
  TempFilesAhead& operator=(const TempFilesAhead&) = delete;

  // The next file made, waiting for it; nullopt once the helper has stopped and every file it
  // made has been handed out. The machine's listing of the directory is the caller's to drop.
  std::optional<File> Take();

  // The directory as the helper left it, for the caller to go on from without reading it
  // again: the names given and those made, and the modification time after the last file
  // made (nullopt when files not handed out were deleted: the directory changed once more).
  struct Ending {
    std::unordered_set<std::string> present;
    std::optional<struct timespec> modified;
  };
  // Stops the helper and deletes the files not handed out, as the end of this does.
  Ending Stop();

 private:
  static constexpr std::size_t kLead = 8;  // files made and not yet taken, at most

  void Run();
  std::optional<File> MakeOne();

  FileServices& files_;
  const std::filesystem::path host_directory_;
  const std::string dos_directory_;
  const std::string prefix_;
  // The helper's own, while it runs:
  std::unordered_set<std::string> present_;
  struct timespec modified_;
  std::size_t left_;

  std::mutex mutex_;
  std::condition_variable made_;  // a file was made, or the helper stopped
  std::condition_variable room_;  // a file was taken, or the helper is asked to stop
  std::deque<File> ready_;
  bool stopping_ = false;
  bool stopped_ = false;
  std::thread helper_;  // last: started once everything else is in place
};

}  // namespace vorn
