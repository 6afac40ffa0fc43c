/*
 * Turns the slot states left by TestParameters into log lines and result records for one matched
 * line. WriteParameterFindings puts out the headings and walks the slots, WriteSlotFinding chooses
 * wording and level from the requirement and the state bits, and WriteFinding sends the same text
 * to both outputs. The states describe just the occurrence tested last, so this has to run after
 * the tests of a line and before those of the next one.
 */
#include "checker/engine/validation/parameter_findings.h"

#include <string>

#include "checker/engine/core/validation_strings.h"
#include "checker/engine/validation/parameter_validation.h"
#include "checker/engine/validation/validation_findings.h"
#include "checker/engine/validation/validation_requirement.h"
#include "checker/engine/validation/value_extraction.h"
#include "platform/dos_path.h"

namespace vorn {
namespace {

struct ConditionTexts {
  char condition;
  int satisfied;
  int not_satisfied;
};

constexpr ConditionTexts kConditionTexts[] = {
    {condition::kLess, validation_string::kIsLessThan, validation_string::kShouldBeLessThan},
    {condition::kEqual, validation_string::kIsEqualTo, validation_string::kShouldEqual},
    {condition::kNotEqual, validation_string::kDoesNotEqual, validation_string::kShouldNotEqual},
    {condition::kGreater, validation_string::kIsGreaterThan, validation_string::kShouldBeGreaterThan},
    {condition::kAnything, validation_string::kIsDefined, validation_string::kMayBeAnything},
    {condition::kNothing, validation_string::kWasFound, validation_string::kShouldBeBlank},
    {condition::kList, validation_string::kIsOneOf, validation_string::kShouldBeOneOf},
    {condition::kRange, validation_string::kIsInRange, validation_string::kNotInRange},
};

// Falls back to 0 for a letter without a row. WriteParameterFindings keeps such slots out through
// IsTestableSlot, so a new condition letter needs a row in the table as well as a place in that
// check.
int ConditionText(char condition_letter, bool satisfied) {
  for (const ConditionTexts& texts : kConditionTexts) {
    if (texts.condition == condition_letter) return satisfied ? texts.satisfied : texts.not_satisfied;
  }
  return 0;
}

// The prefix is looked for without regard to case, so 1F gains a 0x while 0X1F stays as written.
bool NeedsHexPrefix(char type, std::string_view value) {
  return type == value_type::kHexadecimal && !StartsWithIgnoreCase(value, "0x");
}

std::string Quoted(std::string_view value, bool hex_prefix) {
  return (hex_prefix ? "'0x" : "'") + std::string(value) + "'";
}

// What follows the condition text: the rule's values as the condition shows them.
std::string ShownValues(const ParameterSlot& slot) {
  switch (slot.condition) {
    case condition::kAnything:
    case condition::kNothing:
      return ".";
    case condition::kRange: {
      // The first bound decides the prefix for both, just as its type governs the comparison:
      // hexadecimal bounds 10 and 1F show as '0x10'..'0x1F'.
      const bool hex = NeedsHexPrefix(slot.types[0], slot.values[0]);
      return " " + Quoted(slot.values[0], hex) + ".." + Quoted(slot.values[1], hex) + ".";
    }
    case condition::kList: {
      std::string shown;
      for (int i = 0; i < slot.count; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        // Unlike a range, a list judges each value by its own type. Two text values A and B build
        // " 'A'," and then " 'B'", and the full stop follows the loop.
        shown += " " + Quoted(slot.values[at], NeedsHexPrefix(slot.types[at], slot.values[at]));
        if (i + 1 < slot.count) shown += ",";
      }
      return shown + ".";
    }
    default:
      return " " + Quoted(slot.values[0], NeedsHexPrefix(slot.types[0], slot.values[0])) + ".";
  }
}

// The record goes under state.line_number, the same id the line heading was written with, which
// ties the finding to its heading.
void WriteFinding(ValidationState& state, int level, unsigned message, const std::string& text) {
  WriteValidationLog(state, FindingLogLine(state, level, message, text));
  WriteValidationRecord(state, state.line_number, level, message, text);
}

void WriteSlotFinding(ValidationState& state, const ParameterSlot& slot) {
  const bool satisfied = (slot.state & slot_state::kSatisfied) != 0;
  const bool value_present = (slot.state & slot_state::kValuePresent) != 0;
  ValidationTexts& texts = state.texts;
  // Forbidden is settled before the value bit is looked at: a forbidden keyword ends its test as
  // soon as it is found, so kValuePresent is still clear although there is something to report.
  if (slot.requirement == requirement::kForbidden) {
    if (satisfied) return;
    WriteFinding(state, slot.presence_level, slot.presence_message,
                 "'" + slot.name + "' " + texts.Text(validation_string::kNotAllowed));
    return;
  }
  if (!value_present) {
    if (slot.requirement != requirement::kRequired) return;
    WriteFinding(state, slot.presence_level, slot.presence_message,
                 texts.Text(validation_string::kRequiredParameterNotFound) + " - '" + slot.name + "'.");
    return;
  }
  const std::string text = "'" + slot.name + "' " +
                           texts.Text(ConditionText(slot.condition, satisfied)) + ShownValues(slot);
  if (satisfied) {
    WriteFinding(state, 0, 0, text);
  } else {
    WriteFinding(state, slot.value_level, slot.value_message, text);
  }
}

}  // namespace

void WriteParameterFindings(ValidationState& state, const ParameterWorkArea& area,
                            std::string_view real_line) {
  // Pending headings are written once and then cleared, so a second occurrence in the same section
  // adds only its own line heading.
  WritePendingHeadings(state);
  WriteLineHeading(state, state.line_number, real_line);
  for (int i = 0; i < area.count; ++i) {
    const ParameterSlot& slot = area.slots[static_cast<std::size_t>(i)];
    if (IsTestableSlot(slot)) WriteSlotFinding(state, slot);
  }
}

}  // namespace vorn
