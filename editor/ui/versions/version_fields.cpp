/*
 * Turns the typed date, time and size of a version entry into packed DOS values and a byte count.
 * ReadVersionFields splits the texts with Parts, collects everything in local variables and
 * returns at the first failure, so a refused input leaves the entry as it was. The order of the
 * tests therefore decides which of several errors is reported.
 */
#include "editor/ui/versions/version_fields.h"

#include <vector>

#include "editor/core/record_fields.h"
#include "editor/core/version_entry_text.h"

namespace vorn {
namespace {

namespace message {
inline constexpr int kTimeFormat = 231;
inline constexpr int kSize = 232;
inline constexpr int kDateFormat = 234;
inline constexpr int kDay = 235;
inline constexpr int kMonth = 236;
inline constexpr int kYear = 237;
inline constexpr int kHour = 238;
inline constexpr int kMinute = 239;
inline constexpr int kTimeWithoutDate = 240;
inline constexpr int kNothingToCheck = 241;
}  // namespace message

constexpr long kMaxSize = 16000000;
// A DOS date keeps the year in seven bits counted from 1980, so the last one is 1980 + 127 = 2107.
constexpr long kFirstDosYear = 1980;
constexpr long kLastDosYear = 2107;

// The parts between the dividers, as strtok gives them: empty parts do not count.
std::vector<std::string> Parts(const std::string& text, const char* dividers) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (std::string_view(dividers).find(c) != std::string_view::npos) {
      // Skipping empty parts lets doubled or outer dividers pass: "/3//14/95" still gives 3, 14
      // and 95.
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  // The last part has no divider after it and would be lost without this.
  if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace

// An empty text is no error; it switches the check of that field off.
FieldError ReadVersionFields(const VersionFieldTexts& texts, VersionEntry& entry) {
  bool date_check = false;
  bool time_check = false;
  bool size_check = false;
  std::uint16_t date = 0;
  std::uint16_t time = 0;
  std::uint32_t size = 0;
  if (!texts.date.empty()) {
    const std::vector<std::string> parts = Parts(texts.date, "/-");
    if (parts.size() < 3) return {message::kDateFormat, version_field::kDate};
    const long month = LeadingNumber(parts[0]);
    const long day = LeadingNumber(parts[1]);
    long year = LeadingNumber(parts[2]);
    if (month < 1 || month > 12) return {message::kMonth, version_field::kDate};
    if (day >= 32) return {message::kDay, version_field::kDate};
    // Every year a DOS date holds is taken, in both forms: a new entry is dated today and the
    // field shows that date as years since 1900, which must read back.
    if (year <= kLastDosYear - 1900) year += 1900;
    // By now 95 has become 1995 and 124 has become 2024, while a typed 1995 stays. A typed 5 has
    // become 1905 and is refused here; it is not read as 2005.
    if (year < kFirstDosYear || year > kLastDosYear) return {message::kYear, version_field::kDate};
    date = PackDosDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    date_check = true;
  }
  if (!texts.time.empty()) {
    const std::vector<std::string> parts = Parts(texts.time, ":");
    if (parts.size() < 2) return {message::kTimeFormat, version_field::kTime};
    const long hour = LeadingNumber(parts[0]);
    const long minute = LeadingNumber(parts[1]);
    if (hour < 0 || hour > 23) return {message::kHour, version_field::kTime};
    if (minute < 0 || minute > 59) return {message::kMinute, version_field::kTime};
    time = PackDosTime(static_cast<int>(hour), static_cast<int>(minute));
    time_check = true;
  }
  // Tested after the time itself, so 25:00 without a date reports the hour first. The focus goes
  // to the date, the field that is missing.
  if (time_check && !date_check) return {message::kTimeWithoutDate, version_field::kDate};
  if (!texts.size.empty()) {
    const long value = LeadingNumber(texts.size);
    if (value < 0 || value > kMaxSize) return {message::kSize, version_field::kSize};
    size = static_cast<std::uint32_t>(value);
    size_check = true;
  }
  if (!date_check && !size_check) return {message::kNothingToCheck, version_field::kDate};
  // Nothing can fail from here on. The flags are stored even when false, but the value of an
  // unchecked field keeps what the entry held before.
  entry.date_check = date_check;
  entry.time_check = time_check;
  entry.size_check = size_check;
  if (date_check) entry.date = date;
  if (time_check) entry.time = time;
  if (size_check) entry.size = size;
  return {};
}

}  // namespace vorn
