/*
 * Turns the fields of one validation record into a rule, and a rule back into a record line. Each
 * Read function takes its fields through a FieldReader, which adds notes to the shared
 * RecordReading and remembers the first number out of range. CheckCount has to come last, since it
 * decides from the field count and that number whether the fields are kept as read. In the other
 * direction a rule with kept fields is copied out by AppendKeptFields, while a full record is laid
 * out field by field through RecordLine.
 */
#include "editor/core/validation_record_text.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "editor/core/buffered_text.h"
#include "editor/core/record_fields.h"

namespace vorn {

namespace {

// The counts include the kind, which is field 0, so a file record runs from field 0 to field 9.
constexpr std::size_t kFileFields = 10;
constexpr std::size_t kSectionFields = 8;
constexpr std::size_t kLineFields = 10;
// Ten fields up to the value count and three reserved ones after the pairs; with two value pairs a
// record needs 13 + 2 * 2 = 17 fields.
constexpr std::size_t kParameterFields = 13;  // without the value pairs
// Messages may be renumbered between reading and writing, so AppendKeptFields finds the fields to
// renew by this position and the next one.
constexpr std::size_t kMessageField = 3;
constexpr std::size_t kValueMessageField = 5;

// The record's fields with what a reader needs of them.
class FieldReader {
 public:
  FieldReader(const RecordFields& fields, RecordReading& reading)
      : fields_(fields), reading_(reading) {}

  // A field the record lacks reads as empty, so a short record can be read to its end and judged
  // afterwards by CheckCount.
  std::string_view Text(std::size_t i) const {
    return i < fields_.size() ? fields_[i] : std::string_view();
  }
  // '\0' stands for a missing or empty field; LetterWritable refuses it when a record is written.
  char Letter(std::size_t i) const { return Text(i).empty() ? '\0' : Text(i)[0]; }
  long Number(std::size_t i) const { return LeadingNumber(Text(i)); }
  // A notification level: signed 16 bits.
  int Level(std::size_t i) {
    // A level of 40000 lies above 32767, so Ranged remembers the field and the level becomes 0.
    return static_cast<int>(Ranged(i, LeadingNumber(Text(i)), INT16_MIN, INT16_MAX));
  }
  // A reserved word (16 bits) or long (32 bits), written back as read.
  unsigned Word(std::size_t i) {
    return static_cast<unsigned>(Ranged(i, LeadingNumber(Text(i)), 0, UINT16_MAX));
  }
  unsigned long Long(std::size_t i) {
    return static_cast<unsigned long>(Ranged(i, LeadingNumber(Text(i)), 0, UINT32_MAX));
  }
  // The line flags: hexadecimal, 32 bits.
  std::uint32_t Flags(std::size_t i) {
    // The usual field, one to eight hexadecimal digits, reads as strtoul reads it.
    const std::string_view field = Text(i);
    std::uint32_t value = 0;
    const char* const end = field.data() + field.size();
    // from_chars must consume the whole field: in "0x1F" it stops at the 'x', and the field goes
    // on to strtoul, which accepts the prefix and gives 31.
    if (!field.empty() && field.size() <= 8 &&
        std::from_chars(field.data(), end, value, 16).ptr == end) {
      return value;
    }
    // strtoul needs a terminated string, which a string_view does not promise.
    const std::string digits(field);
    // strtoul leaves errno alone on success, so an earlier error has to be cleared first.
    errno = 0;
    const unsigned long flags = std::strtoul(digits.c_str(), nullptr, 16);
    // strtoul accepts a minus sign and wraps the value around, so a '-' in the field counts as out
    // of range; the -1 passed below then makes Ranged remember the field.
    const bool fits = errno == 0 && flags <= UINT32_MAX && digits.find('-') == std::string::npos;
    return static_cast<std::uint32_t>(
        Ranged(i, fits ? static_cast<long>(flags) : -1, 0, UINT32_MAX));
  }
  // An absent field and the number 0 mean no message and add no note; a number that the index
  // lacks can add one.
  MessageId Message(std::size_t i) const {
    if (i >= fields_.size()) return kNoMessage;
    const long number = Number(i);
    if (number == 0) return kNoMessage;
    const auto found = reading_.messages.find(number);
    if (found != reading_.messages.end()) return found->second;
    // Only the last note is looked at. A parameter whose message and value message both name
    // nothing is noted once, because no other note is added between those two reads.
    const bool noted = !reading_.notes.empty() &&
                       reading_.notes.back().line == reading_.line &&
                       reading_.notes.back().kind == LoadNoteKind::kMessageMissing;
    if (!noted) {
      reading_.notes.push_back({reading_.line, LoadNoteKind::kMessageMissing, std::string(Text(i))});
    }
    return kNoMessage;
  }
  // Field i, cut to width, into a text of the record.
  template <typename Text>
  void CutText(std::size_t i, int width, Text& into) const {
    // The template parameter hides the method of the same name, hence this->.
    const std::string_view text = this->Text(i);
    // The note holds the text in full, as the rule gets only its first width bytes.
    if (text.size() > static_cast<std::size_t>(width)) {
      reading_.notes.push_back({reading_.line, LoadNoteKind::kTextCut, std::string(text)});
    }
    into = text.substr(0, static_cast<std::size_t>(width));
  }
  // Keeps the fields when the record lacks some or holds a number beyond its field's range;
  // notes fields beyond the record's.
  void CheckCount(std::size_t needed, RuleCommon& rule) const {
    // Tested first, so a record that is too short and also has a number out of range gets the one
    // note kRecordKept.
    if (fields_.size() < needed) {
      rule.kept_fields.assign(fields_.begin(), fields_.end());
      reading_.notes.push_back({reading_.line, LoadNoteKind::kRecordKept, {}});
    } else if (out_of_range_) {
      // The 0 that Ranged put into the rule does not reach the written line: with kept fields
      // present the Append functions copy those instead.
      rule.kept_fields.assign(fields_.begin(), fields_.end());
      reading_.notes.push_back(
          {reading_.line, LoadNoteKind::kNumberKept, std::string(Text(*out_of_range_))});
    } else if (fields_.size() > needed) {
      reading_.notes.push_back({reading_.line, LoadNoteKind::kExtraFields, {}});
    }
  }
  // Fields 1 to 3 have the same meaning in all four kinds.
  void ReadCommon(RuleCommon& rule) {
    rule.requirement = Letter(1);
    rule.level = Level(2);
    rule.message = Message(kMessageField);
    rule.source_line = reading_.line;
  }
  std::size_t size() const { return fields_.size(); }

