/*
 * Validates the real files of one environment file's group by walking two sequences in step: the
 * entries, and the file records of a reader that moves forward only. Each entry uses up one named
 * file record together with its sections, whether or not they were tested, and this keeps the next
 * entry matched to its own record. Findings go to the result file, and an entry's level is passed
 * up to the run outcome and to its primary entry.
 */
#include "checker/engine/validation/file_validation.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/progress.h"
#include "checker/engine/core/text_format.h"
#include "checker/engine/core/user_message.h"
#include "checker/engine/core/validation_strings.h"
#include "checker/engine/environment/rules_record_reader.h"
#include "checker/engine/validation/section_validation.h"
#include "checker/engine/validation/validation_findings.h"
#include "checker/engine/validation/validation_requirement.h"
#include "checker/engine/validation/validation_state.h"
#include "platform/dos_path.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace vorn {
namespace {

bool HasFileName(std::string_view record) { return FileRecordName(record).has_value(); }

// Passes over file records without a file name; true when the reader then holds a file record.
bool SkipNamelessFileRecords(RulesRecordReader& rules) {
  while (rules.Holds(record_kind::kFile) && !HasFileName(rules.record())) {
    // Reading on to the next file record also passes over the sections of the nameless one.
    if (!rules.ReadNext(record_kind::kFile)) return false;
  }
  return rules.Holds(record_kind::kFile);
}

bool ReadNextFileRecord(RulesRecordReader& rules) {
  return rules.ReadNext(record_kind::kFile) && SkipNamelessFileRecords(rules);
}

// The group was read from another state of the environment file (it changed after loading):
// the rest of its rules cannot be matched to the entries, so they are given up; the other
// environment files are still validated.
void AbandonOutOfStepRules(ValidationState& state) {
  CheckerContext& context = state.context;
  const std::string& path =
      context.settings.environment_files[static_cast<std::size_t>(state.environment_index)].path;
  MessageBoxRequest box;
  box.text = FormatText(state.texts.Text(validation_string::kOutOfStep),
                        {path, std::to_string(state.rules.line_number())});
  box.icon = MessageIcon::kStop;
  box.modality = MessageModality::kSystem;
  BeepAndShow(context.host, Beep::kStop, box);
  // With the reader stopped, the remaining entries find no file record in ValidateFile and get
  // level 2 there.
  state.rules.Stop();
}

TextReader OpenRealFile(Machine& machine, std::string_view path) {
  std::filesystem::path host;
  const int fd = machine.OpenToRead(path, host);
  // errno is taken right after the failed open, before another call can change it; on success 0 is
  // passed.
  return TextReader(fd, fd < 0 ? errno : 0);
}

// Validates the entry's file; false when the file record's sections are still to be passed
// over (or there is no file record).
bool ValidateFile(ValidationState& state, ValidationEntry& entry) {
  CheckerContext& context = state.context;
  ShowFile(context, entry.path);
  state.file_heading_pending = true;
  // After an entry whose sections were validated, the reader may stand on a nameless file record
  // that ValidateEnvironmentFile did not pass over.
  if (!SkipNamelessFileRecords(state.rules)) {
    entry.level = 2;
    return false;
  }
  const std::vector<std::string_view> fields = SplitRecordFields(state.rules.record());
  const char requirement = fields[1].front();
  const std::int16_t level = RecordLevel(fields[2]);
  const std::uint16_t message = RecordMessage(fields[3]);
  // Base names are compared, so the drive and directories of record and entry play no part.
  if (!EqualsIgnoreCase(SplitDosPath(*FileRecordName(state.rules.record())).name,
                        SplitDosPath(entry.path).name)) {
    AbandonOutOfStepRules(state);
    entry.level = 2;
    return false;
  }
  const bool optional = requirement == requirement::kOptional;
  const bool forbidden = requirement == requirement::kForbidden;
  if (!entry.found()) {
    // False makes the caller read past the sections, which have nothing to be tested against.
    if (optional || forbidden) return false;
    WriteFileFinding(state, level, message, validation_string::kFileNotFound, entry.path);
    entry.level = level;
    return false;
  }
  if (forbidden) {
    WriteFileFinding(state, level, message, validation_string::kFileNotAllowed, entry.path);
    entry.level = level;
    return false;
  }
  state.real_file = OpenRealFile(context.machine, entry.path);
  if (!state.real_file.is_open()) {
    WriteFileFinding(state, level, message, validation_string::kOpenError, entry.path);
    entry.level = level;
    return false;
  }
  state.current_file = entry.path;
  // Steps from the file record to its first section. ValidateSection has to move the reader on, as
  // the loop ends when the reader no longer holds a section record.
  state.rules.ReadNext(record_kind::kSection);
  while (state.rules.Holds(record_kind::kSection)) ValidateSection(state, entry);
  state.real_file.Close();
  return true;
}

}  // namespace

bool ValidateEnvironmentFile(CheckerContext& context, Group<ValidationEntry>& group) {
  std::int16_t& outcome = context.run.outcomes[Index(TestKind::kValidations)];
  // An outcome of -1 becomes 0 before the early returns, while a higher one from an earlier group
  // is kept.
  outcome = std::max<std::int16_t>(outcome, 0);
  const std::vector<ConfiguredEnvironmentFile>& configured = context.settings.environment_files;
  const std::size_t index = static_cast<std::size_t>(group.environment_index);
  if (group.environment_index < 0 || index >= configured.size()) return false;
  const std::string& path = configured[index].path;

  RulesRecordReader rules(context.machine, path);
  // These tests come before the log line is written, so a file without rules does not appear as
  // used.
  if (!rules.is_open() || !rules.FindValidationBlock() || !ReadNextFileRecord(rules)) return false;

  ValidationState state(context, group.environment_index, rules);
  WriteValidationLog(state, FormatText(state.texts.Text(validation_string::kValidatedUsing), {path}));
  ResultFile& results = context.results.validations;
  for (ValidationEntry& entry : group.entries) {
    entry.environment_index = group.environment_index;
    // Taken before the entry's findings are written, so it marks where they start.
    entry.result_offset = static_cast<std::int32_t>(results.length());
    // After true the sections have been read and the reader already stands beyond them; another
    // read here would lose the next entry's record.
    if (!ValidateFile(state, entry)) ReadNextFileRecord(rules);
    context.run.RaiseOutcome(TestKind::kValidations, entry.level);
    results.Write("\n");
    if (entry.primary != nullptr) entry.primary->level = std::max(entry.primary->level, entry.level);
  }
  return true;
}

}  // namespace vorn
