#pragma once
// The forward reader of the validation records of an environment file: the rules are never
// held as a tree; the file is read once, record by record, and each level of the rules asks
// for the next record of its own kind.
//
// A record is one line of at most 255 characters without its line end. A longer line is cut
// there and the rest of it is dropped, so its continuation is never taken for a record of its
// own. Fields are separated by '|'; a run of several '|' counts as one separator, so an empty
// field is not seen and every later field moves one place forward.
//
// ReadNext(K), the one step every level uses, reads lines until one of these holds:
//   - end of file: the record buffer is emptied; no.
//   - a line beginning with VA_END (any case): no; every later ReadNext answers no as well,
//     so nothing after the block (the [MESSAGES] lines) is ever taken for a record.
//   - an empty line, or one beginning with a blank or with ';' (a comment, which the group's
//     list reader passes over too): skipped.
//   - otherwise the leading decimal number is the kind: K gives yes; a greater kind (a record
//     nested under a record being passed over) is skipped; a smaller kind gives no and stays
//     in the buffer for the level that owns it.
// A file that cannot be opened reads as empty; a read error ends it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"

namespace vorn {

class Machine;

namespace record_kind {
inline constexpr int kFile = 10;
inline constexpr int kSection = 20;
inline constexpr int kLine = 30;
inline constexpr int kParameter = 40;
}  // namespace record_kind

class RulesRecordReader {
 public:
  RulesRecordReader(Machine& machine, std::string_view dos_path);

  bool is_open() const { return reader_.is_open(); }
  // Reads up to the first line beginning with [VALIDATE1] and then up to the first beginning
  // with VA_BEGIN (any case). False when either is missing.
  bool FindValidationBlock();
  bool ReadNext(int kind);
  // Whether the record in the buffer is of that kind (an empty buffer is of none).
  bool Holds(int kind) const;
  std::string_view record() const { return record_; }

 private:
  // The next line into the buffer, cut to a record's width. False at the end of the file.
  bool ReadLine();

  TextReader reader_;
  std::string record_;
  bool block_ended_ = false;
};

// The fields of a record in order, the kind first.
std::vector<std::string_view> SplitRecordFields(std::string_view record);

// A decimal field by the C atol rule, kept to 16 bits as the rules' levels and message
// numbers are.
std::int16_t RecordLevel(std::string_view field);
std::uint16_t RecordMessage(std::string_view field);
// A hexadecimal field (the line flags), read up to its first character that is no hex digit.
std::uint32_t RecordFlags(std::string_view field);

}  // namespace vorn