 private:
  // The number of field i, remembered as the first beyond its field when it is not in
  // [lowest, highest]; 0 then stands in for it (the record keeps its fields as read).
  long Ranged(std::size_t i, long number, long lowest, long highest) {
    if (number >= lowest && number <= highest) return number;
    // The note names a single field, so a later number out of range does not replace the first.
    if (!out_of_range_) out_of_range_ = i;
    return 0;
  }

  // Both references belong to the caller and must outlive the reader. Notes go through reading_,
  // which is why const methods can add them.
  const RecordFields& fields_;
  RecordReading& reading_;
  std::optional<std::size_t> out_of_range_;
};

bool FieldWritable(std::string_view text) {
  // A loop, not find_first_of: that searches the set once for every character of the text.
  for (char c : text) {
    if (c == '|' || c == '\r' || c == '\n') return false;
  }
  return !text.empty();
}
bool LetterWritable(char c) { return c != '\0' && c != '|' && c != '\r' && c != '\n'; }

// One record line being written into the file's text: fields each followed by '|'.
class RecordLine {
 public:
  // The kind goes out at once, so the calls that follow must come in the order of the record's
  // fields.
  RecordLine(int kind, std::string& out) : out_(out) { Decimal(kind); }
  RecordLine& Letter(char c) {
    // A character that cannot be written is appended all the same; writable_ turns false and stays
    // so for the rest of the line.
    writable_ = writable_ && LetterWritable(c);
    out_.Append(c);
    out_.Append('|');
    return *this;
  }
  RecordLine& Text(std::string_view text) {
    writable_ = writable_ && FieldWritable(text);
    out_.Append(text);
    out_.Append('|');
    return *this;
  }
  template <typename Number>
  RecordLine& Decimal(Number value) {
    out_.Number(value);
    out_.Append('|');
    return *this;
  }
  RecordLine& Hex(std::uint32_t value) {
    out_.Number(value, 16);
    out_.Append('|');
    return *this;
  }
  bool writable() const { return writable_; }

