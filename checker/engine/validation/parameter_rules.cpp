/*
 * Loads the parameter records that follow a line record into the work area. ReadParameterRules
 * walks the records and FillSlot converts one of them, copying names and values into the slot's
 * own strings so that it does not depend on the views into the record.
 */
#include "checker/engine/validation/parameter_rules.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "checker/engine/core/leading_number.h"
#include "checker/engine/environment/rules_record_reader.h"

namespace vorn {
namespace {

constexpr std::size_t kFixedFields = 10;  // the kind and fields 2 to 10

std::string Cut(std::string_view text) { return std::string(text.substr(0, kParameterTextLength)); }

// Fills the slot from a record's fields; false when one of fields 2 to 10 is missing.
bool FillSlot(const std::vector<std::string_view>& fields, ParameterSlot& slot) {
  if (fields.size() < kFixedFields) return false;
  slot = ParameterSlot{};
  slot.requirement = fields[1].front();
  slot.presence_level = RecordLevel(fields[2]);
  slot.presence_message = RecordMessage(fields[3]);
  slot.value_level = RecordLevel(fields[4]);
  slot.value_message = RecordMessage(fields[5]);
  slot.style = fields[6].front();
  slot.name = Cut(fields[7]);
  slot.condition = fields[8].front();
  slot.count = static_cast<int>(std::clamp<std::int64_t>(LeadingNumber(fields[9]), 0, kMaxParameterValues));
  for (std::size_t i = 0; i < static_cast<std::size_t>(slot.count); ++i) {
    // Types and texts alternate after the fixed fields: value 0 uses indexes 10 and 11, value 2
    // uses 14 and 15. A type without its text is dropped too, as the check asks for both.
    const std::size_t type = kFixedFields + 2 * i;
    if (type + 1 >= fields.size()) break;
    slot.types[i] = fields[type].front();
    slot.values[i] = Cut(fields[type + 1]);
  }
  return true;
}

}  // namespace

void ReadParameterRules(RulesRecordReader& rules, ParameterWorkArea& area) {
  area.count = 0;
  bool reading = true;
  while (rules.ReadNext(record_kind::kParameter)) {
    // Skips without leaving the loop, because ReadNext must still consume the remaining parameter
    // records.
    if (!reading || area.count == kMaxParameterSlots) continue;
    ParameterSlot& slot = area.slots[static_cast<std::size_t>(area.count)];
    if (!FillSlot(SplitRecordFields(rules.record()), slot)) {
      // FillSlot failed before touching the slot, which may still hold a rule of an earlier line.
      slot = ParameterSlot{};
      reading = false;
      continue;
    }
    ++area.count;
  }
}

}  // namespace vorn
