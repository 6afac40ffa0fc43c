#include "editor/core/document_reader.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <future>
#include <iterator>
#include <initializer_list>
#include <optional>
#include <utility>

#include "editor/core/entry_lists.h"
#include "editor/core/file_lines.h"
#include "editor/core/key_line.h"
#include "editor/core/message_list.h"
#include "editor/core/record_fields.h"
#include "editor/core/section_keys_end.h"
#include "editor/core/selected_keys.h"
#include "editor/core/two_ended_claims.h"
#include "editor/core/validation_record_text.h"
#include "editor/core/version_entry_text.h"
#include "platform/dos_path.h"
#include "platform/ini_document.h"
#include "platform/machine.h"
#include "platform/profile.h"

namespace vorn {

namespace {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
// Below this many lines a file is read faster than a thread is started.
constexpr std::size_t kLinesWorthAThread = 8192;

// The file's lines, views into its text (lines[n - 1] is line n).
using Lines = std::vector<std::string_view>;

// The file's keys, as the profile functions read them: nullopt for a missing key.
using KeyLookup =
    std::function<std::optional<std::string_view>(std::string_view section, std::string_view key)>;

// Reads keys of one section of the file; widths are characters, as the document holds them.
// A number beyond the range of its field keeps the key's text as written, with a note.
class KeyReader {
 public:
  KeyReader(const KeyLookup& lookup, std::string_view section, const Lines& lines,
            DocumentHeader& header, std::vector<LoadNote>& notes)
      : lookup_(lookup), section_(section), lines_(lines), header_(header), notes_(notes) {}
  std::string Text(std::string_view key, int width) const {
    return std::string(
        lookup_(section_, key).value_or("").substr(0, static_cast<std::size_t>(width)));
  }
  // A header number: 16 bits unless the field is narrower.
  int Number(std::string_view key, int default_value, long lowest = INT16_MIN,
             long highest = INT16_MAX) const {
    const std::optional<std::string_view> value = lookup_(section_, key);
    if (!value) return default_value;
    const long number = LeadingNumber(*value);
    if (number >= lowest && number <= highest) return static_cast<int>(number);
    header_.kept_numbers.insert_or_assign(std::string(key), std::string(*value));
    notes_.push_back(
        {KeyLineNumber(lines_, section_, key), LoadNoteKind::kNumberKept, std::string(*value)});
    return default_value;
  }
  // A flag that the save sets from the contents: any number will do.
  int Flag(std::string_view key, int default_value) const {
    const std::optional<std::string_view> value = lookup_(section_, key);
    return value ? (LeadingNumber(*value) != 0 ? 1 : 0) : default_value;
  }

