#pragma once
// The DOS file services the programs use, over DOS paths of the machine. Every failure is
// answered with a DOS error code (dos_error.h); 0 means success. Every service that changes a
// directory drops the machine's cached listing of it.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_datetime.h"
#include "platform/safe_write.h"

namespace vorn {

class Machine;

struct FileStatus {
  int error = 0;          // 0 when the file exists
  bool directory = false;
  std::uint8_t attributes = 0;
  DosDateTime stamp;
  std::uint32_t size = 0;
};

struct OpenFileResult {
  int error = 0;           // 0 found (or parsed)
  std::string path;        // full DOS path, upper case, as OFSTRUCT.szPathName
};

class FileServices {
 public:
  explicit FileServices(Machine& machine);

  // OpenFile with OF_EXIST. A name with a drive or directory is looked up as it stands;
  // a bare name in: the current directory, the Windows directory, the system directory, the
  // programs' directory, then each directory of the machine's PATH in order (empty parts
  // skipped). Only files count: a directory of that name is 5 (access denied) as it stands
  // and passed over in the search. A bare name found nowhere is 2.
  OpenFileResult OpenFileExist(std::string_view name);
  // OpenFile with OF_PARSE: the full DOS path of a name, nothing looked up. 15 for a drive
  // that is not mapped, 3 for a path that climbs above its root.
  OpenFileResult OpenFileParse(std::string_view name);

  // GetTempFileName: creates a new empty file "~PFXhhhh.TMP" (prefix cut to 3 characters and
  // upper-cased, four upper-case hexadecimal digits) in the DOS directory and returns its full
  // DOS path. error set when the directory cannot take a new file. Names already present in
  // any case are passed over; the numbers tried start from a counter seeded from the time
  // and the process id, so two programs in one directory seldom meet. The file is recorded as
  // this process's, so that a later start can remove it if this process is killed
  // (platform/leftover_temporaries.h).
  OpenFileResult GetTempFileName(std::string_view directory, std::string_view prefix);
  // The making of GetTempFileName's file, for a caller that has found the directory itself: the
  // next numbers are tried in host_directory, the host directory of the full DOS directory
  // dos_directory, passing over every name that present (given the upper-case name) says is
  // there in any case; the first that can be created new is made and recorded. The listing of
  // host_directory is dropped. With descriptor given, the new file stays open for writing and
  // its descriptor is handed over there (-1 on failure), so that its maker need not open it again.
  OpenFileResult CreateTempFile(const std::filesystem::path& host_directory,
                                std::string_view dos_directory, std::string_view prefix,
                                const std::function<bool(const std::string&)>& present,
                                int* descriptor = nullptr);
  // CreateTempFile without dropping the listing, so that another thread may call it while this
  // one uses the machine (platform/temp_files_ahead.h); the listing is the caller's to drop
  // before the machine next lists host_directory.
  OpenFileResult CreateTempFileUnlisted(const std::filesystem::path& host_directory,
                                        std::string_view dos_directory, std::string_view prefix,
                                        const std::function<bool(const std::string&)>& present,
                                        int* descriptor = nullptr);

  FileStatus Stat(std::string_view path);
  int SetFileDateTime(std::string_view path, DosDateTime stamp);

  enum class CopyMode { kAppend, kCreate };
  // Copies in blocks of 2048 bytes. Append: the destination must exist (else 2); the source
  // is added at its end; appending a file to itself is refused with 5, as it would never end.
  // Create: the destination is replaced as a safe write (through the write steps; a failure
  // leaves the old destination as it was) and gets the source's modification time.
  int CopyFile(CopyMode mode, std::string_view source, std::string_view destination);
  // DOS rename: 5 (access denied) when the destination exists; 17 (not same device) when
  // the host cannot rename across file systems.
  int Rename(std::string_view from, std::string_view to);
  // One atomic rename over an existing destination (the last step of a safe replace), after
  // the source has been flushed to disk; 17 across file systems. Uses the flush and rename of
  // the write steps.
  int Replace(std::string_view from, std::string_view to);
  // Deletes a file; a directory is 5.
  int Delete(std::string_view path);
  // Deletes each file as Delete does, without answering how each went: the files of directories
  // a ResolutionScope keeps are unlinked by their names as written, many of them in two
  // threads side by side; any other file, and any that is not gone so, goes through Delete.
  void DeleteFiles(const std::vector<std::string>& paths);
  // Removes an empty directory: 5 when it is not empty, 16 when it is the current directory
  // of its drive, 3 when it is not there.
  int RemoveDirectory(std::string_view path);

  void SetWriteSteps(SafeWriteSteps steps) { write_steps_ = std::move(steps); }

 private:
  Machine& machine_;
  SafeWriteSteps write_steps_ = SafeWriteSteps::Real();
  std::atomic<std::uint16_t> next_unique_ = 0;  // shared with a thread making files ahead
};

}  // namespace vorn
