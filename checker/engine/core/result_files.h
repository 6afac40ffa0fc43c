#pragma once
// Result files: the machine-readable records of the current run, kept in the work directory
// for the result views. The version and validation result files are named the first time a
// run needs them and rewritten by every later run; each monitored file gets its own.
//
// A record is one text line of five comma-separated fields: a signed key (record kind or line
// number), a signed level (-1 for a record that only informs or heads the next ones), an
// unsigned extended message number (0 for none), the unsigned environment index, and a text
// that may itself hold commas. An entry's records form one block followed by an empty line;
// the block starts at the entry's result offset (the file length before its first record).
#include <sys/types.h>

#include <ctime>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/temp_files_ahead.h"
#include "platform/text_file.h"

namespace vorn {

struct CheckerContext;
class FileServices;
class Machine;

// One result file open for writing in text mode, with its length in bytes as written (each
// '\n' becomes CR LF on disk), so that result offsets are known without asking the file.
class ResultFile {
 public:
  // Creates or truncates the file. Returns 0 or the DOS error of the failure.
  int Open(Machine& machine, std::string_view dos_path);
  // Writes to a new, empty file through the descriptor its maker left open (MakeResultFile).
  void Adopt(int fd);
  bool is_open() const { return writer_.is_open(); }
  // Writes nothing when the file is not open. After a write error nothing more is written and
  // Close reports it.
  void Write(std::string_view text);
  // "<key>,<level>,<message>,<environment index>,<text>\n"
  void WriteRecord(long key, int level, unsigned message, unsigned environment_index,
                   std::string_view text);
  long length() const { return length_; }
  // Flushes and closes; 0, or the DOS error of the first failed write or of the close.
  // Closing a file that is not open succeeds.
  int Close();

 private:
  TextWriter writer_;
  long length_ = 0;
};

// Names the result files of one work directory. Every monitored file gets a result file, so the
// names in the work directory are kept from one to the next rather than read for each: the
// names this program creates are added, and the directory is read again only when its
// modification time is not the one recorded after this program's own last change to it, so a
// name another program made, in any spelling, is still avoided.
class ResultFileNamer {
 public:
  // A new, empty file "~KORhhhh.TMP" in the DOS directory (its full path, upper case), made by
  // the file services as GetTempFileName makes its files; empty with error set to the DOS
  // error when none can be made. With descriptor given the file is left open for writing there.
  std::string Create(Machine& machine, FileServices& files, const std::string& directory,
                     int& error, int* descriptor = nullptr);
  // Has the next count files of directory made ahead by a helper thread, handed out in order by
  // Create until StopAhead (or until the helper stops: then Create makes them itself again).
  void StartAhead(Machine& machine, FileServices& files, const std::string& directory,
                  std::size_t count);
  // Deletes the files made ahead and not handed out.
  void StopAhead(Machine& machine);

 private:
  static constexpr std::string_view kResultFilePrefix = "KOR";

  // Makes the listing of directory the directory as it is; false with error set when it is not
  // a directory of the machine.
  bool Prepare(Machine& machine, const std::string& directory, int& error);
  bool Current(const std::string& directory);
  void Read(Machine& machine, const std::string& directory, const std::filesystem::path& host);
  void RecordModified();

  std::string directory_;  // the DOS directory listed; empty: nothing listed yet
  std::string full_directory_;
  std::filesystem::path host_;
  struct timespec modified_ {};
  std::unordered_set<std::string> upper_names_;
  // While set, files of ahead_directory_ (the DOS directory of host_) made ahead.
  std::unique_ptr<TempFilesAhead> ahead_;
  std::string ahead_directory_;
};

// The result files of the work directory made ahead while this lives (ResultFileNamer::
// StartAhead), for a pass that is about to make count of them one after another; those not
// handed out are deleted at its end, also when the pass is cancelled.
class ResultFilesAhead {
 public:
  ResultFilesAhead(CheckerContext& context, std::size_t count);
  ~ResultFilesAhead();
  ResultFilesAhead(const ResultFilesAhead&) = delete;
  ResultFilesAhead& operator=(const ResultFilesAhead&) = delete;

 private:
  CheckerContext& context_;
};

struct ResultFiles {
  // DOS paths, empty until a run first needs them; deleted at exit.
  std::string version_path;
  std::string validation_path;
  ResultFile versions;
  ResultFile validations;
  ResultFileNamer namer;
};

// A new, empty file ~KORxxxx.TMP in the work directory (created, so the name stays ours); its
// path is the work directory as configured followed by the name. On failure returns an empty
// string and sets error to the DOS error.
std::string MakeResultFileName(CheckerContext& context, int& error);
// The same, left open for writing in file, so that it is not opened a second time.
std::string MakeResultFile(CheckerContext& context, ResultFile& file, int& error);

}  // namespace vorn