 private:
  const KeyLookup& lookup_;
  std::string_view section_;
  const Lines& lines_;
  DocumentHeader& header_;
  std::vector<LoadNote>& notes_;
};

// Every key ReadHeader reads: the file is indexed for these alone.
void FindHeaderKeys(std::string_view text, std::optional<SelectedKeys>& keys) {
  keys.emplace(
      text, std::initializer_list<std::string_view>{"KOR_NAME", "KOR_EXTENDED_NAME", "KOR_VERSION", "APP_NAME", "APP_VERSION",
             "EXEC_SUCCESS", "COMPANY_NAME", "COMPANY_ADDR1", "COMPANY_ADDR2", "COMPANY_ADDR3",
             "COMPANY_SUPPORT", "COMPANY_SALES", "FASTPATH", "DUP_SEARCH", "FASTPATHS", "WINDOWS",
             "PATH", "LOCAL_DRIVES", "NET_DRIVES", "GROUP_TITLE", "ENABLED", "CORRECTION",
             "UPDATE", "SUBDIRS", "INDICATOR", "SOURCE"});
}

void ReadHeader(const KeyLookup& lookup, const Lines& lines, DocumentHeader& header,
                std::vector<LoadNote>& notes) {
  namespace limit = document_limit;
  const KeyReader general(lookup, "GENERAL", lines, header, notes);
  GeneralInformation& info = header.general;
  info.name = general.Text("KOR_NAME", limit::kKorName);
  info.description = general.Text("KOR_EXTENDED_NAME", limit::kKorExtendedName);
  info.version = general.Text("KOR_VERSION", limit::kKorVersion);
  info.environment_name = general.Text("APP_NAME", limit::kAppName);
  info.environment_version = general.Text("APP_VERSION", limit::kAppVersion);
  info.exec_success =
      static_cast<std::int8_t>(general.Number("EXEC_SUCCESS", 0, INT8_MIN, INT8_MAX));
  info.format_version = "3.00";

  const KeyReader provider_keys(lookup, "PROVIDER", lines, header, notes);
  ProviderInformation& provider = header.provider;
  provider.company_name = provider_keys.Text("COMPANY_NAME", limit::kProviderText);
  provider.address1 = provider_keys.Text("COMPANY_ADDR1", limit::kProviderText);
  provider.address2 = provider_keys.Text("COMPANY_ADDR2", limit::kProviderText);
  provider.address3 = provider_keys.Text("COMPANY_ADDR3", limit::kProviderText);
  provider.support_phone = provider_keys.Text("COMPANY_SUPPORT", limit::kProviderText);
  provider.sales_phone = provider_keys.Text("COMPANY_SALES", limit::kProviderText);

  SearchCriteria& search = header.search;
  search.fast_path = general.Text("FASTPATH", limit::kFastPath);
  search.duplicate_search = general.Number("DUP_SEARCH", 0);
  search.fast_paths = general.Number("FASTPATHS", 1);
  search.windows = general.Number("WINDOWS", 1);
  search.dos_path = general.Number("PATH", 1);
  search.local_drives = general.Number("LOCAL_DRIVES", 0);
  search.network_drives = general.Number("NET_DRIVES", 0);

  const KeyReader files(lookup, "FILES1", lines, header, notes);
  VersionGroup& group = header.version_group;
  group.title = files.Text("GROUP_TITLE", limit::kGroupTitle);
  group.enabled = files.Flag("ENABLED", 1);
  group.correction = files.Number("CORRECTION", 0);
  group.update = files.Number("UPDATE", 0);
  group.subdirectories = files.Number("SUBDIRS", 0);
  group.indicator = files.Text("INDICATOR", limit::kGroupPath);
  group.source = files.Text("SOURCE", limit::kGroupPath);

  header.monitoring_enabled =
      KeyReader(lookup, "MONITOR1", lines, header, notes).Flag("ENABLED", 1);
  header.validation_enabled =
      KeyReader(lookup, "VALIDATE1", lines, header, notes).Flag("ENABLED", 1);
}

// Whether a line begins with a marker or header, without regard to case. The first
// character is compared here: most lines of the lists differ there already.
bool BeginsWith(std::string_view line, std::string_view marker) {
  return !line.empty() && ToUpperAscii(line[0]) == ToUpperAscii(marker[0]) &&
         StartsWithIgnoreCase(line, marker);
}

// Index of the line after the begin marker of a record list, or kNotFound. The header is the
// first line that begins with "[section]"; the marker the first line from there on that begins
// with it (the search goes on past other section headers).
std::size_t FindRecordList(const Lines& lines, std::string_view section,
                           std::string_view begin_marker) {
  const std::string header = "[" + std::string(section) + "]";
  std::size_t i = 0;
  while (i < lines.size() && !BeginsWith(lines[i], header)) ++i;
  while (i < lines.size() && !BeginsWith(lines[i], begin_marker)) ++i;
  return i < lines.size() ? i + 1 : kNotFound;
}

// Index of the end marker line of a list starting at first, or kNotFound.
std::size_t FindListEnd(const Lines& lines, std::size_t first,
                        std::string_view end_marker) {
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (BeginsWith(lines[i], end_marker)) return i;
  }
  return kNotFound;
}

// The record lines of a list; false (with a note) when it has no end marker.
bool ListLines(const Lines& lines, std::string_view section,
               std::string_view begin_marker, std::string_view end_marker, std::size_t& first,
               std::size_t& end, std::vector<LoadNote>& notes) {
  first = FindRecordList(lines, section, begin_marker);
  if (first == kNotFound) return false;
  end = FindListEnd(lines, first, end_marker);
  if (end != kNotFound) return true;
  notes.push_back({static_cast<int>(first), LoadNoteKind::kListNotEnded, std::string(end_marker)});
  return false;
}

// Places entries read in file order as InsertEntry places them one by one: in their list,
// after every entry of an equal name. One stable sort does that for all, where insertions
// would move the list's tail for each entry of a file that is not in order; a sorted file
// (every file the editor wrote) is not even sorted again.
template <typename Entry>
void PlaceReadEntries(std::vector<Entry>& list) {
  auto before = [](const Entry& a, const Entry& b) { return CompareEntryNames(a.name, b.name) < 0; };
  if (!std::is_sorted(list.begin(), list.end(), before)) {
    std::stable_sort(list.begin(), list.end(), before);
  }
}

template <typename Entry>
void PlaceReadEntries(EntryLists<Entry>& lists) {
  PlaceReadEntries(lists.with_path);
  PlaceReadEntries(lists.without_path);
}

// Room in both lists for an entry of each of count lines, made at once: growing a list step
// by step copies it and touches twice its memory, while room never filled is never touched.
template <typename Entry>
void MakeRoom(EntryLists<Entry>& lists, std::size_t count) {
  lists.with_path.reserve(count);
  lists.without_path.reserve(count);
}

void ReadVersionEntries(const Lines& lines, Document& document, std::vector<LoadNote>& notes) {
  std::size_t first = 0, end = 0;
  if (!ListLines(lines, "FILES1", "FS_BEGIN", "FS_END", first, end, notes)) return;
  MakeRoom(document.versions, end - first);
  for (std::size_t i = first; i < end; ++i) {
    VersionEntry entry;
    if (ReadVersionEntryLine(lines[i], static_cast<int>(i + 1), entry, notes)) {
      ListFor(document.versions, entry.name).push_back(std::move(entry));
    }
  }
  PlaceReadEntries(document.versions);
}

void ReadMonitorEntries(const Lines& lines, Document& document, std::vector<LoadNote>& notes) {
  std::size_t first = 0, end = 0;
  if (!ListLines(lines, "MONITOR1", "MN_BEGIN", "MN_END", first, end, notes)) return;
  MakeRoom(document.monitors, end - first);
  for (std::size_t i = first; i < end; ++i) {
    if (lines[i].empty()) continue;
    MonitorEntry entry;
    entry.source_line = static_cast<int>(i + 1);
    entry.name = ToLowerAscii(lines[i]);
    if (entry.name.size() > static_cast<std::size_t>(document_limit::kEntryName)) {
      notes.push_back({entry.source_line, LoadNoteKind::kTextCut, std::string(lines[i])});
      entry.name.resize(document_limit::kEntryName);
    }
    ListFor(document.monitors, entry.name).push_back(std::move(entry));
  }
  PlaceReadEntries(document.monitors);
}

// The validation records, read one kind at a time as checker and editor both read them: a
// record of a deeper kind than asked for is passed over, a shallower one ends the level and
// stays for the caller.
// The kind of a record of one of the four kinds (its first character a digit, its leading
// number 10, 20, 30 or 40); 0 for any other line.
long RecordKind(std::string_view line) {
  if (line.empty() || line[0] < '0' || line[0] > '9') return 0;
  const long kind = LeadingNumber(line);
  return kind == 10 || kind == 20 || kind == 30 || kind == 40 ? kind : 0;
}

class RecordCursor {
 public:
  // The records from line index first on, read as if the file ended at index end.
  RecordCursor(const Lines& lines, std::size_t first, std::size_t end,
               std::vector<LoadNote>& notes)
      : lines_(lines), next_(first), end_(end), notes_(notes) {}

