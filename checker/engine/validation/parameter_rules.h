#pragma once
// The parameter rules of one line rule (records of kind 40 after the line record), held in a
// work area of 40 slots for as long as that line rule is validated.
//
// Reading fills one slot per record, in order, from fields 2 to 10 (requirement, presence
// level and message, value level and message, style, name, condition, value count) and then
// a type and a text per value. Names and values are cut to 20 characters.
//   - A record lacking any of fields 2 to 10 ends the reading for this line: it and every
//     parameter record after it are passed over, so the records of the following rules stay
//     lined up with their readers.
//   - A record lacking a value or its type keeps its count as read; the missing values are
//     empty and of no type.
//   - Records beyond the 40th and values beyond the 10th are ignored.
// The record left in the reader is the first one after the parameter records.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vorn {

class RulesRecordReader;

inline constexpr int kMaxParameterSlots = 40;
inline constexpr int kMaxParameterValues = 10;
inline constexpr std::size_t kParameterTextLength = 20;

namespace parameter_style {
inline constexpr char kKeyword = 'k';
inline constexpr char kPositional = 'p';
}  // namespace parameter_style

namespace condition {
inline constexpr char kLess = '<';
inline constexpr char kEqual = '=';
inline constexpr char kNotEqual = '!';
inline constexpr char kGreater = '>';
inline constexpr char kAnything = 'a';
inline constexpr char kNothing = 'n';
inline constexpr char kList = 'l';
inline constexpr char kRange = 'r';
}  // namespace condition

// Test-state bits of a slot, cleared for every occurrence of the line.
namespace slot_state {
inline constexpr std::uint8_t kKeywordFound = 0x01;
inline constexpr std::uint8_t kValuePresent = 0x02;
inline constexpr std::uint8_t kSatisfied = 0x04;
}  // namespace slot_state

struct ParameterSlot {
  char requirement = 0;  // 0: past the end of the list
  std::int16_t presence_level = 0;  // when missing (Required) or present (Forbidden)
  std::uint16_t presence_message = 0;
  std::int16_t value_level = 0;  // when the value does not satisfy the condition
  std::uint16_t value_message = 0;
  char style = 0;
  std::string name;  // the keyword itself, or a positional parameter's descriptive name
  char condition = 0;
  int count = 0;  // 0 to 10
  std::array<char, kMaxParameterValues> types{};
  std::array<std::string, kMaxParameterValues> values;
  std::uint8_t state = 0;
};

struct ParameterWorkArea {
  std::array<ParameterSlot, kMaxParameterSlots> slots;
  int count = 0;  // slots in use
  std::string working_copy;  // of the current occurrence's rest; its room is kept
};

void ReadParameterRules(RulesRecordReader& rules, ParameterWorkArea& area);

}  // namespace vorn
