#pragma once
// Validation record lines of the [VALIDATE1] list: fields each followed by '|', the first the
// record's kind (10 file, 20 section, 30 line, 40 parameter).
//
// Reading takes the fields as SplitRecordFields gives them. Fields beyond those of the kind
// are not read (a note says so); a record with fewer fields than its kind needs keeps its
// fields as read (kept_fields, a note says so) and reads what it has into the record, so that
// the tree stays whole. Message numbers are resolved to messages; a number that names none is
// no message.
//
// Writing gives the editor's layout; a record with kept fields is written with those fields
// and its renewed message numbers. `writable` turns false for a record that would not read
// back as it is: an empty text field, or a field holding '|' or a line end.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "editor/core/document.h"
#include "editor/core/load_notes.h"

namespace vorn {

// Message numbers of the file to the messages read (first message of a number wins).
using MessagesByNumber = std::unordered_map<long, MessageId>;
// Numbers the messages are written with.
using MessageNumbers = std::unordered_map<MessageId, int>;
MessagesByNumber IndexMessagesByNumber(const std::vector<Message>& messages);
MessageNumbers IndexMessageNumbers(const std::vector<Message>& messages);

struct RecordReading {
  int line = 0;
  std::vector<LoadNote>& notes;
  const MessagesByNumber& messages;
};

using RecordFields = std::vector<std::string_view>;
FileRule ReadFileRecord(const RecordFields& fields, RecordReading& reading);
SectionRule ReadSectionRecord(const RecordFields& fields, RecordReading& reading);
LineRule ReadLineRecord(const RecordFields& fields, RecordReading& reading);
ParameterRule ReadParameterRecord(const RecordFields& fields, RecordReading& reading);

// Each appends the record's line (without its line end) to out and answers whether it is
// writable.
bool AppendFileRecord(const FileRule& file, const MessageNumbers& numbers, std::string& out);
bool AppendSectionRecord(const SectionRule& section, const MessageNumbers& numbers,
                         std::string& out);
bool AppendLineRecord(const LineRule& line, const MessageNumbers& numbers, std::string& out);
bool AppendParameterRecord(const ParameterRule& parameter, const MessageNumbers& numbers,
                           std::string& out);

}  // namespace vorn