  bool Next(long kind) {
    while (next_ < end_) {
      const std::size_t i = next_++;
      const std::string_view line = lines_[i];
      if (BeginsWith(line, "VA_END")) {
        Hold(i, 0, true);
        return false;
      }
      if (line.empty() || line[0] == ' ') continue;
      // The checker passes over every line that is no record of a known kind (a comment, a
      // stray word), so the rules after it are read here too.
      const long found = RecordKind(line);
      if (found == 0) {
        notes_.push_back({static_cast<int>(i + 1), LoadNoteKind::kLineNotRecord, {}});
        continue;
      }
      if (found == kind) {
        Hold(i, found, false);
        return true;
      }
      if (found > kind) {
        notes_.push_back({static_cast<int>(i + 1), LoadNoteKind::kRecordSkipped,
                          std::to_string(found)});
        continue;
      }
      Hold(i, found, false);
      return false;
    }
    Hold(kNotFound, 0, true);
    return false;
  }

  long kind() const { return held_kind_; }
  int line_number() const { return static_cast<int>(held_ + 1); }
  // The held record's fields, valid until the next call.
  const RecordFields& Fields() {
    SplitRecordFields(lines_[held_], fields_);
    return fields_;
  }

 private:
  void Hold(std::size_t index, long kind, bool at_end) {
    held_ = index;
    held_kind_ = at_end ? 0 : kind;
  }

