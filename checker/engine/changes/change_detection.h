#pragma once
// Find changes: every monitored file is compared, line by line, with its archived copy in the
// work directory (the work directory followed by the file's name and extension, so two
// monitored files of one name share a copy), and every deleted and every new line is
// reported with its line number to the change log and to the entry's own result file.
//
// The entry's result file (a new ~KORxxxx.TMP in the work directory, its name kept in the
// entry) holds the monitored path, an empty line, then the findings in the order found, each
// as logged without the leading tabs:
//   Del line 12:\t"DEVICE=C:\DOS\EMM386.EXE"
//   New line 12:\t"DEVICE=C:\DOS\EMM386.EXE NOEMS"
//   Error:\tFile not found.
//   There is no prior record of this file.
//   Unable to create archive copy of C:\CONFIG.SYS
//   Unable to open target file.
//   File has not changed since it was last archived.
//
// Entry levels: 0 unchanged, or seen for the first time and archived now (the copy keeps the
// file's date and time); 1 lines deleted or new (the entry's changed flag is set, so that
// archiving renews its copy); 2 the file was not found, could not be opened, or one of the two
// files could not be read to its end; 3 the result file could not be made or written, or
// the first archived copy could not be made.
#include <cstdint>
#include <functional>
#include <string_view>

#include "checker/engine/changes/line_piece_reader.h"
#include "checker/engine/core/lists.h"

namespace vorn {

struct CheckerContext;

enum class LineChange { kDeleted, kNew };

// Receives each finding: the line's number (in the archived copy for a deleted line, in the
// current file for a new one) and its text without the line end.
using LineChangeReport = std::function<void(LineChange, long line_number, std::string_view text)>;

// What comparing two files found.
struct LineComparison {
  bool changed = false;     // at least one line reported
  bool read_failed = false; // a read or seek failed; the findings stop there
};

// Compares current with archived from where each stands. Lines are read in pieces of at most
// 127 characters (each piece counts as a line) and compared byte for byte, line ends included,
// so a last line without its end differs from the same text with one. Lines that are only a
// line end are passed over but counted. A line of the archived copy that is not among the
// next change_span lines of the current file is reported deleted; otherwise the current line
// is reported new. When one file ends, every remaining line of the
// other is reported, empty ones included. Memory does not grow with the files: each reader
// keeps only the line being compared and, for the current file, the look-ahead after it.
LineComparison CompareLines(LinePieceReader& current, LinePieceReader& archived, int change_span,
                            const LineChangeReport& report);

// Compares one monitored entry and returns its level (above); writes its findings. The
// progress display is shown with the entry's path first, and throws RunCancelled when the run
// was cancelled.
std::int16_t CompareMonitorEntry(CheckerContext& context, MonitorEntry& entry);

// Compares every entry of one environment file's monitor group in order: each gets the
// group's environment index; an entry that names the same file as an earlier one (it has a
// primary entry) is not compared, keeps level 0 and gets no result file; every other entry
// stores its level and raises the changes outcome. Cancel abandons the rest of the group.
void CompareMonitorList(CheckerContext& context, Group<MonitorEntry>& group);

}  // namespace vorn
