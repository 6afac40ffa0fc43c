#include "editor/core/read_back.h"

#include <algorithm>
#include <optional>

#include "editor/core/document_reader.h"
#include "editor/core/document_writer.h"
#include "editor/core/message_list.h"
#include "editor/core/plain_records.h"
#include "editor/core/validation_record_text.h"
#include "platform/ini_document.h"

namespace vorn {

namespace {

// Where text from at differs from piece: kReadsBackTheSame when it holds piece there.
std::size_t Difference(std::string_view text, std::size_t at, std::string_view piece) {
  const std::string_view rest = text.substr(std::min(at, text.size()));
  // Mostly the same: compared in one piece first, then searched byte by byte for where not.
  if (rest.substr(0, piece.size()) == piece) return kReadsBackTheSame;
  const auto differs = std::mismatch(rest.begin(), rest.end(), piece.begin(), piece.end());
  return at + static_cast<std::size_t>(differs.first - rest.begin());
}

// One read-back with the records written again compared from records_at. The records'
// place in the writing is known only once everything is read: when it is not records_at,
// the answer is nullopt and records_at is set to it.
std::optional<std::size_t> CompareReadBack(std::string_view text, std::string_view stamp,
                                           const IniDocument& keys, std::size_t& records_at,
                                           std::vector<LoadNote>& notes) {
  Document reread;
  notes.clear();
  MessageNumbers numbers;
  bool numbered = false;
  bool writable = true;
  bool any_file = false;
  std::size_t at = records_at;
  std::size_t records_differ = kReadsBackTheSame;
  std::string records;
  // Each file rule is written again in full even past a difference: a record that cannot be
  // written at all makes the whole writing fail, wherever it lies.
  ReadDocumentText(text, keys, reread, notes, [&](FileRule& file) {
    any_file = true;
    if (!numbered) {
      // The messages are read before the records, and a save numbers them 1, 2, 3 ...
      RenumberMessages(reread.messages);
      numbers = IndexMessageNumbers(reread.messages);
      numbered = true;
    }
    records.clear();
    WriteProblem problem;
    writable = FormatFileRecords(file, numbers, records, problem) && writable;
    if (writable && records_differ == kReadsBackTheSame) {
      records_differ = Difference(text, at, records);
      at += records.size();
    }
  });
  PrepareForSaving(reread);
  reread.header.validation_enabled = any_file ? 1 : 0;  // its files were not kept
  std::string around;
  std::size_t split = 0;
  WriteProblem problem;
  if (!writable || !FormatDocumentAroundRecords(reread, stamp, around, split, problem)) return 0;
  if (split != records_at) {
    records_at = split;
    return std::nullopt;
  }
  const std::string_view written(around);
  if (const std::size_t differs = Difference(text, 0, written.substr(0, split));
      differs != kReadsBackTheSame) {
    return differs;
  }
  if (records_differ != kReadsBackTheSame) return records_differ;
  const std::string_view after = written.substr(split);
  if (const std::size_t differs = Difference(text, at, after); differs != kReadsBackTheSame) {
    return differs;
  }
  const std::size_t written_size = at + after.size();
  return written_size == text.size() ? kReadsBackTheSame : written_size;
}

}  // namespace

std::size_t ReadBackDifference(std::string_view text, std::string_view stamp,
                               std::vector<LoadNote>& notes) {
  // Every key is written in the first sections, before the first record list, and nothing
  // after them comes before them: the profile of that part reads each key as the profile of
  // the whole text does. (The lists' sections hold only their ENABLED flags, which a save sets
  // from the contents.)
  const IniDocument keys(std::string(text.substr(0, text.find("\r\nFS_BEGIN\r\n"))));
  constexpr std::string_view kRecordsBegin = "\r\nVA_BEGIN\r\n";
  const std::size_t marker = text.find(kRecordsBegin);
  std::size_t records_at = marker == std::string_view::npos ? 0 : marker + kRecordsBegin.size();
  std::optional<std::size_t> differs = CompareReadBack(text, stamp, keys, records_at, notes);
  // A second read finds the records where the first found the writing puts them.
  if (!differs) differs = CompareReadBack(text, stamp, keys, records_at, notes);
  return differs.value_or(0);
}

std::size_t ReadBackDifference(const Document& document, bool files_plain, std::string_view text,
                               std::string_view stamp, std::vector<LoadNote>& notes) {
  if (ReadsBackPlainly(document, files_plain, text, stamp)) {
    notes.clear();
    return kReadsBackTheSame;
  }
  return ReadBackDifference(text, stamp, notes);
}

}  // namespace vorn
