#include "checker/engine/changes/change_detection.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/checks_strings.h"
#include "checker/engine/core/progress.h"
#include "checker/engine/core/result_files.h"
#include "checker/engine/logs/log_files.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "platform/machine.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

// Entry levels.
constexpr std::int16_t kUnchanged = 0;
constexpr std::int16_t kChanged = 1;
constexpr std::int16_t kUnreadable = 2;
constexpr std::int16_t kNoResults = 3;

// One file of the comparison: its reader, its line counter, the position before the last
// line read, and that line.
struct ComparedFile {
  explicit ComparedFile(LinePieceReader& file) : reader(file) {}

  // The next line that is not only a line end; false at the end of the file. Every physical
  // line counts, passed over or not, and so does the read that finds the end. Nothing before
  // the line is read again.
  bool ReadNext() {
    for (;;) {
      before = reader.Tell();
      reader.KeepFrom(before);
      ++counter;
      if (!reader.Next(line)) return false;
      if (!line.empty_line()) return true;
    }
  }
  bool failed() const { return reader.error() != 0; }

  LinePieceReader& reader;
  long counter = 0;
  long before = 0;
  LinePiece line;
};

class Comparison {
 public:
  Comparison(LinePieceReader& current, LinePieceReader& archived, int change_span,
             const LineChangeReport& report)
      : current_(current), archived_(archived), change_span_(change_span), report_(report) {}

  LineComparison Run() {
    for (;;) {
      const bool current_line = current_.ReadNext();
      const bool archived_line = archived_.ReadNext();
      if (current_.failed() || archived_.failed()) return Failed();
      if (!current_line && !archived_line) return result_;
      if (!current_line) return ReportRest(archived_, LineChange::kDeleted);
      if (!archived_line) return ReportRest(current_, LineChange::kNew);
      if (SameLine(current_.reader, current_.line, archived_.reader, archived_.line)) continue;
      if (!Resynchronise()) return Failed();
    }
  }

 private:
  void Report(LineChange change, long number, const ComparedFile& file, const LinePiece& line) {
    result_.changed = true;
    report_(change, number, file.reader.Text(line));
  }

  LineComparison Failed() {
    result_.read_failed = true;
    return result_;
  }

  // The current line of file, then every line after it, empty ones included.
  LineComparison ReportRest(ComparedFile& file, LineChange change) {
    Report(change, file.counter, file, file.line);
    LinePiece next;
    for (;;) {
      file.reader.KeepFrom(file.reader.Tell());
      if (!file.reader.Next(next)) break;
      Report(change, ++file.counter, file, next);
    }
    return file.failed() ? Failed() : result_;
  }

  // The lines differ: the current line is new when the archived line follows within the
  // change span, else the archived line was deleted. The line that stays unmatched is read
  // again by the next step.
  bool Resynchronise() {
    LinePieceReader& reader = current_.reader;
    const long after = reader.Tell();
    bool inserted = false;
    LinePiece ahead;
    for (int i = 0; i < change_span_ && !inserted; ++i) {
      if (!reader.Next(ahead)) break;
      inserted = SameLine(reader, ahead, archived_.reader, archived_.line);
    }
    if (current_.failed()) return false;
    if (inserted) {
      --archived_.counter;
      archived_.reader.Seek(archived_.before);
      reader.Seek(after);
      Report(LineChange::kNew, current_.counter, current_, current_.line);
      return true;
    }
    --current_.counter;
    reader.Seek(current_.before);
    Report(LineChange::kDeleted, archived_.counter, archived_, archived_.line);
    return true;
  }

  ComparedFile current_;
  ComparedFile archived_;
  int change_span_;
  const LineChangeReport& report_;
  LineComparison result_;
};

// Writes the entry's findings to the change log and to its result file.
class ChangeWriter {
 public:
  ChangeWriter(CheckerContext& context, ResultFile& results) : context_(context), results_(results) {}

  void Log(const std::string& text) { WriteToLog(context_, TestKind::kChanges, text); }
  void Result(const std::string& text) { results_.Write(text); }
  // One finding line: indented by two tabs in the log, not in the result file.
  void Finding(const std::string& text) {
    Log("\t\t" + text + "\n");
    Result(text + "\n");
  }
  std::string Text(int id) { return context_.strings.Text(id); }

