/*
 * Looks at one file from two sides: as raw lines, which give lengths and line numbers, and as the
 * Document that ReadDocument builds, which gives names, rules and load notes. LintEnvironmentFile
 * gets both and runs the Lint functions one after the other. They share no state but the caller's
 * list, to which each adds through Findings in its own order. A sort by line at the end puts the
 * list in file order.
 */
#include "editor/core/kor_lint.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "common/vorncomm.h"
#include "editor/core/document_reader.h"
#include "editor/core/editor_strings.h"
#include "editor/core/entry_lists.h"
#include "editor/core/file_lines.h"
#include "editor/core/file_name_check.h"
#include "editor/core/key_line.h"
#include "editor/core/parameter_value.h"
#include "editor/core/text_format.h"
#include "editor/core/validation_tree.h"
#include "platform/dos_path.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/string_loader.h"

namespace vorn {

namespace {

constexpr std::size_t kLongestCheckerRecord = 255;
constexpr std::size_t kLongestEditorLine = 298;
constexpr int kStampWidth = 128;

// Lines of the validation records, as indexes [first, end).
void RecordLines(const std::vector<std::string_view>& lines, std::size_t& first, std::size_t& end) {
  std::size_t i = 0;
  while (i < lines.size() && !StartsWithIgnoreCase(lines[i], "[VALIDATE1]")) ++i;
  while (i < lines.size() && !StartsWithIgnoreCase(lines[i], "VA_BEGIN")) ++i;
  // The search for VA_BEGIN goes on from where the section was found, so one standing earlier does
  // not count. If either is missing, both indexes become lines.size() and the range is empty; if
  // only VA_END is missing, the range runs to the end of the file.
  first = i < lines.size() ? i + 1 : lines.size();
  end = first;
  while (end < lines.size() && !StartsWithIgnoreCase(lines[end], "VA_END")) ++end;
}

class Findings {
 public:
  Findings(StringLoader& strings, std::vector<LintFinding>& findings)
      : strings_(strings), findings_(findings) {}

  void Add(int line, std::string text) { findings_.push_back({line, std::move(text)}); }
  // The arguments go on by value to a format, so callers pass strings as c_str(), and those
  // strings must live until the call returns.
  template <typename... Args>
  void AddString(int line, int id, Args... args) {
    Add(line, FormatText(strings_.Text(id), args...));
  }
  // name: "ERROR: ..." for a failed name or value check.
  void AddCheck(int line, const std::string& name, int error) {
    Add(line, name + ": " + strings_.Text(error));
  }
  StringLoader& strings() { return strings_; }

