/*
 * Tests one line rule against the real lines of a section. The rule is copied out of its record,
 * the file is set back to the start of the section, and the search goes on from match to match
 * until no further line fits. The rules reader is moved on once per rule, either by reading its
 * parameter rules or by going to the next line rule, and the highest level reached is passed to
 * the entry.
 */
#include "checker/engine/validation/line_validation.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "checker/engine/validation/line_matching.h"
#include "checker/engine/validation/parameter_findings.h"
#include "checker/engine/validation/parameter_rules.h"
#include "checker/engine/validation/parameter_validation.h"
#include "checker/engine/validation/real_line_reader.h"
#include "checker/engine/validation/validation_findings.h"
#include "checker/engine/validation/validation_requirement.h"
#include "platform/dos_path.h"

namespace vorn {
namespace {

constexpr std::size_t kLineRecordFields = 6;

// A matched real line: from its first non-blank character, and where the rest begins in it.
struct MatchedLine {
  std::string_view line;
  std::size_t rest = 0;
};

bool TakeLineRule(ValidationState& state) {
  const std::vector<std::string_view> fields = SplitRecordFields(state.rules.record());
  if (fields.size() < kLineRecordFields) return false;
  LineRule& line = state.line;
  line.requirement = fields[1].front();
  line.level = RecordLevel(fields[2]);
  line.message = RecordMessage(fields[3]);
  line.flags = RecordFlags(fields[4]);
  // Copied because the fields are views, while the matcher keeps using the text after the reader
  // has moved on to the parameter rules.
  line.text.assign(fields[5]);
  return true;
}

// The next real line of the section that matches the line rule, from the current place.
std::optional<MatchedLine> FindNextMatch(ValidationState& state, const LineRuleMatcher& matcher) {
  const std::string& section = state.section.name;
  while (const std::string* next = state.real_file.Next()) {
    const std::string& real = *next;
    ++state.line_number;
    const std::size_t first = SkipGaps(real);
    if (first == real.size()) continue;
    // A line with the same first character as the section name, such as '[', starts another
    // section and ends the search; with an empty name the search runs to the end of the file.
    if (!section.empty() && ToUpperAscii(real[first]) == ToUpperAscii(section.front())) break;
    // SkipGaps passes commas too, so the start is found again with blanks alone; the loop ends
    // because the line holds something else.
    std::size_t start = 0;
    while (real[start] == ' ') ++start;
    const std::string_view line = std::string_view(real).substr(start);
    if (const std::optional<std::size_t> rest = matcher.Match(line)) {
      return MatchedLine{line, *rest};
    }
  }
  --state.record_id;
  return std::nullopt;
}

// One occurrence; true when a matching line was found.
bool HandleOccurrence(ValidationState& state, const LineRuleMatcher& matcher,
                      ParameterWorkArea& area, bool first) {
  const std::optional<MatchedLine> match = FindNextMatch(state, matcher);
  const LineRule& rule = state.line;
  if (rule.requirement == requirement::kForbidden) {
    if (!match) {
      // Reached after the last match as well, since reporting a forbidden line does not move the
      // reader.
      state.rules.ReadNext(record_kind::kLine);
      return false;
    }
    state.current_level = rule.level;
    WriteForbiddenLine(state, match->line);
    return true;
  }
  if (!match) {
    // The first match has already read the parameter rules, so the reader must not be moved again.
    if (!first) return false;
    if (rule.requirement == requirement::kRequired) {
      state.current_level = rule.level;
      WriteLineNotFound(state);
    }
    state.rules.ReadNext(record_kind::kLine);
    return false;
  }
  // Read once and reused for the later matches.
  if (first) ReadParameterRules(state.rules, area);
  const std::int16_t level = TestParameters(area, match->line.substr(match->rest));
  WriteParameterFindings(state, area, match->line);
  state.current_level = std::max(state.current_level, level);
  return true;
}

bool IsKnownRequirement(char letter) {
  return letter == requirement::kRequired || letter == requirement::kOptional ||
         letter == requirement::kForbidden;
}

}  // namespace

void ValidateLineRule(ValidationState& state, ValidationEntry& entry) {
  // Starting over for each rule lets rules match lines in another order than the file has them.
  state.real_file.Seek(state.section_position);
  state.line_number = state.section_line;
  std::unique_ptr<ParameterWorkArea>& area = state.parameter_area;
  // Asked for every line rule, as each had an area of its own; only the first one is made.
  const auto obtain_area = [&] {
    if (!area) area = std::make_unique<ParameterWorkArea>();
  };
  // The order matters: TakeLineRule fills in the requirement tested next. A rule that fails here
  // is skipped without a finding.
  if (!TakeLineRule(state) || !IsKnownRequirement(state.line.requirement) ||
      !state.context.allocator.Allocate(obtain_area)) {
    state.rules.ReadNext(record_kind::kLine);
    return;
  }
  state.current_level = 0;
  const LineRuleMatcher matcher(state.line.flags, state.line.text);
  bool first = true;
  while (HandleOccurrence(state, matcher, *area, first)) first = false;
  entry.level = std::max(entry.level, state.current_level);
}

}  // namespace vorn