 private:
  CheckerContext& context_;
  ResultFile& results_;
};

LinePieceReader OpenText(Machine& machine, std::string_view dos_path) {
  std::filesystem::path host;
  const int fd = machine.OpenToRead(dos_path, host);
  return LinePieceReader(fd, fd < 0 ? errno : 0);
}

std::int16_t CompareWithArchive(CheckerContext& context, MonitorEntry& entry, ChangeWriter& out) {
  if (!entry.found()) {
    const std::string not_found =
        out.Text(checks_string::kError) + ":\t" + out.Text(checks_string::kFileNotFound) + "\n";
    out.Log(not_found);
    out.Result(not_found);
    return kUnreadable;
  }
  const std::string archived_path = context.settings.work_directory + DosFileName(entry.path);
  LinePieceReader archived = OpenText(context.machine, archived_path);
  if (!archived.is_open()) {
    out.Finding(out.Text(checks_string::kNoPriorRecord));
    // A directory that holds the copy's name, as the read just found, refuses the copy too: it
    // is not asked again.
    if (archived.error() != EISDIR &&
        context.files.CopyFile(FileServices::CopyMode::kCreate, entry.path, archived_path) == 0) {
      return kUnchanged;
    }
    out.Finding(out.Text(checks_string::kUnableToArchive) + " " + entry.path);
    return kNoResults;
  }
  LinePieceReader current = OpenText(context.machine, entry.path);
  if (!current.is_open()) {
    out.Finding(out.Text(checks_string::kUnableToOpenTarget));
    return kUnreadable;
  }
  const std::string deleted = out.Text(checks_string::kDeletedLine) + " ";
  const std::string added = out.Text(checks_string::kNewLine) + " ";
  const LineComparison compared = CompareLines(
      current, archived, context.settings.change_span,
      [&](LineChange change, long number, std::string_view line) {
        out.Finding((change == LineChange::kDeleted ? deleted : added) + std::to_string(number) +
                    ":\t\"" + std::string(line) + "\"");
      });
  // A file that could not be read to its end must not pass for unchanged, nor be archived
  // from what was read of it.
  if (compared.read_failed) {
    out.Finding(out.Text(checks_string::kUnableToOpenTarget));
    return kUnreadable;
  }
  if (compared.changed) {
    entry.changed = true;
    return kChanged;
  }
  out.Finding(out.Text(checks_string::kNotChanged));
  return kUnchanged;
}

}  // namespace

LineComparison CompareLines(LinePieceReader& current, LinePieceReader& archived, int change_span,
                            const LineChangeReport& report) {
  return Comparison(current, archived, change_span, report).Run();
}

std::int16_t CompareMonitorEntry(CheckerContext& context, MonitorEntry& entry) {
  ShowFile(context, entry.path);
  int error = 0;
  ResultFile results;
  const std::string result_path = MakeResultFile(context, results, error);
  if (result_path.empty()) return kNoResults;
  entry.result_file_name = DosFileName(result_path);
  ChangeWriter out(context, results);
  out.Result(entry.path + "\n\n");
  out.Log("\n\t" + entry.path + "\n");
  const std::int16_t level = CompareWithArchive(context, entry, out);
  // Findings that did not all reach the result file would show the view a wrong picture.
  if (results.Close() != 0) return kNoResults;
  return level;
}

void CompareMonitorList(CheckerContext& context, Group<MonitorEntry>& group) {
  const auto compared = std::count_if(group.entries.begin(), group.entries.end(),
                                      [](const MonitorEntry& entry) { return entry.primary == nullptr; });
  const ResultFilesAhead ahead(context, static_cast<std::size_t>(compared));
  for (MonitorEntry& entry : group.entries) {
    entry.environment_index = group.environment_index;
    if (entry.primary != nullptr) continue;
    entry.level = CompareMonitorEntry(context, entry);
    context.run.RaiseOutcome(TestKind::kChanges, entry.level);
  }
}

}  // namespace vorn