 private:
  BufferedText out_;
  bool writable_ = true;
};

// 0 serves for no message and for an id without a number; FieldReader::Message reads 0 back as
// kNoMessage.
int NumberOf(const MessageNumbers& numbers, MessageId id) {
  if (id == kNoMessage) return 0;
  const auto found = numbers.find(id);
  return found != numbers.end() ? found->second : 0;
}

// A record with kept fields, its message fields renewed.
bool AppendKeptFields(const RuleCommon& rule, MessageId value_message, bool parameter,
                      const MessageNumbers& numbers, std::string& out) {
  bool writable = true;
  // The message fields are written from the resolved messages, so a number 7 that named no message
  // on reading comes out as 0. A record too short to have field 3 gets no message field.
  for (std::size_t i = 0; i < rule.kept_fields.size(); ++i) {
    if (i == kMessageField) {
      out += std::to_string(NumberOf(numbers, rule.message));
    } else if (parameter && i == kValueMessageField) {
      out += std::to_string(NumberOf(numbers, value_message));
    } else {
      // An empty kept field turns the answer false, but the loop still completes the line.
      writable = writable && FieldWritable(rule.kept_fields[i]);
      out += rule.kept_fields[i];
    }
    out += '|';
  }
  return writable;
}

}  // namespace

MessagesByNumber IndexMessagesByNumber(const std::vector<Message>& messages) {
  MessagesByNumber index;
  // emplace leaves a number already present alone, so a later message with the same number cannot
  // be reached through the index.
  for (const Message& message : messages) index.emplace(message.number, message.id);
  return index;
}

MessageNumbers IndexMessageNumbers(const std::vector<Message>& messages) {
  MessageNumbers index;
  for (const Message& message : messages) index.emplace(message.id, message.number);
  return index;
}

FileRule ReadFileRecord(const RecordFields& fields, RecordReading& reading) {
  FieldReader in(fields, reading);
  FileRule file;
  in.ReadCommon(file);
  // Field 4 is passed over here, and AppendFileRecord writes 0 in its place.
  in.CutText(5, document_limit::kFileName, file.name);
  file.reserved_word1 = in.Word(6);
  file.reserved_word2 = in.Word(7);
  file.reserved_long1 = in.Long(8);
  file.reserved_long2 = in.Long(9);
  in.CheckCount(kFileFields, file);
  return file;
}

SectionRule ReadSectionRecord(const RecordFields& fields, RecordReading& reading) {
  FieldReader in(fields, reading);
  SectionRule section;
  // Returns before CheckCount, which would keep the fields of such a record for being fewer than
  // eight.
  if (in.size() <= 1) {
    // The unnamed section: the kind alone, every field zero.
    section.requirement = '\0';
    section.level = 0;
    section.source_line = reading.line;
    return section;
  }
  in.ReadCommon(section);
  in.CutText(4, document_limit::kSectionName, section.name);
  section.reserved_word = in.Word(5);
  section.reserved_long1 = in.Long(6);
  section.reserved_long2 = in.Long(7);
  in.CheckCount(kSectionFields, section);
  return section;
}

LineRule ReadLineRecord(const RecordFields& fields, RecordReading& reading) {
  FieldReader in(fields, reading);
  LineRule line;
  in.ReadCommon(line);
  line.flags = in.Flags(4);
  in.CutText(5, document_limit::kLineText, line.text);
  line.reserved_char = in.Letter(6);
  line.reserved_word = in.Word(7);
  line.reserved_long1 = in.Long(8);
  line.reserved_long2 = in.Long(9);
  in.CheckCount(kLineFields, line);
  return line;
}

ParameterRule ReadParameterRecord(const RecordFields& fields, RecordReading& reading) {
  FieldReader in(fields, reading);
  ParameterRule parameter;
  in.ReadCommon(parameter);
  parameter.value_level = in.Level(4);
  parameter.value_message = in.Message(kValueMessageField);
  parameter.style = in.Letter(6);
  in.CutText(7, document_limit::kParameterName, parameter.name);
  parameter.condition = in.Letter(8);
  const long count = in.Number(9);
  // The bound keeps the loop below within the value slots; a negative or larger count is read as
  // no values, and the fields are then kept.
  const bool count_fits = count >= 0 && count <= document_limit::kValueSlots;
  parameter.value_count = count_fits ? static_cast<int>(count) : 0;
  // next moves two fields for each pair: after two pairs it stands at 14, so the reserved fields
  // are 14, 15 and 16; without pairs they are 10, 11 and 12.
  std::size_t next = 10;
  for (int i = 0; i < parameter.value_count; ++i, next += 2) {
    parameter.values[i].type = in.Letter(next);
    in.CutText(next + 1, document_limit::kValueText, parameter.values[i].text);
  }
  parameter.reserved_word = in.Word(next);
  parameter.reserved_long1 = in.Long(next + 1);
  parameter.reserved_long2 = in.Long(next + 2);
  // A count the record cannot hold leaves its fields where no reader of the record finds them.
  in.CheckCount(count_fits ? kParameterFields + 2 * static_cast<std::size_t>(count)
                           : in.size() + 1,
                parameter);
  return parameter;
}

bool AppendFileRecord(const FileRule& file, const MessageNumbers& numbers, std::string& out) {
  // Kept fields win over the rule's members, so a changed name or level reaches the text only once
  // kept_fields is empty.
  if (!file.kept_fields.empty()) return AppendKeptFields(file, kNoMessage, false, numbers, out);
  return RecordLine(10, out)
      .Letter(file.requirement)
      .Decimal(file.level)
      .Decimal(NumberOf(numbers, file.message))
      .Decimal(0)
      .Text(file.name)
      .Decimal(file.reserved_word1)
      .Decimal(file.reserved_word2)
      .Decimal(file.reserved_long1)
      .Decimal(file.reserved_long2)
      .writable();
}

bool AppendSectionRecord(const SectionRule& section, const MessageNumbers& numbers,
                         std::string& out) {
  if (!section.kept_fields.empty()) {
    return AppendKeptFields(section, kNoMessage, false, numbers, out);
  }
  // The short form that ReadSectionRecord takes for the unnamed section, a single field; the
  // section's other members are not written.
  if (section.name.empty()) {
    out += "20";
    return true;
  }
  return RecordLine(20, out)
      .Letter(section.requirement)
      .Decimal(section.level)
      .Decimal(NumberOf(numbers, section.message))
      .Text(section.name)
      .Decimal(section.reserved_word)
      .Decimal(section.reserved_long1)
      .Decimal(section.reserved_long2)
      .writable();
}

// A reserved character of '\0' goes out as a blank, because LetterWritable refuses '\0' and the
// line would then count as not writable.
bool AppendLineRecord(const LineRule& line, const MessageNumbers& numbers, std::string& out) {
  if (!line.kept_fields.empty()) return AppendKeptFields(line, kNoMessage, false, numbers, out);
  return RecordLine(30, out)
      .Letter(line.requirement)
      .Decimal(line.level)
      .Decimal(NumberOf(numbers, line.message))
      .Hex(line.flags)
      .Text(line.text)
      .Letter(line.reserved_char == '\0' ? ' ' : line.reserved_char)
      .Decimal(line.reserved_word)
      .Decimal(line.reserved_long1)
      .Decimal(line.reserved_long2)
      .writable();
}

bool AppendParameterRecord(const ParameterRule& parameter, const MessageNumbers& numbers,
                           std::string& out) {
  if (!parameter.kept_fields.empty()) {
    // The parameter's own message goes into field 5 as well, as in the full layout below.
    return AppendKeptFields(parameter, parameter.message, true, numbers, out);
  }
  // Level and message number fill their own fields and the two of the value, so value_level and
  // value_message are not written.
  const int message = NumberOf(numbers, parameter.message);
  RecordLine record(40, out);
  record.Letter(parameter.requirement)
      .Decimal(parameter.level)
      .Decimal(message)
      .Decimal(parameter.level)
      .Decimal(message)
      .Letter(parameter.style)
      .Text(parameter.name)
      .Letter(parameter.condition)
      .Decimal(parameter.value_count);
  for (int i = 0; i < parameter.value_count && i < document_limit::kValueSlots; ++i) {
    record.Letter(parameter.values[i].type).Text(parameter.values[i].text);
  }
  return record.Decimal(parameter.reserved_word)
      .Decimal(parameter.reserved_long1)
      .Decimal(parameter.reserved_long2)
      .writable();
}

}  // namespace vorn
