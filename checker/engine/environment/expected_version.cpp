/*
 * Turns the text value of a version entry into its check bits, expected fields and levels. One
 * Tokens cursor runs over the value, so the order of the Next calls is the order of the fields,
 * and a flag that is off means its fields are not in the text at all. Fields that are not reached
 * keep what the entry held before.
 */
#include "checker/engine/environment/expected_version.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "checker/engine/core/leading_number.h"

namespace vorn {
namespace {

bool IsSeparator(char c) { return c == ' ' || c == ','; }

// The tokens of the value in order, as strtok with " ," hands them out.
class Tokens {
 public:
  // Only pointers into the value are kept, so its characters must stay in place while tokens are
  // taken.
  explicit Tokens(std::string_view value) : next_(value.data()), end_(value.data() + value.size()) {}

  std::optional<std::uint32_t> Next() {
    while (next_ != end_ && IsSeparator(*next_)) ++next_;
    if (next_ == end_) return std::nullopt;
    const char* const start = next_;
    // Plain short numbers, nearly every token, need no more than their digits; anything else
    // (white space, a sign, other characters, a long number) takes the full atol rule.
    std::uint32_t value = 0;
    for (; next_ != end_; ++next_) {
      // Characters below '0' wrap round to large unsigned values, so one comparison rejects
      // everything that is not a digit.
      const auto digit = static_cast<unsigned char>(*next_ - '0');
      if (digit > 9) break;
      value = value * 10 + digit;
    }
    const auto length = static_cast<std::size_t>(next_ - start);
    // A token that starts with a sign has length 0 but stops at no separator, so it still goes on
    // to the atol rule. The same goes for ten digits or more, whose value may have wrapped.
    if ((next_ == end_ || IsSeparator(*next_)) && length <= kPlainDigits) return value;
    while (next_ != end_ && !IsSeparator(*next_)) ++next_;
    // atol on a 32-bit long: only the low 32 bits count.
    return static_cast<std::uint32_t>(
        LeadingNumber(std::string_view(start, static_cast<std::size_t>(next_ - start))));
  }
  std::optional<std::uint16_t> Next16() {
    const std::optional<std::uint32_t> value = Next();
    if (!value) return std::nullopt;
    // 65536 becomes 0 here, so as a flag it counts as off.
    return static_cast<std::uint16_t>(*value);
  }

 private:
  static constexpr std::size_t kPlainDigits = 9;  // below 10^9: no overflow of 32 bits
  const char* next_;
  const char* end_;
};

// Levels are signed: 65535 comes out as -1.
std::int16_t Level(std::uint16_t value) { return static_cast<std::int16_t>(value); }

}  // namespace

void ParseExpectedVersion(std::string_view value, VersionEntry& entry) {
  // Only checks is reset; the incomplete bits are added to whatever status already holds.
  entry.checks = 0;
  Tokens tokens(value);
  const std::optional<std::uint16_t> size_flag = tokens.Next16();
  const std::optional<std::uint16_t> date_flag = tokens.Next16();
  const std::optional<std::uint16_t> time_flag = tokens.Next16();
  if (!size_flag || !date_flag || !time_flag) return;

  if (*size_flag != 0) {
    entry.checks |= version_check::kSize;
    const std::optional<std::uint32_t> size = tokens.Next();
    // Stored before the level is looked for, so a size without a level stays in the entry. "1, 0,
    // 0, 54619, 2" gives size 54619 and level 2, then ends at the date flag.
    if (size) entry.expected_size = *size;
    const std::optional<std::uint16_t> level = size ? tokens.Next16() : std::nullopt;
    if (!level) {
      entry.status |= entry_status::kSizeIncomplete;
      return;
    }
    entry.size_level = Level(*level);
  }

  // Without a date the time flag has no effect, and no date levels are read.
  if (*date_flag == 0) return;
  entry.checks |= version_check::kDate;
  const std::optional<std::uint16_t> year = tokens.Next16();
  // Years are held as an offset from 1980: 93 becomes 13, and 70 is raised to 80 and becomes 0.
  if (year) entry.expected.year = static_cast<std::uint16_t>((*year < 80 ? 80 : *year) - 80);
  const std::optional<std::uint16_t> month = year ? tokens.Next16() : std::nullopt;
  if (month) entry.expected.month = (*month == 0 || *month > 12) ? 1 : *month;
  const std::optional<std::uint16_t> day = month ? tokens.Next16() : std::nullopt;
  if (!day) {
    entry.status |= entry_status::kDateIncomplete;
    return;
  }
  entry.expected.day = (*day == 0 || *day > 31) ? 1 : *day;

  if (*time_flag != 0) {
    entry.checks |= version_check::kTime;
    const std::optional<std::uint16_t> hour = tokens.Next16();
    if (hour) entry.expected.hour = *hour > 23 ? 0 : *hour;
    const std::optional<std::uint16_t> minute = hour ? tokens.Next16() : std::nullopt;
    if (!minute) {
      entry.status |= entry_status::kTimeIncomplete;
      return;
    }
    entry.expected.minute = *minute > 59 ? 0 : *minute;
  }

  // In "0, 1, 1, 93, 6, 15, 6, 0, 1, 0, 2" the time is 6:00 and the levels left are older 1, same
  // 0, newer 2.
  const std::optional<std::uint16_t> older = tokens.Next16();
  const std::optional<std::uint16_t> same = older ? tokens.Next16() : std::nullopt;
  const std::optional<std::uint16_t> newer = same ? tokens.Next16() : std::nullopt;
  if (older) entry.older_level = Level(*older);
  if (same) entry.same_level = Level(*same);
  // Checked after the other two are stored, so the levels that were present are kept.
  if (!newer) {
    entry.status |= entry_status::kTimeIncomplete;
    return;
  }
  entry.newer_level = Level(*newer);
}

}  // namespace vorn
