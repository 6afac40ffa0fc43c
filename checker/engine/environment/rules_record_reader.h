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
//   - a line that is no record (IsRecordLine): skipped, as a comment is. So an empty line, a
//     comment, a line beginning with a blank or a stray line of text hides no rule after it.
//   - otherwise the leading decimal number is the kind: K gives yes; a greater kind (a record
//     nested under a record being passed over) is skipped; a smaller kind gives no and stays
//     in the buffer for the level that owns it.
// A file that cannot be opened reads as empty; a read error ends it.
//
// The names of a validation group are read by this same reader (name_list_reader.h), so the
// group's entries and the file records the validation walks agree line for line.
#include <cstdint>
#include <optional>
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
  // Reads up to the first line beginning with [VALIDATE1] and then up to the first line that
  // is VA_BEGIN as a whole (any case), as the marker stands alone on its line. False when
  // either is missing.
  bool FindValidationBlock();
  bool ReadNext(int kind);
  // Whether the record in the buffer is of that kind (an empty buffer is of none).
  bool Holds(int kind) const;
  std::string_view record() const { return record_; }
  // The 1-based number of the line in the buffer within the environment file.
  long line_number() const { return line_number_; }
  // Ends the block here: every later ReadNext answers no and the buffer holds nothing.
  void Stop();

 private:
  // The next line into the buffer, cut to a record's width. False at the end of the file.
  bool ReadLine();

  TextReader reader_;
  std::string record_;
  long line_number_ = 0;
  bool block_ended_ = false;
};

// A record line begins with the decimal number of a kind the rules know (10, 20, 30, 40).
bool IsRecordLine(std::string_view line);

// The file name of a file record as its validation entry holds it: the sixth field, cut at
// its first blank, '=' or tab and to the 127 characters of an entry's path. Nothing when the
// record has no sixth field.
std::optional<std::string_view> FileRecordName(std::string_view record);

// The fields of a record in order, the kind first.
std::vector<std::string_view> SplitRecordFields(std::string_view record);

// A decimal field by the C atol rule, kept to 16 bits as the rules' levels and message
// numbers are.
std::int16_t RecordLevel(std::string_view field);
std::uint16_t RecordMessage(std::string_view field);
// A hexadecimal field (the line flags), read up to its first character that is no hex digit.
std::uint32_t RecordFlags(std::string_view field);

}  // namespace vorn
