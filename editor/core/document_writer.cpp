#include "editor/core/document_writer.h"

#include <algorithm>
#include <future>
#include <mutex>
#include <optional>
#include <vector>

#include "editor/core/message_list.h"
#include "editor/core/two_ended_claims.h"
#include "editor/core/validation_record_text.h"
#include "editor/core/version_entry_text.h"
#include "platform/dos_path.h"

namespace vorn {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kSeparatorLine = " ";
constexpr std::size_t kTypicalFileLines = 1024;  // the keys
constexpr std::size_t kTypicalLine = 64;
// Below this many records a text is written faster than a thread is started.
constexpr std::size_t kRecordsWorthAThread = 8192;

class FileText {
 public:
  // Lines are appended to what text holds.
  explicit FileText(std::string& text) : text_(text) {}

  void Line(std::string_view line, bool writable = true) {
    AppendLine([line, writable](std::string& text) {
      text += line;
      return writable;
    });
  }
  // A line written by append straight into the text, taken back when it cannot stay; append
  // answers whether what it wrote is writable.
  template <typename Append>
  void AppendLine(Append&& append) {
    if (failed()) return;
    const std::size_t begin = text_.size();
    const bool writable = append(text_);
    const std::string_view line = std::string_view(text_).substr(begin);
    if (!writable) {
      Fail(WriteProblem::Kind::kUnwritable, line);
    } else if (line.size() > kLongestWrittenLine) {
      Fail(WriteProblem::Kind::kLineTooLong, line);
    }
    if (failed()) {
      text_.resize(begin);
      return;
    }
    text_ += kLineEnd;
  }
  void Key(std::string_view key, std::string_view value) {
    AppendLine([key, value](std::string& text) {
      text += key;
      text += '=';
      text += value;
      return true;
    });
  }
  void Key(std::string_view key, int value) { Key(key, std::to_string(value)); }
  // A number key, or its text as read when that was beyond the field's range.
  void NumberKey(const DocumentHeader& header, std::string_view key, int value) {
    const auto kept = header.kept_numbers.find(key);
    if (kept != header.kept_numbers.end()) {
      Key(key, kept->second);
    } else {
      Key(key, value);
    }
  }

  // Lines written elsewhere, as if written here; the problem met there, when there is one,
  // is this one's.
  void Append(std::string_view lines, const WriteProblem& problem_there) {
    if (failed()) return;
    if (problem_there.kind != WriteProblem::Kind::kNone) {
      problem_ = problem_there;
      return;
    }
    text_ += lines;
  }

  bool failed() const { return problem_.kind != WriteProblem::Kind::kNone; }
  const WriteProblem& problem() const { return problem_; }

 private:
  void Fail(WriteProblem::Kind kind, std::string_view line) {
    problem_.kind = kind;
    problem_.line = std::string(line);
  }

