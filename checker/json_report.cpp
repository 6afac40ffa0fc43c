/*
 * Builds one JSON document about a finished run and returns it as text. Version and validation
 * findings are read back from the result files and share one array, versions first, so those files
 * must be fully written before JsonReport is called. Changed lines are parsed out of the change
 * tables, and duplicates come from the copy chains of the version entries. A test that did not run
 * adds no findings, and its changes or duplicates are an empty array.
 */
#include "checker/json_report.h"

#include <ctime>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/checks_strings.h"
#include "checker/engine/core/leading_number.h"
#include "checker/engine/environment/message_lookup.h"
#include "checker/engine/results/result_rows.h"
#include "checker/outcome_word.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

// Fields keep the order in which they are written, so the document reads top down.
using json = nlohmann::ordered_json;

constexpr int kMessageWidth = 300;
constexpr int kReportFormat = 1;

// DOS texts are 8-bit; every byte above 127 is taken as its Latin-1 character.
std::string Utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      // Two-byte UTF-8: the upper two bits go into the lead byte, the lower six into the next, so
      // 0xE9 becomes 0xC3 0xA9.
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

// Local time with its offset from UTC: "2026-12-26T10:15:00+01:00".
std::string IsoTime(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm fields{};
  // A time that cannot be converted gives an empty string.
  if (::localtime_r(&time, &fields) == nullptr) return {};
  char date[32];
  char zone[8];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &fields);
  std::strftime(zone, sizeof zone, "%z", &fields);  // "+0100"
  // %z writes no colon, so the sign and hours (three characters) are split from the minutes and
  // joined again with one.
  return std::string(date) + std::string(zone, 3) + ":" + std::string(zone + 3);
}

const char* TestName(TestKind kind) {
  switch (kind) {
    case TestKind::kVersions:
      return "versions";
    case TestKind::kChanges:
      return "changes";
    case TestKind::kValidations:
      return "validations";
  }
  return "";
}

// A negative level has no text and becomes null.
json Level(CheckerContext& context, std::int16_t level) {
  if (level < 0) return nullptr;
  return Utf8(LevelText(context.strings, level));
}

// Checks the index itself, so callers can pass on whatever a record holds; an index outside the
// list gives null.
json EnvironmentFile(const CheckerContext& context, int index) {
  const auto& files = context.settings.environment_files;
  if (index < 0 || static_cast<std::size_t>(index) >= files.size()) return nullptr;
  return Utf8(files[static_cast<std::size_t>(index)].path);
}

json Outcomes(CheckerContext& context) {
  json tests = json::object();
  for (const TestKind kind : {TestKind::kVersions, TestKind::kChanges, TestKind::kValidations}) {
    const std::int16_t outcome = context.run.outcomes[Index(kind)];
    // A negative outcome has no level to show, so that member is null, while the outcome word is
    // written in either case.
    tests[TestName(kind)] = {{"ran", outcome != outcome::kNotRun},
                             {"level", outcome < 0 ? json(nullptr) : json(outcome)},
                             {"outcome", OutcomeWord(outcome)}};
  }
  return tests;
}

// Serves both entry types, which need a path and must suit ResultTableRecords. Members that may
// stay unknown start as null, so every finding has the same shape.
template <typename Entry>
void AddFindings(CheckerContext& context, TestKind kind, const std::vector<const Entry*>& entries,
                 const std::string& result_file, json& findings) {
  ResultFileReader results(context.machine, result_file);
  for (const Entry* entry : entries) {
    for (const ResultRow& record : ResultTableRecords(results, *entry)) {
      if (!record.finding()) continue;
      json finding = {{"test", TestName(kind)},
                      {"file", Utf8(entry->path)},
                      {"line", nullptr},
                      {"level", record.level},
                      {"level_text", Level(context, record.level)},
                      {"text", Utf8(record.text)},
                      {"message_number", record.message},
                      {"message", nullptr},
                      {"environment_file", EnvironmentFile(context, record.environment_index)}};
      // The ids of version records are record kinds (1 to 3), not line numbers, so their line
      // stays null.
      if (kind == TestKind::kValidations) {
        // Real lines have ids above 0. Other validation findings carry the record counter, which
        // starts at 0 and only goes down.
        if (record.id > 0) finding["line"] = record.id;
        // This reference stays good because no member is added to the finding below: "message"
        // already exists and is only assigned.
        const json& environment_file = finding["environment_file"];
        // A string here also proves that the environment index is in range, which the lookup of
        // the path relies on. Message number 0 is not looked up.
        if (record.message != 0 && environment_file.is_string()) {
          const auto& path =
              context.settings.environment_files[static_cast<std::size_t>(record.environment_index)].path;
          std::string message;
          // When the lookup fails, the message stays null and the finding is still reported with
          // its number.
          if (FindMessage(context.machine, context.strings, context.messages, path, record.message,
                          kMessageWidth, message)) {
            finding["message"] = Utf8(message);
          }
        }
      }
      findings.push_back(std::move(finding));
    }
  }
}

