#pragma once
// What the result views show after a run, as rows of text: the file list of each view, the
// table of the selected file, and the status-line text of a selected row. The checker's
// windows and vorncheck --report show the same rows.
//
// File list: one row per entry that names no file an earlier entry of its list names (no
// primary entry), in list order; the versions view lists every further copy of a file after
// its entry. A row is the level text, a tab and the path (the changes view puts a colon
// before the tab); every level text but "OK" is preceded by a blank.
//
// Table of a version or validation entry: its path, a row holding a single blank, then the
// records of the entry and of every later entry on its duplicate chain, read from the result
// file at each one's result offset up to an empty line or the end of the file. Lines are cut
// to 127 characters; a line with fewer than five fields ends that entry's records. Rows are
// ordered by id, then by level taken as unsigned (so a heading comes before its findings and
// higher levels before lower), equal rows in the order read; a heading whose id a row already
// has is dropped, so a line found by several rules shows once with all its findings. A
// finding reads " \t<level>:\t<text>"; a heading reads "Line 00012:\t<text>" in the
// validation view ("Line ?????:\t<text>" for ids of 0 and below) and is its text alone in
// the versions view. A result file that cannot be read gives the first two rows only.
//
// Table of a monitored file: the lines of its change result file in the work directory; none
// when the entry has no result file or it cannot be read.
//
// Level texts are "OK", "Warning", "Error", "Critical" (strings 30, 2, 3, 20); a level
// outside 0-3 shows its number.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "checker/engine/core/lists.h"
#include "checker/engine/core/message_catalogs.h"
#include "platform/text_file.h"

namespace vorn {

class Machine;
class StringLoader;
struct Settings;

enum class ResultView { kVersions, kChanges, kValidations };

struct ResultRow {
  std::string text;
  std::int16_t level = -1;  // -1: a heading, or the path and blank rows
  unsigned message = 0;
  int environment_index = -1;  // -1: the path and blank rows, which belong to no file
  long id = 0;  // the record's key: a line number in the validation view; 0 for path and blank
  bool finding() const { return level != -1; }
};

std::string LevelText(StringLoader& strings, std::int16_t level);
std::string FileListRow(StringLoader& strings, ResultView view, std::int16_t level,
                        std::string_view path);

std::vector<const VersionEntry*> ListedEntries(const VersionList& list);
std::vector<const MonitorEntry*> ListedEntries(const MonitorList& list);
std::vector<const ValidationEntry*> ListedEntries(const ValidationList& list);

// One result file kept open while a report reads the tables of all its entries, so that the
// file is opened and read once rather than once per entry. Keep it for one report only: a
// table may come from the block it read last, so a change made to the file meanwhile is seen
// by the next reader, not by this one. After a read error the file is opened afresh.
class ResultFileReader {
 public:
  ResultFileReader(Machine& machine, std::string_view result_file);
  // The reader positioned at offset; nullptr when the file cannot be read there.
  TextReader* At(std::int32_t offset);

 private:
  std::filesystem::path host_;  // empty: the path names no file of the machine
  TextReader reader_;
};

std::vector<ResultRow> ResultTableRows(Machine& machine, StringLoader& strings,
                                       std::string_view result_file, const VersionEntry& entry);
std::vector<ResultRow> ResultTableRows(Machine& machine, StringLoader& strings,
                                       std::string_view result_file, const ValidationEntry& entry);
// The records of the same table in the same order, without the path and blank rows and with
// each text as recorded (no level or line in front of it), for reports that lay them out
// themselves.
std::vector<ResultRow> ResultTableRecords(Machine& machine, std::string_view result_file,
                                          const VersionEntry& entry);
std::vector<ResultRow> ResultTableRecords(Machine& machine, std::string_view result_file,
                                          const ValidationEntry& entry);
// The same, read through a result file kept open for many tables.
std::vector<ResultRow> ResultTableRows(StringLoader& strings, ResultFileReader& results,
                                       const VersionEntry& entry);
std::vector<ResultRow> ResultTableRows(StringLoader& strings, ResultFileReader& results,
                                       const ValidationEntry& entry);
std::vector<ResultRow> ResultTableRecords(ResultFileReader& results, const VersionEntry& entry);
std::vector<ResultRow> ResultTableRecords(ResultFileReader& results, const ValidationEntry& entry);
std::vector<std::string> ChangeTableRows(Machine& machine, std::string_view work_directory,
                                         const MonitorEntry& entry);

// The status line for a selected finding or heading: the name of the row's environment file
// (without directory and extension), in the validation view followed by ": " and the
// provider's extended message of the row's number ("No further information available." when
// there is none; the messages as catalogs keep them). Empty for a row of no environment file.
std::string ExtendedMessage(Machine& machine, StringLoader& strings, MessageCatalogs& catalogs,
                            const Settings& settings, ResultView view, const ResultRow& row);

// The status line of the changes table: "This file was monitored as the result of the
// following KOR files: " and the file name of each environment file on the entry's duplicate
// chain, each followed by ";", as many as keep the text below 128 characters.
std::string MonitoredByText(const Settings& settings, const MonitorEntry& entry);

}  // namespace vorn