  std::string& text_;
  WriteProblem problem_;
};

bool EntryNameWritable(std::string_view name, std::string_view end_marker,
                       std::string_view separators) {
  // One search of the name per separator: there are few, and the names are long.
  auto in_name = [name](char separator) { return name.find(separator) != std::string_view::npos; };
  return !name.empty() && std::none_of(separators.begin(), separators.end(), in_name) &&
         !StartsWithIgnoreCase(name, end_marker);
}

void WriteHeader(const DocumentHeader& header, std::string_view stamp, FileText& out) {
  const GeneralInformation& info = header.general;
  out.Line("[GENERAL]");
  out.Key("KOR_NAME", info.name);
  out.Key("KOR_EXTENDED_NAME", info.description);
  out.Key("KOR_VERSION", info.version);
  out.Key("CHECKSUM", stamp);
  out.Key("APP_NAME", info.environment_name);
  out.Key("APP_VERSION", info.environment_version);
  out.Key("KOR_FORMAT", "3.00");
  out.NumberKey(header, "EXEC_SUCCESS", info.exec_success);
  const SearchCriteria& search = header.search;
  out.Key("FASTPATH", search.fast_path);
  out.NumberKey(header, "DUP_SEARCH", search.duplicate_search);
  out.NumberKey(header, "FASTPATHS", search.fast_paths);
  out.NumberKey(header, "WINDOWS", search.windows);
  out.NumberKey(header, "PATH", search.dos_path);
  out.NumberKey(header, "LOCAL_DRIVES", search.local_drives);
  out.NumberKey(header, "NET_DRIVES", search.network_drives);
  out.Line(kSeparatorLine);
  const ProviderInformation& provider = header.provider;
  out.Line("[PROVIDER]");
  out.Key("COMPANY_NAME", provider.company_name);
  out.Key("COMPANY_ADDR1", provider.address1);
  out.Key("COMPANY_ADDR2", provider.address2);
  out.Key("COMPANY_ADDR3", provider.address3);
  out.Key("COMPANY_SUPPORT", provider.support_phone);
  out.Key("COMPANY_SALES", provider.sales_phone);
  out.Line(kSeparatorLine);
}

void WriteVersionList(const std::vector<VersionEntry>& list, FileText& out) {
  for (const VersionEntry& entry : list) {
    const bool text_writable = entry.form != VersionEntryForm::kTextSearch ||
                               entry.search.find_first_of("\"\r\n") == std::string::npos;
    const bool writable = EntryNameWritable(entry.name, "FS_END", " \t=\r\n") && text_writable;
    out.AppendLine([&entry, writable](std::string& text) {
      AppendVersionEntryLine(entry, text);
      return writable;
    });
  }
}

void WriteMonitorList(const std::vector<MonitorEntry>& list, FileText& out) {
  for (const MonitorEntry& entry : list) {
    out.Line(entry.name, EntryNameWritable(entry.name, "MN_END", "\r\n"));
  }
}

void WriteFileRecords(const FileRule& file, const MessageNumbers& numbers, FileText& out) {
  auto record = [&numbers, &out](const auto& rule, auto append) {
    out.AppendLine([&](std::string& text) { return append(rule, numbers, text); });
  };
  record(file, AppendFileRecord);
  for (const SectionRule& section : file.sections) {
    record(section, AppendSectionRecord);
    for (const LineRule& line : section.lines) {
      record(line, AppendLineRecord);
      for (const ParameterRule& parameter : line.parameters) {
        record(parameter, AppendParameterRecord);
      }
      out.Line("");
    }
  }
}

// The whole text, the validation records written by records(out) between their markers.
template <typename Records>
void WriteDocument(const Document& document, std::string_view stamp, FileText& out,
                   Records&& records) {
  const DocumentHeader& header = document.header;
  WriteHeader(header, stamp, out);

  const VersionGroup& group = header.version_group;
  out.Line("[FILES1]");
  out.Key("GROUP_TITLE", group.title);
  out.Key("ENABLED", group.enabled);
  out.NumberKey(header, "CORRECTION", group.correction);
  out.NumberKey(header, "UPDATE", group.update);
  out.NumberKey(header, "SUBDIRS", group.subdirectories);
  out.Key("INDICATOR", group.indicator);
  out.Key("SOURCE", group.source);
  out.Line("FS_BEGIN");
  WriteVersionList(document.versions.with_path, out);
  WriteVersionList(document.versions.without_path, out);
  out.Line("FS_END");
  out.Line(kSeparatorLine);

  out.Line("[MONITOR1]");
  out.Key("ENABLED", header.monitoring_enabled);
  out.Line("MN_BEGIN");
  WriteMonitorList(document.monitors.with_path, out);
  WriteMonitorList(document.monitors.without_path, out);
  out.Line("MN_END");
  out.Line(kSeparatorLine);

  out.Line("[VALIDATE1]");
  out.Key("ENABLED", header.validation_enabled);
  out.Line("VA_BEGIN");
  records(out);
  out.Line("VA_END");

  out.Line("");
  out.Line("[MESSAGES]");
  for (const Message& message : document.messages) {
    out.Line(std::to_string(message.number) + "," + message.text,
             message.text.find_first_of("\r\n") == std::string::npos);
  }
}

}  // namespace

void PrepareForSaving(Document& document) {
  RenumberMessages(document.messages);
  DocumentHeader& header = document.header;
  header.version_group.enabled = document.versions.empty() ? 0 : 1;
  header.monitoring_enabled = document.monitors.empty() ? 0 : 1;
  header.validation_enabled = document.files.empty() ? 0 : 1;
}