  const Lines& lines_;
  std::size_t next_;
  std::size_t end_;
  std::vector<LoadNote>& notes_;
  std::size_t held_ = kNotFound;
  long held_kind_ = 0;
  RecordFields fields_;
};

// The held parameter record, read when the list makes its element: the record is built in
// its place instead of being moved there.
struct HeldParameter {
  RecordCursor& cursor;
  RecordReading& reading;
  operator ParameterRule() const { return ReadParameterRecord(cursor.Fields(), reading); }
};

// Builds the tree from the records, each level as the records of its kind follow.
class TreeReader {
 public:
  TreeReader(RecordCursor& cursor, RecordReading& reading) : cursor_(cursor), reading_(reading) {}

  void ReadFiles(const FileRuleSink& each_file) {
    cursor_.Next(10);
    while (cursor_.kind() == 10) {
      reading_.line = cursor_.line_number();
      FileRule file = ReadFileRecord(cursor_.Fields(), reading_);
      ReadSections(file);
      each_file(file);
    }
  }

 private:
  void ReadSections(FileRule& file) {
    cursor_.Next(20);
    while (cursor_.kind() == 20) {
      reading_.line = cursor_.line_number();
      SectionRule section = ReadSectionRecord(cursor_.Fields(), reading_);
      if (file.sections.empty() && !section.name.empty()) {
        SectionRule unnamed;
        unnamed.requirement = '\0';
        unnamed.level = 0;
        file.sections.push_back(std::move(unnamed));
      }
      ReadLines(section);
      file.sections.push_back(std::move(section));
    }
  }

  void ReadLines(SectionRule& section) {
    cursor_.Next(30);
    while (cursor_.kind() == 30) {
      reading_.line = cursor_.line_number();
      LineRule line = ReadLineRecord(cursor_.Fields(), reading_);
      ReadParameters(line);
      section.lines.push_back(std::move(line));
    }
  }

  // Lines of a file mostly have as many parameters as the line before: the list is made that
  // long at once, and fitted when it was not.
  void ReadParameters(LineRule& line) {
    int positional = 0;
    line.parameters.reserve(expected_parameters_);
    cursor_.Next(40);
    while (cursor_.kind() == 40) {
      reading_.line = cursor_.line_number();
      ParameterRule& parameter = line.parameters.emplace_back(HeldParameter{cursor_, reading_});
      parameter.position = parameter.style == 'p' ? ++positional : 0;
      cursor_.Next(40);
    }
    expected_parameters_ = line.parameters.size();
    if (line.parameters.capacity() != expected_parameters_) line.parameters.shrink_to_fit();
  }

