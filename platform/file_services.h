#pragma once
// The DOS file services the programs use, over DOS paths of the machine. Every failure is
// answered with a DOS error code (dos_error.h); 0 means success.
#include <cstdint>
#include <string>
#include <string_view>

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
  explicit FileServices(Machine& machine) : machine_(machine) {}

  // OpenFile with OF_EXIST. A name with a drive or directory is looked up as it stands;
  // a bare name in: the current directory, the Windows directory, the system directory, the
  // programs' directory, then each directory of the machine's PATH in order.
  OpenFileResult OpenFileExist(std::string_view name);
  // OpenFile with OF_PARSE: the full DOS path of a name, nothing looked up.
  OpenFileResult OpenFileParse(std::string_view name);

  // GetTempFileName: creates a new empty file "~PFXhhhh.TMP" (prefix cut to 3 characters and
  // upper-cased, four upper-case hexadecimal digits) in the DOS directory and returns its full
  // DOS path. error set when the directory cannot take a new file.
  OpenFileResult GetTempFileName(std::string_view directory, std::string_view prefix);

  FileStatus Stat(std::string_view path);
  int SetFileDateTime(std::string_view path, DosDateTime stamp);

  enum class CopyMode { kAppend, kCreate };
  // Copies in blocks of 2048 bytes. Append: the destination must exist; the source is added
  // at its end. Create: the destination is replaced as a safe write and gets the source's
  // date and time.
  int CopyFile(CopyMode mode, std::string_view source, std::string_view destination);
  // DOS rename: 5 (access denied) when the destination exists; 17 (not same device) when
  // the host cannot rename across file systems.
  int Rename(std::string_view from, std::string_view to);
  // One atomic rename over an existing destination (the last step of a safe replace);
  // 17 across file systems.
  int Replace(std::string_view from, std::string_view to);
  int Delete(std::string_view path);
  int RemoveDirectory(std::string_view path);

  void SetWriteSteps(SafeWriteSteps steps) { write_steps_ = std::move(steps); }

 private:
  Machine& machine_;
  SafeWriteSteps write_steps_ = SafeWriteSteps::Real();
  std::uint16_t next_unique_ = 0;
};

}  // namespace vorn
