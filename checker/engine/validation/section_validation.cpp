#include "checker/engine/validation/section_validation.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "checker/engine/validation/line_validation.h"
#include "checker/engine/validation/real_line_reader.h"
#include "checker/engine/validation/validation_findings.h"
#include "checker/engine/validation/validation_requirement.h"
#include "platform/dos_path.h"

namespace vorn {
namespace {

// A field that is missing keeps the value the rule had before; a missing name is empty.
void TakeSectionRule(ValidationState& state) {
  const std::vector<std::string_view> fields = SplitRecordFields(state.rules.record());
  SectionRule& section = state.section;
  if (fields.size() > 1) section.requirement = fields[1].front();
  if (fields.size() > 2) section.level = RecordLevel(fields[2]);
  if (fields.size() > 3) section.message = RecordMessage(fields[3]);
  section.name = fields.size() > 4 ? fields[4].substr(0, kSectionNameWidth - 1) : std::string_view();
}

// Reads from the start of the file up to the section's heading line; its number becomes the
// section line number.
bool FindSection(ValidationState& state) {
  std::string& real = state.real_line;
  long number = 0;
  while (ReadRealLine(state.real_file, real)) {
    ++number;
    const std::size_t first = SkipGaps(real);
    if (first == real.size()) continue;
    if (StartsWithIgnoreCase(std::string_view(real).substr(first), state.section.name)) {
      state.section_line = number;
      return true;
    }
  }
  return false;
}

// Whether the section's lines are to be validated; writes the section's finding, if any.
bool DecideSection(ValidationState& state, ValidationEntry& entry) {
  const bool found = FindSection(state);
  const SectionRule& section = state.section;
  switch (section.requirement) {
    case requirement::kRequired:
      if (found) return true;
      --state.record_id;
      WriteSectionNotFound(state);
      break;
    case requirement::kOptional:
      return found;
    case requirement::kForbidden:
      if (!found) return false;
      --state.record_id;
      WriteForbiddenSection(state);
      break;
    default:
      --state.record_id;
      return false;
  }
  entry.level = std::max(entry.level, section.level);
  return false;
}

}  // namespace

void ValidateSection(ValidationState& state, ValidationEntry& entry) {
  state.section_heading_pending = true;
  TakeSectionRule(state);
  state.real_file.Seek(0);
  state.section_line = 0;
  if (!state.section.name.empty() && !DecideSection(state, entry)) {
    state.rules.ReadNext(record_kind::kSection);
    return;
  }
  state.section_position = state.real_file.Tell();
  state.rules.ReadNext(record_kind::kLine);
  while (state.rules.Holds(record_kind::kLine)) ValidateLineRule(state, entry);
}

}  // namespace vorn
