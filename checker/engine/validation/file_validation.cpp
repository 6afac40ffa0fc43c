#include "checker/engine/validation/file_validation.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/progress.h"
#include "checker/engine/environment/rules_record_reader.h"
#include "checker/engine/validation/section_validation.h"
#include "checker/engine/core/text_format.h"
#include "checker/engine/core/user_message.h"
#include "checker/engine/validation/validation_findings.h"
#include "checker/engine/validation/validation_state.h"
#include "checker/engine/core/validation_strings.h"
#include "platform/dos_path.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace vorn {
namespace {

constexpr std::size_t kFileNameField = 5;  // the sixth field

// The file name as the group was built from it: the sixth field, cut at its first blank, '='
// or tab. Empty when the record has none.
std::string_view FileRecordName(const std::vector<std::string_view>& fields) {
  if (fields.size() <= kFileNameField) return {};
  const std::string_view name = fields[kFileNameField];
  return name.substr(0, std::min(name.find_first_of(" =\t"), name.size()));
}

bool HasFileName(std::string_view record) { return SplitRecordFields(record).size() > kFileNameField; }

// Passes over file records without a file name; true when the reader then holds a file record.
bool SkipNamelessFileRecords(RulesRecordReader& rules) {
  while (rules.Holds(record_kind::kFile) && !HasFileName(rules.record())) {
    if (!rules.ReadNext(record_kind::kFile)) return false;
  }
  return rules.Holds(record_kind::kFile);
}

bool ReadNextFileRecord(RulesRecordReader& rules) {
  return rules.ReadNext(record_kind::kFile) && SkipNamelessFileRecords(rules);
}

[[noreturn]] void EndOnPhaseError(CheckerContext& context) {
  MessageBoxRequest box;
  box.text = "Phase error - ValidateFile";
  box.icon = MessageIcon::kStop;
  box.modality = MessageModality::kSystem;
  BeepAndShow(context.host, Beep::kStop, box);
  context.run.state = RunState::kCancelled;
  throw RunCancelled{};
}

TextReader OpenRealFile(Machine& machine, std::string_view path) {
  const std::optional<std::filesystem::path> host = machine.ToHost(path);
  if (!host) return {};
  return TextReader(*host);
}

// Validates the entry's file; false when the file record's sections are still to be passed
// over (or there is no file record).
bool ValidateFile(ValidationState& state, ValidationEntry& entry) {
  CheckerContext& context = state.context;
  ShowFile(context, entry.path);
  state.file_heading_pending = true;
  if (!SkipNamelessFileRecords(state.rules)) {
    entry.level = 2;
    return false;
  }
  const std::vector<std::string_view> fields = SplitRecordFields(state.rules.record());
  const std::int16_t level = RecordLevel(fields[2]);
  const std::uint16_t message = RecordMessage(fields[3]);
  if (!EqualsIgnoreCase(SplitDosPath(FileRecordName(fields)).name, SplitDosPath(entry.path).name)) {
    EndOnPhaseError(context);
  }
  if (!entry.found()) {
    WriteFileFinding(state, level, message, validation_string::kFileNotFound, entry.path);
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
  state.rules.ReadNext(record_kind::kSection);
  while (state.rules.Holds(record_kind::kSection)) ValidateSection(state, entry);
  state.real_file.Close();
  return true;
}

}  // namespace

bool ValidateEnvironmentFile(CheckerContext& context, Group<ValidationEntry>& group) {
  std::int16_t& outcome = context.run.outcomes[Index(TestKind::kValidations)];
  outcome = std::max<std::int16_t>(outcome, 0);
  const std::vector<ConfiguredEnvironmentFile>& configured = context.settings.environment_files;
  const std::size_t index = static_cast<std::size_t>(group.environment_index);
  if (group.environment_index < 0 || index >= configured.size()) return false;
  const std::string& path = configured[index].path;

  RulesRecordReader rules(context.machine, path);
  if (!rules.is_open() || !rules.FindValidationBlock() || !ReadNextFileRecord(rules)) return false;

  ValidationState state(context, group.environment_index, rules);
  WriteValidationLog(state, FormatText(state.texts.Text(validation_string::kValidatedUsing), {path}));
  ResultFile& results = context.results.validations;
  for (ValidationEntry& entry : group.entries) {
    entry.environment_index = group.environment_index;
    entry.result_offset = static_cast<std::int32_t>(results.length());
    if (!ValidateFile(state, entry)) ReadNextFileRecord(rules);
    context.run.RaiseOutcome(TestKind::kValidations, entry.level);
    results.Write("\n");
    if (entry.primary != nullptr) entry.primary->level = std::max(entry.primary->level, entry.level);
  }
  return true;
}

}  // namespace vorn
