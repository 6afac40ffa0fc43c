#include "editor/core/plain_records.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/core/document_reader.h"
#include "editor/core/entry_lists.h"
#include "editor/core/version_entry_text.h"
#include "platform/dos_path.h"
#include "platform/ini_document.h"

namespace vorn {

namespace {

namespace limit = document_limit;

constexpr char kCtrlZ = 0x1A;

// The ranges the record readers take a number in; beyond them a record keeps its fields.
bool IsLevel(long value) { return value >= INT16_MIN && value <= INT16_MAX; }
bool IsWord(unsigned long value) { return value <= UINT16_MAX; }
bool IsLong(unsigned long value) { return value <= UINT32_MAX; }
bool Within(std::string_view text, int width) {
  return text.size() <= static_cast<std::size_t>(width);
}

// The readers lower-case the names of both lists.
bool HasCapital(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A list line that begins with '[' could be the line a search for a section header finds
// (the messages are found by the first line that begins with "[MESSAGES"), and one that begins
// like a marker the line a search for the marker finds.
bool FoolsNoSearch(std::string_view name) {
  if (name.empty()) return true;
  switch (ToUpperAscii(name[0])) {  // the first character rules out most names at once
    case '[':
      return false;
    case 'F':
      return !StartsWithIgnoreCase(name, "FS_");
    case 'M':
      return !StartsWithIgnoreCase(name, "MN_");
    case 'V':
      return !StartsWithIgnoreCase(name, "VA_");
    default:
      return true;
  }
}

bool PlainEntryName(std::string_view name) {
  return Within(name, limit::kEntryName) && !HasCapital(name) && FoolsNoSearch(name);
}

bool PlainVersionEntry(const VersionEntry& entry) {
  // A kept value may read as one of the forms, and be written otherwise.
  if (entry.kept_value || !PlainEntryName(entry.name)) return false;
  if (entry.form != VersionEntryForm::kAttributes) {
    // A text search holds no '"' (it would not be written); bytes are read from their digits,
    // of which there must be some.
    return Within(entry.search, limit::kSearchText) && IsLevel(entry.search_level) &&
           (entry.form == VersionEntryForm::kTextSearch || !entry.search.empty());
  }
  if (entry.size_check && !IsLevel(entry.size_level)) return false;
  // The reader corrects a month or day it cannot take, and an hour or minute; the year of a
  // date word is always one it takes.
  if (entry.date_check) {
    const int month = DosDateMonth(entry.date);
    const int day = DosDateDay(entry.date);
    if (month < 1 || month > 12 || day < 1) return false;
  }
  if (entry.time_check && (DosTimeHour(entry.time) > 23 || DosTimeMinute(entry.time) > 59)) {
    return false;
  }
  return !(entry.date_check || entry.time_check) ||
         (IsLevel(entry.older_level) && IsLevel(entry.same_level) && IsLevel(entry.newer_level));
}

bool PlainMonitorEntry(const MonitorEntry& entry) { return PlainEntryName(entry.name); }

// The lists as the reader places what it reads in file order: by whether a name has a path,
// and already sorted, so that no entry moves. One pass over each list: they are long.
template <typename Entry, typename Plain>
bool PlainList(const std::vector<Entry>& list, bool with_path, Plain&& plain) {
  const Entry* previous = nullptr;
  for (const Entry& entry : list) {
    if (NameHasPath(entry.name) != with_path || !plain(entry) ||
        (previous != nullptr && CompareEntryNames(entry.name, previous->name) < 0)) {
      return false;
    }
    previous = &entry;
  }
  return true;
}

template <typename Entry, typename Plain>
bool PlainLists(const EntryLists<Entry>& lists, Plain&& plain) {
  return PlainList(lists.with_path, true, plain) && PlainList(lists.without_path, false, plain);
}

// Numbered 1, 2, 3 ... as a save numbers them, so that every record's message number names
// the message it was written for; a text the reader takes whole.
bool PlainMessages(const std::vector<Message>& messages) {
  int number = 0;
  return std::all_of(messages.begin(), messages.end(), [&number](const Message& message) {
    return message.number == ++number && !message.text.empty() &&
           Within(message.text, limit::kMessageText) &&
           message.text.find('|') == std::string::npos;
  });
}

// Record fields: texts hold no separator or line end, letters are no NUL (such a record is
// not written at all).
bool PlainCommon(const RuleCommon& rule) { return rule.kept_fields.empty() && IsLevel(rule.level); }

bool PlainParameter(const ParameterRule& parameter) {
  if (!PlainCommon(parameter) || !Within(parameter.name, limit::kParameterName) ||
      parameter.value_count < 0 || parameter.value_count > limit::kValueSlots ||
      !IsWord(parameter.reserved_word) || !IsLong(parameter.reserved_long1) ||
      !IsLong(parameter.reserved_long2)) {
    return false;
  }
  return std::all_of(parameter.values, parameter.values + parameter.value_count,
                     [](const ValueSlot& slot) { return Within(slot.text, limit::kValueText); });
}

bool PlainLine(const LineRule& line) {
  return PlainCommon(line) && Within(line.text, limit::kLineText) &&
         IsWord(line.reserved_word) && IsLong(line.reserved_long1) &&
         IsLong(line.reserved_long2) &&
         std::all_of(line.parameters.begin(), line.parameters.end(), PlainParameter);
}

bool PlainSection(const SectionRule& section) {
  // The unnamed section is written as its kind alone, whatever its fields hold.
  const bool fields = section.name.empty()
                          ? section.kept_fields.empty()
                          : PlainCommon(section) && Within(section.name, limit::kSectionName) &&
                                IsWord(section.reserved_word) &&
                                IsLong(section.reserved_long1) && IsLong(section.reserved_long2);
  return fields && std::all_of(section.lines.begin(), section.lines.end(), PlainLine);
}

}  // namespace

bool PlainFileRule(const FileRule& file) {
  // The reader puts an unnamed section before a file's first section when that is named.
  return PlainCommon(file) && Within(file.name, limit::kFileName) &&
         IsWord(file.reserved_word1) && IsWord(file.reserved_word2) &&
         IsLong(file.reserved_long1) && IsLong(file.reserved_long2) &&
         (file.sections.empty() || file.sections.front().name.empty()) &&
         std::all_of(file.sections.begin(), file.sections.end(), PlainSection);
}

namespace {

// A save sets the three flags from the contents; the text holds them so set.
bool FlagsFollowContents(const Document& document) {
  const DocumentHeader& header = document.header;
  return header.version_group.enabled == (document.versions.empty() ? 0 : 1) &&
         header.monitoring_enabled == (document.monitors.empty() ? 0 : 1) &&
         header.validation_enabled == (document.files.empty() ? 0 : 1);
}

// The header read back from the keys before the first record list, as the check reads them,
// is the document's, without a note.
bool HeaderReadsBack(const Document& document, std::string_view text) {
  const std::size_t lists = text.find("\r\nFS_BEGIN\r\n");
  if (lists == std::string_view::npos) return false;
  const IniDocument keys{std::string(text.substr(0, lists))};
  Document reread;
  std::vector<LoadNote> notes;
  ReadDocumentText(keys.text(), keys, reread, notes);
  if (!notes.empty()) return false;
  // What the writer does not take from the document: the format it writes, the flags it
  // writes of the contents (which are the document's when everything else reads back).
  const DocumentHeader& header = document.header;
  reread.header.general.format_version = header.general.format_version;
  reread.header.version_group.enabled = header.version_group.enabled;
  reread.header.monitoring_enabled = header.monitoring_enabled;
  reread.header.validation_enabled = header.validation_enabled;
  return reread.header == header;
}

}  // namespace

bool ReadsBackPlainly(const Document& document, bool files_plain, std::string_view text,
                      std::string_view stamp) {
  return files_plain && FlagsFollowContents(document) && stamp.find_first_of("\r\n") == std::string_view::npos &&
         text.find(kCtrlZ) == std::string_view::npos && PlainMessages(document.messages) &&
         PlainLists(document.versions, PlainVersionEntry) &&
         PlainLists(document.monitors, PlainMonitorEntry) &&
         HeaderReadsBack(document, text);
}

}  // namespace vorn