namespace {

// The number of validation records of the document's files, counted by the sizes of the
// lists of parameters, not by a visit to each: the count decides on the threads that write
// the records, and is known before they start.
std::size_t RuleRecords(const Document& document) {
  std::size_t records = document.files.size();
  for (const FileRule& file : document.files) {
    records += file.sections.size();
    for (const SectionRule& section : file.sections) {
      records += section.lines.size();
      for (const LineRule& line : section.lines) records += line.parameters.size();
    }
  }
  return records;
}

// An empty text, with room for the document's lines.
void ClearFor(const Document& document, std::size_t rule_records, std::string& text) {
  const std::size_t records = document.versions.size() + document.monitors.size() +
                              document.messages.size() + rule_records;
  text.clear();
  text.reserve(kTypicalFileLines + records * kTypicalLine);
}

// A file rule's records written from the back: where they lie in the text of the thread
// that wrote them, or the problem that kept them from being written.
struct BackPiece {
  const std::string* text = nullptr;  // none for a file rule taken from the front
  std::size_t begin = 0;
  std::size_t end = 0;
  WriteProblem problem;
};

// Appends the pieces written from the back to out, in file order.
void AppendBackPieces(const std::vector<BackPiece>& pieces, FileText& out) {
  for (const BackPiece& piece : pieces) {
    if (piece.text == nullptr) continue;
    out.Append(std::string_view(*piece.text).substr(piece.begin, piece.end - piece.begin),
               piece.problem);
  }
}

}  // namespace

bool FormatDocument(const Document& document, std::string_view stamp, std::string& text,
                    WriteProblem& problem, const FileRuleWritten& written) {
  const MessageNumbers numbers = IndexMessageNumbers(document.messages);
  std::mutex one_at_a_time;
  const auto write_file = [&](const FileRule& file, FileText& records_out) {
    WriteFileRecords(file, numbers, records_out);
    if (!written) return;
    const std::lock_guard<std::mutex> lock(one_at_a_time);
    written(file);
  };
  const std::vector<FileRule>& files = document.files;
  TwoEndedClaims claims(files.size());  // one piece per file rule
  const std::size_t rule_records = RuleRecords(document);
  // The records of a large document are written from the back by two threads of their own,
  // each into a text of its own, while this one writes everything before the records and
  // then the records from the front; the pieces from the back are appended after.
  std::vector<BackPiece> back(files.size());
  std::string back_texts[2];
  std::future<void> helpers[2];
  if (rule_records >= kRecordsWorthAThread) {
    for (std::size_t helper = 0; helper < std::size(helpers); ++helper) {
      const auto write_from_back = [&, &own = back_texts[helper]] {
        own.reserve(kTypicalLine * rule_records);  // room for all, as the text makes it
        while (const std::optional<std::size_t> index = claims.Back()) {
          BackPiece& piece = back[*index];
          piece.text = &own;
          piece.begin = own.size();
          FileText piece_out(own);
          write_file(files[*index], piece_out);
          if (piece_out.failed()) {
            piece.problem = piece_out.problem();
            own.resize(piece.begin);
          }
          piece.end = own.size();
        }
      };
      helpers[helper] = std::async(std::launch::async | std::launch::deferred, write_from_back);
    }
  }
  ClearFor(document, rule_records, text);
  FileText out(text);
  WriteDocument(document, stamp, out, [&](FileText& records_out) {
    while (const std::optional<std::size_t> index = claims.Front()) {
      write_file(files[*index], records_out);
    }
    for (std::future<void>& helper : helpers) {
      if (helper.valid()) helper.get();
    }
    AppendBackPieces(back, records_out);
  });
  problem = out.problem();
  if (out.failed()) text.clear();
  return !out.failed();
}

bool FormatDocumentAroundRecords(const Document& document, std::string_view stamp,
                                 std::string& text, std::size_t& records_at,
                                 WriteProblem& problem) {
  ClearFor(document, RuleRecords(document), text);
  FileText out(text);
  records_at = 0;
  WriteDocument(document, stamp, out, [&text, &records_at](FileText&) { records_at = text.size(); });
  problem = out.problem();
  if (out.failed()) text.clear();
  return !out.failed();
}

bool FormatFileRecords(const FileRule& file, const MessageNumbers& numbers, std::string& text,
                       WriteProblem& problem) {
  FileText out(text);
  WriteFileRecords(file, numbers, out);
  problem = out.problem();
  return !out.failed();
}

}  // namespace vorn
