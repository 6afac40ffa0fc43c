#include "checker/engine/logs/log_files.h"

#include <filesystem>
#include <optional>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/checker_strings.h"
#include "checker/engine/core/progress.h"
#include "checker/engine/core/text_format.h"
#include "checker/engine/core/user_message.h"
#include "checker/engine/logs/file_error_question.h"
#include "platform/clock.h"
#include "platform/dos_error.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

constexpr std::string_view kEndMarker = "\n==== End of Log Entry ===============================\n\n";
constexpr int kMergeLineWidth = 256;

// 0 when the log file exists or is merely not there yet; a directory of that name is access
// denied.
int LookUpLog(FileServices& files, std::string_view path) {
  const FileStatus status = files.Stat(path);
  if (status.error == dos_error::kFileNotFound) return dos_error::kNone;
  if (status.error == dos_error::kNone && status.directory) return dos_error::kAccessDenied;
  return status.error;
}

// The drive and directory of the log file, the current ones where the path names none.
std::string LogDirectory(const Machine& machine, std::string_view log_path) {
  const DosPathParts parts = SplitDosPath(log_path);
  if (!parts.directory.empty()) return parts.drive + parts.directory;
  const int drive = parts.drive.empty() ? machine.current_drive() : DosDriveNumber(parts.drive);
  return machine.CurrentDirectory(drive);
}

std::string EntryHeader(CheckerContext& context) {
  const Settings& settings = context.settings;
  return "VORN - " + context.strings.Text(checker_string::kVersion) + "\n" +
         FormatText("%s: %s, %s\n", {context.strings.Text(checker_string::kUser),
                                     settings.user_name, settings.machine_name}) +
         CtimeText(context.clock.Now());
}

// Creates the temporary file beside the log and opens it with the entry's header; 0 or the
// DOS error.
int OpenEntry(CheckerContext& context, const std::string& log_path, OpenLog& open) {
  const OpenFileResult temporary =
      context.files.GetTempFileName(LogDirectory(context.machine, log_path), "kor");
  if (temporary.error != 0) return temporary.error;
  int error = 0;
  const std::optional<std::filesystem::path> host = context.machine.ToHost(temporary.path, &error);
  if (host) {
    open.stream = TextWriter(*host, TextWriter::Mode::kCreate);
    if (open.stream.is_open() && open.stream.Write(EntryHeader(context))) {
      open.temporary_path = temporary.path;
      return 0;
    }
    error = DosErrorFromErrno(open.stream.error());
    open.stream.Close();
  }
  context.files.Delete(temporary.path);
  return error;
}

// Appends the old log to the closed entry, cut to the maximum: the whole log when both fit,
// else the lines that fit and string 8020. 0 or the DOS error.
int AppendOldLog(CheckerContext& context, const std::string& temporary, const std::string& log,
                 std::uint16_t max_size) {
  FileServices& files = context.files;
  const FileStatus entry = files.Stat(temporary);
  if (entry.error != 0) return entry.error;
  // Whatever else holds the log's name (a directory) is no old log; replacing it fails later
  // and is asked about there.
  const FileStatus old = files.Stat(log);
  const bool old_exists = old.error == 0 && !old.directory;
  const long entry_size = entry.size;
  const long old_size = old_exists ? old.size : 0;
  if (entry_size + old_size <= max_size) {
    return old_exists ? files.CopyFile(FileServices::CopyMode::kAppend, log, temporary) : 0;
  }

  const std::string truncation = FormatText(context.strings.Text(checker_string::kLogTruncated),
                                            {std::to_string(max_size)});
  const long limit = static_cast<long>(max_size) - static_cast<long>(truncation.size());
  int error = 0;
  const std::optional<std::filesystem::path> temporary_host = context.machine.ToHost(temporary, &error);
  if (!temporary_host) return error;
  TextWriter writer(*temporary_host, TextWriter::Mode::kAppend);
  if (old_exists && entry_size < limit) {
    const std::optional<std::filesystem::path> log_host = context.machine.ToHost(log, &error);
    if (!log_host) return error;
    TextReader reader(*log_host);
    if (!reader.is_open()) return DosErrorFromErrno(reader.error());
    long total = entry_size;
    while (const std::optional<std::string> line = reader.ReadLine(kMergeLineWidth)) {
      total += static_cast<long>(line->size());
      if (total > limit) break;
      writer.Write(*line);
    }
    if (reader.error() != 0) return DosErrorFromErrno(reader.error());
  }
  writer.Write(truncation);
  if (!writer.Close()) return DosErrorFromErrno(writer.error());
  return 0;
}

// Puts the merged entry in place of the log with one rename over it (across devices: a safe
// copy), asking for another log file while that fails. 0, or the error after the user gave up.
int PlaceLog(CheckerContext& context, const std::string& temporary, std::string& log) {
  for (;;) {
    int error = context.files.Replace(temporary, log);
    if (error == dos_error::kNotSameDevice) {
      error = context.files.CopyFile(FileServices::CopyMode::kCreate, temporary, log);
      if (error == 0) context.files.Delete(temporary);
    }
    if (error == 0) return 0;
    if (!AskAboutFileError(context, error, log)) return error;
  }
}

void ReportLogNotWritten(CheckerContext& context, int error, std::string_view log) {
  MessageBoxRequest report;
  report.text = FormatText(context.strings.Text(checker_string::kLogNotWritten), {log});
  report.caption = context.strings.Text(DosErrorStringId(error));
  report.icon = MessageIcon::kExclamation;
  report.owned = true;
  BeepAndShow(context.host, Beep::kExclamation, report);
}

}  // namespace

bool StartLog(CheckerContext& context, TestKind kind) {
  LogSettings& log = context.settings.logs[Index(kind)];
  OpenLog& open = context.logs.open[Index(kind)];
  if (log.enabled == 0 || !open.temporary_path.empty()) return true;
  for (;;) {
    int error = LookUpLog(context.files, log.path);
    if (error == 0) error = OpenEntry(context, log.path, open);
    if (error == 0) return true;
    if (!AskAboutFileError(context, error, log.path)) return false;
  }
}

void WriteToLog(CheckerContext& context, TestKind kind, std::string_view text) {
  PumpMessages(context);
  OpenLog& open = context.logs.open[Index(kind)];
  if (context.settings.logs[Index(kind)].enabled == 0 || open.temporary_path.empty()) return;
  open.stream.Write(text);
}

bool EndLog(CheckerContext& context, TestKind kind) {
  OpenLog& open = context.logs.open[Index(kind)];
  if (open.temporary_path.empty()) return true;
  LogSettings& log = context.settings.logs[Index(kind)];
  context.host.SetWaitCursor(true);
  open.stream.Write(kEndMarker);
  int error = open.stream.Close() ? 0 : DosErrorFromErrno(open.stream.error());
  if (error == 0) error = AppendOldLog(context, open.temporary_path, log.path, log.max_size);
  if (error == 0) {
    error = PlaceLog(context, open.temporary_path, log.path);
  } else {
    ReportLogNotWritten(context, error, log.path);
  }
  if (error != 0) context.files.Delete(open.temporary_path);
  open.temporary_path.clear();
  context.host.SetWaitCursor(false);
  return error == 0;
}

void DiscardLogs(CheckerContext& context) {
  for (OpenLog& open : context.logs.open) {
    if (open.temporary_path.empty()) continue;
    open.stream.Close();
    context.files.Delete(open.temporary_path);
    open.temporary_path.clear();
  }
}

}  // namespace vorn