// A row of a change table: "<Del line|New line> <number>:\t\"<text>\"".
std::optional<json> ChangedLine(CheckerContext& context, std::string_view row) {
  const std::string deleted = context.strings.Text(checks_string::kDeletedLine);
  const std::string added = context.strings.Text(checks_string::kNewLine);
  const char* kind = nullptr;
  std::string_view rest;
  // The space is part of the test, so a longer word that merely begins with the label does not
  // match.
  if (row.starts_with(deleted + " ")) {
    kind = "deleted";
    rest = row.substr(deleted.size() + 1);
  } else if (row.starts_with(added + " ")) {
    kind = "new";
    rest = row.substr(added.size() + 1);
  } else {
    return std::nullopt;
  }
  const std::size_t colon = rest.find(":\t\"");
  // A row with the label but without the quoted text is no changed line either; Changes then keeps
  // it as a note.
  if (colon == std::string_view::npos || !rest.ends_with('"')) return std::nullopt;
  const long number = LeadingNumber(rest.substr(0, colon));
  // Skips the colon, tab and opening quote and drops the closing one. For 12:\t"FILES=30" the
  // colon is at 2 and the size is 14, so 8 characters are taken from index 5. Quotes inside the
  // text are kept.
  const std::string_view text = rest.substr(colon + 3, rest.size() - colon - 4);
  return json{{"kind", kind}, {"line", number}, {"text", Utf8(text)}};
}

json Changes(CheckerContext& context) {
  json files = json::array();
  for (const MonitorEntry* entry : ListedEntries(context.lists.monitors)) {
    json lines = json::array();
    json notes = json::array();
    const std::vector<std::string> rows =
        ChangeTableRows(context.machine, context.settings.work_directory, *entry);
    // The first two rows are the monitored path and an empty line.
    for (std::size_t i = 2; i < rows.size(); ++i) {
      // Rows that do not parse as changed lines are kept as notes, so no text of the table is
      // lost; only empty rows are dropped.
      if (std::optional<json> line = ChangedLine(context, rows[i])) {
        lines.push_back(std::move(*line));
      } else if (!rows[i].empty()) {
        notes.push_back(Utf8(rows[i]));
      }
    }
    json monitored_for = json::array();
    // Starts with the listed entry itself and follows its duplicate links, giving one element for
    // each entry on the chain.
    for (const MonitorEntry* on_chain = entry; on_chain != nullptr; on_chain = on_chain->duplicate_link) {
      monitored_for.push_back(EnvironmentFile(context, on_chain->environment_index));
    }
    files.push_back({{"file", Utf8(entry->path)},
                     {"level", entry->level},
                     {"level_text", Level(context, entry->level)},
                     {"changed", entry->changed},
                     {"lines", std::move(lines)},
                     {"notes", std::move(notes)},
                     {"environment_files", std::move(monitored_for)}});
  }
  return files;
}

json Duplicates(CheckerContext& context) {
  json duplicates = json::array();
  for (const Group<VersionEntry>& group : context.lists.versions) {
    for (const VersionEntry& entry : group.entries) {
      // An entry with a primary names the same file as an earlier entry, so it is passed over and
      // the same copies are not listed twice. Entries without copies have nothing to list.
      if (!entry.next_copy || entry.primary != nullptr) continue;
      json copies = json::array();
      // The entry itself comes first among its copies, so a listed set has at least two paths.
      for (const VersionEntry* copy = &entry; copy != nullptr; copy = copy->next_copy.get()) {
        copies.push_back(Utf8(copy->path));
      }
      duplicates.push_back({{"environment_file", EnvironmentFile(context, entry.environment_index)},
                            {"copies", std::move(copies)}});
    }
  }
  return duplicates;
}

bool Ran(const CheckerContext& context, TestKind kind) {
  return context.run.outcomes[Index(kind)] != outcome::kNotRun;
}

}  // namespace

std::string JsonReport(CheckerContext& context, const JsonRunFacts& facts) {
  json findings = json::array();
  // The outcome is asked first, so no reader is created for the result file of a test that did not
  // run.
  if (Ran(context, TestKind::kVersions)) {
    AddFindings(context, TestKind::kVersions, ListedEntries(context.lists.versions),
                context.results.version_path, findings);
  }
  if (Ran(context, TestKind::kValidations)) {
    AddFindings(context, TestKind::kValidations, ListedEntries(context.lists.validations),
                context.results.validation_path, findings);
  }
  const json report = {
      {"format", kReportFormat},
      {"program", "vorncheck"},
      {"version", facts.version},
      {"machine", Utf8(context.settings.machine_name)},
      {"user", Utf8(context.settings.user_name)},
      {"started", IsoTime(facts.started)},
      {"ended", IsoTime(facts.ended)},
      {"level", facts.overall < 0 ? json(nullptr) : json(facts.overall)},
      {"outcome", OutcomeWord(facts.overall)},
      {"tests", Outcomes(context)},
      {"findings", std::move(findings)},
      {"changes", Ran(context, TestKind::kChanges) ? Changes(context) : json::array()},
      {"duplicates", Ran(context, TestKind::kVersions) ? Duplicates(context) : json::array()}};
  // dump throws on a string that is not valid UTF-8, which is why DOS texts pass through Utf8
  // before they enter the document.
  return report.dump(2) + "\n";
}

}  // namespace vorn
