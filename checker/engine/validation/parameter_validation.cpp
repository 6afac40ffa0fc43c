/*
 * Tests one matched line against its parameter slots and reports the highest level raised.
 * TestParameters copies the rest of the line, runs the keyword slots and then the positional ones;
 * both end in TestValue, which has CompareSlotValue measure, compare and blank the actual value.
 * The two passes share the working copy, whose length never changes, so a position in the rest is
 * the same position in the copy. The state bits set on the way are what the findings are later
 * written from.
 */
#include "checker/engine/validation/parameter_validation.h"

#include <algorithm>
#include <optional>
#include <string>

#include "checker/engine/validation/real_line_reader.h"
#include "checker/engine/validation/validation_requirement.h"
#include "checker/engine/validation/value_comparison.h"
#include "checker/engine/validation/value_extraction.h"
#include "platform/dos_path.h"

namespace vorn {
namespace {

// Overwrites in place and stops at the end of the text, so offsets and views into the working copy
// stay valid.
void Blank(std::string& work, std::size_t at, std::size_t length) {
  const std::size_t end = std::min(at + length, work.size());
  for (std::size_t i = at; i < end; ++i) work[i] = ' ';
}

std::int16_t Satisfied(ParameterSlot& slot) {
  slot.state |= slot_state::kSatisfied;
  return 0;
}

// The first place in source where a word begins with the keyword.
std::optional<std::size_t> FindKeyword(std::string_view source, std::string_view keyword) {
  for (std::size_t at = 0; at < source.size(); ++at) {
    // Past the first character, a match may start only on a non-gap that follows a gap: /S is
    // found at 2 in "A /S" but not inside "A/S".
    if (at > 0 && (IsGap(source[at]) || !IsGap(source[at - 1]))) continue;
    if (StartsWithIgnoreCase(source.substr(at), keyword)) return at;
  }
  return std::nullopt;
}

// C: the actual value at the start of text against the slot's values; the extracted
// characters are blanked in work from at.
int CompareSlotValue(const ParameterSlot& slot, std::string_view text, std::string& work, std::size_t at) {
  // With no rule value to compare, these starting values stand: nothing is blanked and the result
  // is -1.
  std::size_t length = 0;
  int compared = -1;
  switch (slot.condition) {
    case condition::kAnything:
      length = ValueLength(value_type::kText, text);
      compared = length > 0 ? 0 : -1;
      break;
    case condition::kRange: {
      const char type = slot.types[0];
      length = ValueLength(type, text);
      const std::string_view actual = text.substr(0, length);
      // Both bounds are inclusive. For numeric bounds 5 and 10, an actual 5 or 10 gives 0, 3 gives
      // -1 and 12 gives 1.
      if (CompareValue(type, actual, slot.values[0]) < 0) {
        compared = -1;
      } else if (CompareValue(type, actual, slot.values[1]) > 0) {
        compared = 1;
      } else {
        compared = 0;
      }
      break;
    }
    default:
      for (std::size_t i = 0; i < static_cast<std::size_t>(slot.count); ++i) {
        length = ValueLength(slot.types[i], text);
        compared = CompareValue(slot.types[i], text.substr(0, length), slot.values[i]);
        // Stopping at the first match also keeps length at that value's measure; without a match,
        // the measure for the last type tried is what gets blanked.
        if (compared == 0) break;
      }
      break;
  }
  // Has to come after the comparison: in the positional pass text is a view into work itself, and
  // blanking first would erase the value being compared.
  Blank(work, at, length);
  return compared;
}

bool ConditionHolds(char condition_letter, int compared) {
  switch (condition_letter) {
    case condition::kLess:
      return compared < 0;
    case condition::kGreater:
      return compared > 0;
    case condition::kNotEqual:
      return compared != 0;
    default:
      return compared == 0;
  }
}

// The value test from source[at] on; work is the working copy at the same places.
std::int16_t TestValue(ParameterSlot& slot, std::string_view source, std::string& work, std::size_t at) {
  // Looks at the very next character before gaps are skipped, since the gap is the proof that
  // nothing is attached: after keyword /S, "/S /V" satisfies the slot and "/SX" gives the value
  // level. The value bit is set in either case so that WriteSlotFinding reports the condition.
  if (slot.condition == condition::kNothing) {
    slot.state |= slot_state::kValuePresent;
    if (at >= source.size()) return Satisfied(slot);
    const char next = source[at];
    if (next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == ',' || next == ';') {
      work[at] = ' ';
      return Satisfied(slot);
    }
    return slot.value_level;
  }
  at = SkipGaps(source, at);
  if (at >= source.size()) {
    return slot.requirement == requirement::kRequired ? slot.presence_level : Satisfied(slot);
  }
  slot.state |= slot_state::kValuePresent;
  const int compared = CompareSlotValue(slot, source.substr(at), work, at);
  // Only positional slots get here as Forbidden, because TestKeywordSlot returns earlier for them.
  // Equality alone decides, whatever the condition letter.
  if (slot.requirement == requirement::kForbidden) {
    return compared == 0 ? slot.presence_level : Satisfied(slot);
  }
  return ConditionHolds(slot.condition, compared) ? Satisfied(slot) : slot.value_level;
}

std::int16_t TestKeywordSlot(ParameterSlot& slot, std::string_view rest, std::string& work) {
  const std::optional<std::size_t> found = FindKeyword(rest, slot.name);
  if (!found) return slot.requirement == requirement::kRequired ? slot.presence_level : Satisfied(slot);
  slot.state |= slot_state::kKeywordFound;
  if (slot.requirement == requirement::kForbidden) return slot.presence_level;
  // Removes the keyword from the copy only; later keyword slots search rest and can still find it.
  Blank(work, *found, slot.name.size());
  return TestValue(slot, rest, work, *found + slot.name.size());
}

}  // namespace

// An empty slot has 0 in both fields and fails. A condition letter missing from this list would
// still be tested but never raise a level or be reported.
bool IsTestableSlot(const ParameterSlot& slot) {
  constexpr std::string_view kConditions = "<=!>anlr";
  constexpr std::string_view kRequirements = "rof";
  return slot.condition != 0 && kConditions.find(slot.condition) != std::string_view::npos &&
         slot.requirement != 0 && kRequirements.find(slot.requirement) != std::string_view::npos;
}

std::int16_t TestParameters(ParameterWorkArea& area, std::string_view rest) {
  std::string& work = area.working_copy;
  work.assign(rest);
  std::int16_t highest = 0;
  const auto test_pass = [&](char style, auto test) {
    for (int i = 0; i < area.count; ++i) {
      ParameterSlot& slot = area.slots[static_cast<std::size_t>(i)];
      if (slot.style != style) continue;
      slot.state = 0;
      const std::int16_t level = test(slot);
      if (IsTestableSlot(slot)) highest = std::max(highest, level);
    }
  };
  test_pass(parameter_style::kKeyword, [&](ParameterSlot& slot) { return TestKeywordSlot(slot, rest, work); });
  // Each positional test starts again at 0 and relies on the blanks left before it. If a keyword
  // slot took "/B:" and 5 from "/B:5 20", the first positional slot skips to 20 and the next finds
  // nothing.
  test_pass(parameter_style::kPositional, [&](ParameterSlot& slot) { return TestValue(slot, work, work, 0); });
  return highest;
}

}  // namespace vorn
