/*
 * Walks the validation block forward through a single line buffer and takes its records apart.
 * FindValidationBlock has to succeed first; ReadNext then moves from record to record, and the
 * free functions split the buffered line and convert its fields. Since ReadNext always reads a new
 * line before it looks, a caller that got false must ask Holds whether the buffer already has the
 * record it wants. Views from record() last only until the next read.
 */
#include "checker/engine/environment/rules_record_reader.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "checker/engine/core/leading_number.h"
#include "checker/engine/core/lists.h"
#include "platform/dos_path.h"
#include "platform/machine.h"

namespace vorn {
namespace {

// A record buffer of 256 characters, NUL included.
constexpr int kRecordWidth = 256;
constexpr std::size_t kFileNameField = 5;  // the sixth field

TextReader OpenReader(Machine& machine, std::string_view dos_path) {
  const std::optional<std::filesystem::path> host = machine.ToHost(dos_path);
  if (!host) return {};
  return TextReader(*host);
}

}  // namespace

RulesRecordReader::RulesRecordReader(Machine& machine, std::string_view dos_path)
    : reader_(OpenReader(machine, dos_path)) {}

bool RulesRecordReader::ReadLine() {
  std::optional<std::string> piece = reader_.ReadLine(kRecordWidth);
  if (!piece) return false;
  // Counted once per line of the file, however many pieces a long line takes, since the loop below
  // does not count.
  ++line_number_;
  const bool whole = piece->back() == '\n';
  record_.assign(StripLineEnd(*piece));
  // The line end is the sign of a complete line. Of a line of 600 characters the first 255 stay,
  // and the next two pieces are read and thrown away.
  if (whole) return true;
  // Drop the rest of an over-long line; a line of exactly 255 characters leaves only its line
  // end, which this reads.
  while (const std::optional<std::string> rest = reader_.ReadLine(kRecordWidth)) {
    if (rest->back() == '\n') break;
  }
  return true;
}

bool RulesRecordReader::FindValidationBlock() {
  bool in_section = false;
  while (ReadLine()) {
    if (StartsWithIgnoreCase(record_, "[VALIDATE1]")) {
      in_section = true;
      break;
    }
  }
  if (in_section) {
    while (ReadLine()) {
      if (EqualsIgnoreCase(record_, "VA_BEGIN")) return true;
    }
  }
  record_.clear();
  return false;
}

bool RulesRecordReader::ReadNext(int kind) {
  if (block_ended_) return false;
  while (ReadLine()) {
    // The marker stays in the buffer, but block_ended_ makes Holds deny it.
    if (StartsWithIgnoreCase(record_, "VA_END")) {
      block_ended_ = true;
      return false;
    }
    if (!IsRecordLine(record_)) continue;
    const std::int64_t found = LeadingNumber(record_);
    if (found == kind) return true;
    // Asked for 30, the reader passes over a 40, and stops at a 20, which Holds(20) then confirms
    // to the outer level.
    if (found < kind) return false;
  }
  record_.clear();
  return false;
}

void RulesRecordReader::Stop() {
  block_ended_ = true;
  record_.clear();
}

bool RulesRecordReader::Holds(int kind) const {
  return !block_ended_ && !record_.empty() && LeadingNumber(record_) == kind;
}

bool IsRecordLine(std::string_view line) {
  // The first character must be a digit because the atol rule alone would also accept leading
  // blanks and signs.
  if (line.empty() || line.front() < '0' || line.front() > '9') return false;
  const std::int64_t kind = LeadingNumber(line);
  return kind == record_kind::kFile || kind == record_kind::kSection ||
         kind == record_kind::kLine || kind == record_kind::kParameter;
}

std::optional<std::string_view> FileRecordName(std::string_view record) {
  const std::vector<std::string_view> fields = SplitRecordFields(record);
  if (fields.size() <= kFileNameField) return std::nullopt;
  const std::string_view name = fields[kFileNameField];
  // Without a delimiter find_first_of gives npos, which min turns into the full length.
  const std::size_t cut = std::min(name.find_first_of(" =\t"), name.size());
  return name.substr(0, std::min<std::size_t>(cut, kEntryPathWidth - 1));
}

std::vector<std::string_view> SplitRecordFields(std::string_view record) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < record.size()) {
    // Skipping every '|' here is what drops empty fields: "10||A|B" gives "10", "A", "B".
    if (record[at] == '|') {
      ++at;
      continue;
    }
    std::size_t end = record.find('|', at);
    if (end == std::string_view::npos) end = record.size();
    fields.push_back(record.substr(at, end - at));
    at = end;
  }
  return fields;
}

// Only the low 16 bits survive: 40000 becomes -25536 here, but stays 40000 in RecordMessage.
std::int16_t RecordLevel(std::string_view field) {
  return static_cast<std::int16_t>(LeadingNumber(field));
}

std::uint16_t RecordMessage(std::string_view field) {
  return static_cast<std::uint16_t>(LeadingNumber(field));
}

std::uint32_t RecordFlags(std::string_view field) {
  std::uint32_t flags = 0;
  for (const char digit : field) {
    int value = -1;
    if (digit >= '0' && digit <= '9') value = digit - '0';
    if (digit >= 'a' && digit <= 'f') value = digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') value = digit - 'A' + 10;
    if (value < 0) break;
    // Each digit shifts the earlier ones up by four bits: "1F" gives 1, then 31. Beyond eight
    // digits the earliest are shifted out.
    flags = (flags << 4) | static_cast<std::uint32_t>(value);
  }
  return flags;
}

}  // namespace vorn
