/*
 * Turns the records of a result file into the rows the result views show. An entry holds the
 * offset of its block; ResultFileReader seeks there, and the blocks of the entry and of those
 * linked behind it are parsed, merged and sorted into one list. ResultTableRecords returns that
 * list with its raw texts, while ResultTableRows adds the lead rows and the display text. Change
 * results take a separate path, as plain lines without records, and the remaining functions build
 * the texts for file lists and single rows.
 */
#include "checker/engine/results/result_rows.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <unordered_set>

#include "checker/engine/core/leading_number.h"
#include "checker/engine/core/settings.h"
#include "checker/engine/core/validation_strings.h"
#include "checker/engine/environment/message_lookup.h"
#include "platform/dos_path.h"
#include "platform/machine.h"
#include "platform/string_loader.h"
#include "platform/text_file.h"

namespace vorn {
namespace {

// The views read result lines into 128-character buffers.
constexpr int kRecordWidth = 128;
constexpr int kMessageWidth = 300;
// MonitoredByText keeps its text below this length, so it returns at most 127 characters.
constexpr std::size_t kStatusLineLimit = 128;
constexpr std::string_view kMonitoredBy =
    "This file was monitored as the result of the following KOR files: ";

// One line cut to the record width; the rest of a longer line is passed over so that the
// next record still starts a line. nullopt at the end of the file.
std::optional<std::string> ReadRecordLine(TextReader& reader) {
  std::optional<std::string> line = reader.ReadLine(kRecordWidth);
  if (!line) return std::nullopt;
  // A piece without '\n' means that the line goes on or the file has ended; nullopt stops the loop
  // in the second case.
  for (std::optional<std::string> rest = line; rest && !rest->ends_with('\n');) {
    rest = reader.ReadLine(kRecordWidth);
  }
  return std::string(StripLineEnd(*line));
}

// The five fields of a record; nullopt for a line with fewer.
std::optional<ResultRow> ParseRecord(std::string_view line) {
  // Only the first four commas separate fields, so the text may hold commas itself: "12,2,7,0,a,b"
  // gives id 12, level 2, message 7, environment index 0 and the text "a,b".
  std::size_t starts[5] = {0, 0, 0, 0, 0};
  for (int field = 1; field < 5; ++field) {
    const std::size_t comma = line.find(',', starts[field - 1]);
    if (comma == std::string_view::npos) return std::nullopt;
    starts[field] = comma + 1;
  }
  // The view passed on runs to the end of the line, not of the field, so this relies on
  // LeadingNumber stopping at the comma.
  const auto number = [&](int field) { return LeadingNumber(line.substr(starts[field])); };
  ResultRow row;
  row.id = static_cast<std::int32_t>(number(0));
  row.level = static_cast<std::int16_t>(number(1));
  row.message = static_cast<std::uint16_t>(number(2));
  row.environment_index = static_cast<std::uint16_t>(number(3));
  row.text = std::string(line.substr(starts[4]));
  return row;
}

// Sorts by ascending id, then by descending level. Levels compare as unsigned, so a negative one
// comes before 3. Equal records give false both ways, as the sort requires.
bool Outranks(const ResultRow& row, const ResultRow& other) {
  if (row.id != other.id) return row.id < other.id;
  return static_cast<std::uint16_t>(row.level) > static_cast<std::uint16_t>(other.level);
}

// The records of one block join those read so far; a heading whose id a record already has
// is dropped. The ids are kept in a set so that a block of thousands of records stays linear.
void ReadBlock(ResultFileReader& results, std::int32_t offset, std::vector<ResultRow>& records,
               std::unordered_set<long>& ids) {
  // A block has no stored length: it ends at an empty line, at a line with fewer than five fields
  // or at the end of the file. An offset that cannot be reached adds no records.
  TextReader* reader = results.At(offset);
  if (reader == nullptr) return;
  while (std::optional<std::string> line = ReadRecordLine(*reader)) {
    if (line->empty()) return;
    std::optional<ResultRow> record = ParseRecord(*line);
    if (!record) return;
    // The insert has to run for findings too, since their ids also suppress later headings. If two
    // blocks both hold heading 12 and a finding for 12, the second heading is dropped but both
    // findings stay.
    if (!ids.insert(record->id).second && !record->finding()) continue;
    records.push_back(std::move(*record));
  }
}

std::string RowText(StringLoader& strings, ResultView view, const ResultRow& record) {
  if (record.finding()) return " \t" + LevelText(strings, record.level) + ":\t" + record.text;
  if (view == ResultView::kVersions) return record.text;
  if (record.id <= 0) return "Line ?????:\t" + record.text;
  char heading[32];
  std::snprintf(heading, sizeof heading, "Line %.5li:\t", record.id);
  return heading + record.text;
}

// Follows duplicate_link from the given entry onwards, so entries linked before it do not
// contribute. One id set serves the whole chain, which is what removes headings repeated between
// blocks.
template <typename Entry>
std::vector<ResultRow> TableRecords(ResultFileReader& results, const Entry& entry) {
  std::vector<ResultRow> records;
  std::unordered_set<long> ids;
  for (const Entry* on_chain = &entry; on_chain != nullptr; on_chain = on_chain->duplicate_link) {
    ReadBlock(results, on_chain->result_offset, records, ids);
  }
  // Stable, so equal records keep the order they were read in.
  std::stable_sort(records.begin(), records.end(), Outranks);
  return records;
}

// Two lead rows, the path and a blank one, come before the records, so record i stands at row i +
// 2.
template <typename Entry>
std::vector<ResultRow> TableRows(StringLoader& strings, ResultView view,
                                 ResultFileReader& results, const Entry& entry) {
  std::vector<ResultRow> rows;
  rows.push_back(ResultRow{entry.path});
  rows.push_back(ResultRow{" "});
  for (ResultRow& record : TableRecords(results, entry)) {
    record.text = RowText(strings, view, record);
    rows.push_back(std::move(record));
  }
  return rows;
}

// The pointers refer into the groups' own entries and stay valid only while the list is neither
// changed nor destroyed.
template <typename Entry>
std::vector<const Entry*> PrimaryEntries(const GroupList<Entry>& list) {
  std::vector<const Entry*> listed;
  for (const Group<Entry>& group : list) {
    for (const Entry& entry : group.entries) {
      if (entry.primary == nullptr) listed.push_back(&entry);
    }
  }
  return listed;
}

}  // namespace

std::string LevelText(StringLoader& strings, std::int16_t level) {
  switch (level) {
    case 0:
      return strings.Text(validation_string::kOk);
    case 1:
      return strings.Text(validation_string::kWarning);
    case 2:
      return strings.Text(validation_string::kError);
    case 3:
      return strings.Text(validation_string::kCritical);
    // A level without a name is shown as its number, so 7 gives "7".
    default:
      return std::to_string(level);
  }
}

std::string FileListRow(StringLoader& strings, ResultView view, std::int16_t level,
                        std::string_view path) {
  // Every level but 0 gets a leading space, and only the changes view puts a colon before the tab.
  std::string row = level == 0 ? std::string() : std::string(" ");
  row += LevelText(strings, level);
  if (view == ResultView::kChanges) row += ':';
  row += '\t';
  row += path;
  return row;
}

// Unlike the other lists, a version entry can own a chain of further copies. Each copy is tested
// by its own primary link, so one can be listed even when the entry that heads its chain is not.
std::vector<const VersionEntry*> ListedEntries(const VersionList& list) {
  std::vector<const VersionEntry*> listed;
  for (const Group<VersionEntry>& group : list) {
    for (const VersionEntry& entry : group.entries) {
      for (const VersionEntry* copy = &entry; copy != nullptr; copy = copy->next_copy.get()) {
        if (copy->primary == nullptr) listed.push_back(copy);
      }
    }
  }
  return listed;
}

std::vector<const MonitorEntry*> ListedEntries(const MonitorList& list) {
  return PrimaryEntries(list);
}

std::vector<const ValidationEntry*> ListedEntries(const ValidationList& list) {
  return PrimaryEntries(list);
}

ResultFileReader::ResultFileReader(Machine& machine, std::string_view result_file) {
  const int fd = machine.OpenToRead(result_file, host_);
  // errno is read only after a failed open, before another call can overwrite it.
  reader_ = TextReader(fd, fd < 0 ? errno : 0);
}

// The returned reader belongs to this object and has a single position, so one block must be read
// to its end before the next call moves it.
TextReader* ResultFileReader::At(std::int32_t offset) {
  if (host_.empty()) return nullptr;
  // A failed read stays in the reader's error; a reader opened afresh has none.
  if (reader_.error() != 0) reader_ = TextReader(host_);
  if (!reader_.is_open() || offset < 0 || !reader_.Seek(offset)) return nullptr;
  return &reader_;
}

// Opens the result file for this one call; a caller with many entries can keep a ResultFileReader
// and use the overloads that take it.
std::vector<ResultRow> ResultTableRows(Machine& machine, StringLoader& strings,
                                       std::string_view result_file, const VersionEntry& entry) {
  ResultFileReader results(machine, result_file);
  return ResultTableRows(strings, results, entry);
}

std::vector<ResultRow> ResultTableRows(Machine& machine, StringLoader& strings,
                                       std::string_view result_file, const ValidationEntry& entry) {
  ResultFileReader results(machine, result_file);
  return ResultTableRows(strings, results, entry);
}

std::vector<ResultRow> ResultTableRecords(Machine& machine, std::string_view result_file,
                                          const VersionEntry& entry) {
  ResultFileReader results(machine, result_file);
  return TableRecords(results, entry);
}

std::vector<ResultRow> ResultTableRecords(Machine& machine, std::string_view result_file,
                                          const ValidationEntry& entry) {
  ResultFileReader results(machine, result_file);
  return TableRecords(results, entry);
}

std::vector<ResultRow> ResultTableRows(StringLoader& strings, ResultFileReader& results,
                                       const VersionEntry& entry) {
  return TableRows(strings, ResultView::kVersions, results, entry);
}

std::vector<ResultRow> ResultTableRows(StringLoader& strings, ResultFileReader& results,
                                       const ValidationEntry& entry) {
  return TableRows(strings, ResultView::kValidations, results, entry);
}

std::vector<ResultRow> ResultTableRecords(ResultFileReader& results, const VersionEntry& entry) {
  return TableRecords(results, entry);
}

std::vector<ResultRow> ResultTableRecords(ResultFileReader& results, const ValidationEntry& entry) {
  return TableRecords(results, entry);
}

std::vector<std::string> ChangeTableRows(Machine& machine, std::string_view work_directory,
                                         const MonitorEntry& entry) {
  std::vector<std::string> rows;
  if (entry.result_file_name.empty()) return rows;
  std::filesystem::path host;
  // The two parts are joined as they are, so work_directory must already end with its separator.
  const int fd = machine.OpenToRead(std::string(work_directory) + entry.result_file_name, host);
  TextReader reader(fd, fd < 0 ? errno : 0);
  std::string line;
  // Pieces are collected until a line end arrives, so a long line stays whole here instead of
  // being cut as in ReadRecordLine. Blank lines become empty rows, and a last line without a line
  // end is added after the loop.
  while (std::optional<std::string> piece = reader.ReadLine(kRecordWidth)) {
    line += *piece;
    if (!line.ends_with('\n')) continue;
    rows.emplace_back(StripLineEnd(line));
    line.clear();
  }
  if (!line.empty()) rows.push_back(line);
  return rows;
}

std::string ExtendedMessage(Machine& machine, StringLoader& strings, MessageCatalogs& catalogs,
                            const Settings& settings, ResultView view, const ResultRow& row) {
  const std::vector<ConfiguredEnvironmentFile>& files = settings.environment_files;
  // The index comes from the result file and may not match the configured files, so it is checked
  // before use; a bad one gives an empty text.
  if (row.environment_index < 0 || static_cast<std::size_t>(row.environment_index) >= files.size()) {
    return {};
  }
  const std::string& path = files[static_cast<std::size_t>(row.environment_index)].path;
  std::string text = SplitDosPath(path).name;
  // Only validation rows carry a message number to look up; the other views get the file's name
  // alone.
  if (view != ResultView::kValidations) return text;
  std::string message;
  FindMessage(machine, strings, catalogs, path, row.message, kMessageWidth, message);
  return text + ": " + message;
}

std::string MonitoredByText(const Settings& settings, const MonitorEntry& entry) {
  std::string text(kMonitoredBy);
  const std::vector<ConfiguredEnvironmentFile>& files = settings.environment_files;
  for (const MonitorEntry* on_chain = &entry; on_chain != nullptr; on_chain = on_chain->duplicate_link) {
    const std::size_t index = static_cast<std::size_t>(on_chain->environment_index);
    if (on_chain->environment_index < 0 || index >= files.size()) continue;
    const std::string piece = DosFileName(files[index].path) + ";";
    // Stops at the first name that does not fit, without trying shorter ones behind it. The
    // opening text has 66 characters, so with names of 12 characters plus ';' four fit (118) and a
    // fifth would reach 131.
    if (text.size() + piece.size() >= kStatusLineLimit) break;
    text += piece;
  }
  return text;
}

}  // namespace vorn