 private:
  StringLoader& strings_;
  std::vector<LintFinding>& findings_;
};

void LintLineLengths(const std::vector<std::string_view>& lines, Findings& out) {
  std::size_t first = 0, end = 0;
  RecordLines(lines, first, end);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t length = lines[i].size();
    const int line = static_cast<int>(i + 1);
    // The larger limit is tested first, so a line gets one finding at most. A record line of 300
    // characters is reported for the editor, one of 256 for the checker, and one of 255 not at
    // all; outside the records, 256 is no finding either.
    if (length > kLongestEditorLine) {
      out.AddString(line, editor_string::kLintLongerThanEditor, static_cast<int>(length));
    } else if (length > kLongestCheckerRecord && i >= first && i < end) {
      out.AddString(line, editor_string::kLintLongerThanChecker, static_cast<int>(length));
    }
  }
}

// A name stamp as the stamp library writes it: what it decodes to, written again, is the stamp
// itself (whose digits may have been retyped in capitals, which decode alike).
bool IsLibraryStamp(const std::string& stamp, const char* decoded) {
  // Two characters for each one of the decoded name and one for the closing null: a name of five
  // characters needs 11.
  std::vector<char> written(2 * std::char_traits<char>::length(decoded) + 1);
  ENCRYPTSTRING(written.data(), decoded);
  // Only the stamp is lowered, so the comparison relies on ENCRYPTSTRING writing its digits in
  // lower case.
  return ToLowerAscii(stamp) == written.data();
}

void LintHeader(Profiles& profiles, const std::vector<std::string_view>& lines,
                std::string_view dos_path, Findings& out) {
  // Editors of today may put a UTF-8 byte order mark before the text; to the programs it is
  // text of the first line, which so is no section header any more.
  if (!lines.empty() && lines.front().starts_with("\xEF\xBB\xBF")) {
    out.AddString(1, editor_string::kLintByteOrderMark);
  }
  std::string format;
  if (ReadKorFormat(profiles, dos_path, format) == KorFormat::kUnsupported) {
    // An absent key and a value that is not supported both come back as kUnsupported; looking the
    // key up again tells which of the two texts fits.
    const bool missing = !profiles.Snapshot(dos_path).Value("GENERAL", "KOR_FORMAT");
    out.AddString(KeyLineNumber(lines, "GENERAL", "KOR_FORMAT"),
                  missing ? editor_string::kLintNoFormat : editor_string::kLintUnsupportedFormat,
                  format.c_str());
  }
  const std::string stamp =
      profiles.GetPrivateProfileString("GENERAL", "CHECKSUM", "", kStampWidth, dos_path);
  // Without such a key this is the section's line, or 1, so the finding about a missing stamp
  // still has a line to name.
  const int stamp_line = KeyLineNumber(lines, "GENERAL", "CHECKSUM");
  const std::string name = DosFileName(dos_path);
  if (stamp.empty()) {
    out.AddString(stamp_line, editor_string::kLintNoStamp);
    return;
  }
  // Two stamp characters decode to one, with room for the closing null: a stamp of ten needs six.
  std::vector<char> decoded(stamp.size() / 2 + 1);
  DECRYPTSTRING(decoded.data(), stamp.c_str());
  if (EqualsIgnoreCase(decoded.data(), name)) return;
  // Only a stamp that names another file gets here. If it survives the round trip, its decoded
  // name is worth quoting in the finding; otherwise the decoded text may be anything, and only the
  // file's own name is given.
  if (!IsLibraryStamp(stamp, decoded.data())) {
    out.AddString(stamp_line, editor_string::kLintForeignStamp, name.c_str());
  } else {
    out.AddString(stamp_line, editor_string::kLintWrongStamp, decoded.data(), name.c_str());
  }
}

void LintFastPath(const Document& document, const std::vector<std::string_view>& lines,
                  Findings& out) {
  const std::string& fast_path = document.header.search.fast_path;
  const int line = KeyLineNumber(lines, "GENERAL", "FASTPATH");
  std::size_t start = 0;
  // With <= an empty path or one ending in ';' yields a last empty element, which CheckPathName
  // accepts. For "C:\A;C:\B", of nine characters, start takes the values 0, 5 and 10, and 10 ends
  // the loop.
  while (start <= fast_path.size()) {
    std::size_t stop = fast_path.find(';', start);
    if (stop == std::string::npos) stop = fast_path.size();
    const std::string element = fast_path.substr(start, stop - start);
    // Elements are checked as directories, so no file part is asked for. All of them are reported
    // on the one FASTPATH line.
    if (const int error = CheckPathName(element, false)) {
      out.AddString(line, editor_string::kLintFastPath, element.c_str(),
                    out.strings().Text(error).c_str());
    }
    start = stop + 1;
  }
}

template <typename Entry>
void LintEntryNames(const EntryLists<Entry>& lists, Findings& out) {
  // Both lists get the same test with a file part required, so an entry that is only a directory
  // is a finding in either.
  for (const auto* list : {&lists.with_path, &lists.without_path}) {
    for (const Entry& entry : *list) {
      if (const int error = CheckPathName(entry.name, true)) {
        out.AddCheck(entry.source_line, entry.name, error);
      }
    }
  }
}

// The checker finds a version entry's value by its name, so a name listed twice gets the
// value of its first line each time. Equal names stand together in their list.
void LintDuplicateVersions(const EntryLists<VersionEntry>& lists, Findings& out) {
  for (const auto* list : {&lists.with_path, &lists.without_path}) {
    std::size_t first = 0;
    for (std::size_t i = 1; i < list->size(); ++i) {
      const VersionEntry& entry = (*list)[i];
      if (CompareEntryNames((*list)[first].name, entry.name) != 0) {
        first = i;
        continue;
      }
      out.AddString(entry.source_line, editor_string::kLintDuplicateEntry, entry.name.c_str(),
                    (*list)[first].source_line);
    }
  }
}

void LintRules(const Document& document, Findings& out) {
  VisitRules(document.files, [&out](const auto& rule) {
    using Rule = std::decay_t<decltype(rule)>;
    // A record kept as written lacks fields, so there is nothing complete to check; its load note
    // already reports it.
    if (!rule.kept_fields.empty()) return;
    if constexpr (std::is_same_v<Rule, FileRule>) {
      if (const int error = CheckPathName(ToLowerAscii(rule.name), true)) {
        out.AddCheck(rule.source_line, rule.name, error);
      }
    }
    if constexpr (std::is_same_v<Rule, ParameterRule>) {
      // The check gets a copy of its own, since the document's rule is const here.
      ParameterRule copy = rule;
      // The count is tested first, so that values[0] is read only when the rule has a value.
      const bool path_prefix = rule.value_count > 0 && rule.values[0].type == 'p';
      const int error =
          CheckParameterValue(copy, rule.condition, FormatParameterValue(rule), path_prefix);
      if (error != 0) out.AddCheck(rule.source_line, rule.name, error);
    }
  });
}

}  // namespace

bool LintEnvironmentFile(Machine& machine, Profiles& profiles, StringLoader& strings,
                         std::string_view dos_path, std::vector<LintFinding>& findings,
                         int& error) {
  // Cleared before anything can fail, so a false return leaves no findings of an earlier call
  // behind.
  findings.clear();
  const std::optional<std::filesystem::path> host = machine.ToHost(dos_path);
  if (!host) {
    error = ENOENT;
    return false;
  }
  std::string text;
  error = ReadFileText(*host, text);
  if (error != 0) return false;
  // The lines are views, so text must stay unchanged for as long as they are in use.
  const std::vector<std::string_view> lines = SplitFileLines(text);

  Findings out(strings, findings);
  Document document;
  std::vector<LoadNote> notes;
  ReadDocument(machine, profiles, dos_path, document, notes);
  LintHeader(profiles, lines, dos_path, out);
  LintFastPath(document, lines, out);
  LintLineLengths(lines, out);
  LintEntryNames(document.versions, out);
  LintDuplicateVersions(document.versions, out);
  LintEntryNames(document.monitors, out);
  LintRules(document, out);
  for (const LoadNote& note : notes) out.Add(note.line, DescribeLoadNote(note, strings));
  // Stable, so findings on the same line keep the order of the checks above: a line's length comes
  // before its load notes. The notes must be added before this, or they would stand out of order
  // at the end.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const LintFinding& a, const LintFinding& b) { return a.line < b.line; });
  return true;
}

}  // namespace vorn
