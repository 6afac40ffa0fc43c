#include "checker/engine/core/result_files.h"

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
  return DosErrorFromErrno(writer_.error(), std::filesystem::is_directory(host->parent_path(), ignored));
}

void ResultFile::Write(std::string_view text) {
  if (!writer_.is_open()) return;
  const std::string dos_text = ToDosText(text);
  if (writer_.Write(dos_text)) length_ += static_cast<long>(dos_text.size());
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

std::string MakeResultFileName(CheckerContext& context, int& error) {
  const std::string& work_directory = context.settings.work_directory;
  std::string directory = work_directory;
  if (directory.size() > 3 && directory.back() == '\\') directory.pop_back();
  const OpenFileResult made = context.files.GetTempFileName(directory, "kor");
  error = made.error;
  if (error != 0) return {};
  return work_directory + DosFileName(made.path);
}

}  // namespace vorn
