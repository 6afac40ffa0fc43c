#include "checker/engine/environment/rules_record_reader.h"

#include <filesystem>
#include <optional>

#include "checker/engine/core/leading_number.h"
#include "platform/dos_path.h"
#include "platform/machine.h"

namespace vorn {
namespace {

// A record buffer of 256 characters, NUL included.
constexpr int kRecordWidth = 256;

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
  const bool whole = piece->back() == '\n';
  record_.assign(StripLineEnd(*piece));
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
      if (StartsWithIgnoreCase(record_, "VA_BEGIN")) return true;
    }
  }
  record_.clear();
  return false;
}

bool RulesRecordReader::ReadNext(int kind) {
  if (block_ended_) return false;
  while (ReadLine()) {
    if (StartsWithIgnoreCase(record_, "VA_END")) {
      block_ended_ = true;
      return false;
    }
    // Comment lines are passed over as the group's list reader passes them over, so that the
    // file records stay lined up with the entries.
    if (record_.empty() || record_.front() == ' ' || record_.front() == ';') continue;
    const std::int64_t found = LeadingNumber(record_);
    if (found == kind) return true;
    if (found < kind) return false;
  }
  record_.clear();
  return false;
}

bool RulesRecordReader::Holds(int kind) const {
  return !block_ended_ && !record_.empty() && LeadingNumber(record_) == kind;
}

std::vector<std::string_view> SplitRecordFields(std::string_view record) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < record.size()) {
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
    flags = (flags << 4) | static_cast<std::uint32_t>(value);
  }
  return flags;
}

}  // namespace vorn