  RecordCursor& cursor_;
  RecordReading& reading_;
  std::size_t expected_parameters_ = 0;
};

void ReadRecords(const Lines& lines, std::size_t first, std::size_t end,
                 const MessagesByNumber& messages, std::vector<LoadNote>& notes,
                 const FileRuleSink& each_file) {
  RecordReading reading{0, notes, messages};
  RecordCursor cursor(lines, first, end, notes);
  TreeReader(cursor, reading).ReadFiles(each_file);
}

// The index of the first file record of the list from line index from on, before end;
// kNotFound when there is none.
std::size_t NextFileRecord(const Lines& lines, std::size_t from, std::size_t end) {
  for (std::size_t i = from; i < end; ++i) {
    if (RecordKind(lines[i]) == 10) return i;
  }
  return kNotFound;
}

// The validation record list (from VA_BEGIN of [VALIDATE1] to VA_END or the end of the file)
// cut into pieces that each begin at a file record, the first at the list's start: reading
// one record after the other starts a file rule there too, as it ends the one before, so
// each piece reads as if the list began or ended there. A piece holds at least kPieceLines
// lines where the file rules allow, so that there are few pieces however small the rules.
class RecordPieces {
 public:
  explicit RecordPieces(const Lines& lines) {
    const std::size_t first = FindRecordList(lines, "VALIDATE1", "VA_BEGIN");
    if (first == kNotFound) return;
    end_ = FindListEnd(lines, first, "VA_END");
    if (end_ == kNotFound) end_ = lines.size();
    for (std::size_t start = first; start != kNotFound;
         start = NextFileRecord(lines, start + kPieceLines, end_)) {
      starts_.push_back(start);
    }
  }

  std::size_t size() const { return starts_.size(); }
  std::size_t begin(std::size_t piece) const { return starts_[piece]; }
  std::size_t end(std::size_t piece) const {
    return piece + 1 < starts_.size() ? starts_[piece + 1] : end_;
  }

 private:
  static constexpr std::size_t kPieceLines = 256;
  std::vector<std::size_t> starts_;
  std::size_t end_ = 0;
};

// What a piece read from the back gives, handed on after everything read from the front.
struct PieceRead {
  std::vector<FileRule> files;
  std::vector<LoadNote> notes;
};

// The sink that keeps every file rule in the document.
FileRuleSink AddingTo(Document& document) {
  return [&document](FileRule& file) { document.files.push_back(std::move(file)); };
}

void ReadLists(const Lines& lines, Document& document, std::vector<LoadNote>& notes,
               const FileRuleSink& each_file) {
  // The messages first: the records refer to them by number.
  std::vector<LoadNote> message_notes;
  ReadMessageViews(lines, document, message_notes);
  const MessagesByNumber messages = IndexMessagesByNumber(document.messages);
  // Each part notes apart, the notes then joined in file order. In a large file the version
  // entries are read beside the rest, in a thread that then helps with the records, whose
  // pieces another thread reads from the back as well; this one reads the monitor entries
  // and the records from the front, and the version entries itself when no thread came to
  // them. The parts share nothing but the lines and the message numbers, which none changes.
  const RecordPieces pieces(lines);
  TwoEndedClaims claims(pieces.size());
  std::vector<PieceRead> from_back(pieces.size());
  std::vector<LoadNote> version_notes;
  std::atomic<bool> versions_taken = false;
  const auto read_versions = [&] {
    if (!versions_taken.exchange(true)) ReadVersionEntries(lines, document, version_notes);
  };
  const auto read_from_back = [&] {
    while (const std::optional<std::size_t> piece = claims.Back()) {
      PieceRead& read = from_back[*piece];
      ReadRecords(lines, pieces.begin(*piece), pieces.end(*piece), messages, read.notes,
                  [&read](FileRule& file) { read.files.push_back(std::move(file)); });
    }
  };
  std::future<void> helpers[2];
  if (lines.size() >= kLinesWorthAThread) {
    constexpr std::launch kPolicy = std::launch::async | std::launch::deferred;
    helpers[0] = std::async(kPolicy, [&] {
      read_versions();
      read_from_back();
    });
    helpers[1] = std::async(kPolicy, read_from_back);
  }
  std::vector<LoadNote> monitor_notes;
  ReadMonitorEntries(lines, document, monitor_notes);
  std::vector<LoadNote> record_notes;
  while (const std::optional<std::size_t> piece = claims.Front()) {
    ReadRecords(lines, pieces.begin(*piece), pieces.end(*piece), messages, record_notes,
                each_file);
  }
  read_versions();
  for (std::future<void>& helper : helpers) {
    if (helper.valid()) helper.get();
  }
  for (PieceRead& read : from_back) {
    for (FileRule& file : read.files) each_file(file);
    record_notes.insert(record_notes.end(), std::make_move_iterator(read.notes.begin()),
                        std::make_move_iterator(read.notes.end()));
  }
  for (std::vector<LoadNote>* part :
       {&version_notes, &monitor_notes, &message_notes, &record_notes}) {
    notes.insert(notes.end(), std::make_move_iterator(part->begin()),
                 std::make_move_iterator(part->end()));
  }
}

void ReadText(std::string_view text, const KeyLookup& keys, Document& document,
              std::vector<LoadNote>& notes, const FileRuleSink& each_file) {
  const Lines lines = SplitFileLines(text);
  // The lists first, as they need nothing of the header while its keys may still be being
  // found; their notes follow the header's.
  std::vector<LoadNote> list_notes;
  ReadLists(lines, document, list_notes, each_file);
  ReadHeader(keys, lines, document.header, notes);
  if (const int line = LineOfCtrlZHidingText(text); line != 0) {
    notes.push_back({line, LoadNoteKind::kTextAfterCtrlZ, {}});
  }
  notes.insert(notes.end(), std::make_move_iterator(list_notes.begin()),
               std::make_move_iterator(list_notes.end()));
}

}  // namespace

KorFormat ReadKorFormat(Profiles& profiles, std::string_view dos_path, std::string& value) {
  // The file is read only as far as decides its [GENERAL] keys: a large file's format is
  // known from its first lines.
  std::string text;
  SectionKeysEnd general("GENERAL");
  std::optional<std::size_t> decided;
  const auto enough = [&general, &decided](std::string_view start) {
    decided = general.Find(start);
    return decided.has_value();
  };
  const std::optional<std::string> host = profiles.ProfilePath(dos_path);
  if (!host || ReadFileStart(*host, text, enough) != 0) text.clear();
  const SelectedKeys keys(std::string_view(text).substr(0, decided.value_or(text.size())),
                          {"KOR_FORMAT"});
  value = std::string(
      keys.Value("GENERAL", "KOR_FORMAT").value_or("1").substr(0, document_limit::kKorFormat));
  if (value == "3.00") return KorFormat::kCurrent;
  if (value == "2.00") return KorFormat::kOlder;
  return KorFormat::kUnsupported;
}

void ReadDocumentLists(const std::vector<std::string>& lines, Document& document,
                       std::vector<LoadNote>& notes) {
  ReadLists(Lines(lines.begin(), lines.end()), document, notes, AddingTo(document));
}

void ReadDocumentText(std::string_view text, const IniDocument& keys, Document& document,
                      std::vector<LoadNote>& notes) {
  ReadDocumentText(text, keys, document, notes, AddingTo(document));
}

void ReadDocumentText(std::string_view text, const IniDocument& keys, Document& document,
                      std::vector<LoadNote>& notes, const FileRuleSink& each_file) {
  const KeyLookup lookup = [&keys](std::string_view section, std::string_view key) {
    return keys.Value(section, key);
  };
  ReadText(text, lookup, document, notes, each_file);
}

int ReadDocument(Machine& machine, Profiles& profiles, std::string_view dos_path,
                 Document& document, std::vector<LoadNote>& notes) {
  // The file the profile functions would read (a bare name in the Windows directory); when
  // that cannot be read, the machine's file of that path tells why.
  std::string text;
  int error = ENOENT;
  if (const std::optional<std::string> host = profiles.ProfilePath(dos_path)) {
    error = ReadFileText(*host, text);
  }
  if (error != 0) {
    const std::optional<std::filesystem::path> host = machine.ToHost(dos_path);
    error = host ? ReadFileText(*host, text) : ENOENT;
  }
  if (error != 0) {
    const KeyLookup none = [](std::string_view, std::string_view) -> std::optional<std::string_view> {
      return std::nullopt;
    };
    ReadHeader(none, {}, document.header, notes);
    return error;
  }
  // The keys are found while the lines are split: both only read the text. The first key
  // read waits for them.
  std::optional<SelectedKeys> keys;
  std::future<void> found = std::async(std::launch::async | std::launch::deferred,
                                       [&text, &keys] { FindHeaderKeys(text, keys); });
  const KeyLookup lookup = [&found, &keys](std::string_view section, std::string_view key) {
    if (found.valid()) found.get();
    return keys->Value(section, key);
  };
  ReadText(text, lookup, document, notes, AddingTo(document));
  return 0;
}

}  // namespace vorn
