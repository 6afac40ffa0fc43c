/*
 * Reads one version entry line into a VersionEntry and writes an entry back as text.
 * ReadVersionEntryLine splits off the name and lets the start of the value choose a reader: quoted
 * text, hexadecimal bytes after 0x, or a list of attribute numbers. A reader that fails may leave
 * the entry half filled, so the caller resets it and keeps the value as written; OutOfRange tells
 * it which note to add. AppendVersionValue writes the same forms in the same field order. Dates
 * and times are held packed in the 16-bit DOS layout.
 */
#include "editor/core/version_entry_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <system_error>
#include <utility>

#include "editor/core/buffered_text.h"
#include "platform/dos_path.h"

namespace vorn {

namespace {

constexpr int kFirstDosYear = 1980;
// A DOS date has seven bits for the year: 1980 + 127 = 2107.
constexpr int kLastDosYear = 2107;
// Notification levels are signed 16-bit numbers.
constexpr long kLowestLevel = INT16_MIN;
constexpr long kHighestLevel = INT16_MAX;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A number of the value beyond the range of the field it is read into; the value is then
// kept as written.
struct OutOfRange {
  // A view into the line being read; it stays empty when the value failed for another reason,
  // which ReadVersionEntryLine tests.
  std::string_view number;
};

bool Fits(long number, long lowest, long highest) { return number >= lowest && number <= highest; }

// Whether a whole token is a decimal number with an optional sign; number is its value,
// beyond the range of long the nearest limit (the record readers' atol rule).
bool StrictNumber(std::string_view token, long& number) {
  // from_chars takes a minus sign but no plus sign, so the plus is removed here; "+-5" would
  // otherwise pass as -5.
  if (token.starts_with('+')) {
    token.remove_prefix(1);
    if (token.starts_with('-')) return false;
  }
  const char* const end = token.data() + token.size();
  const std::from_chars_result read = std::from_chars(token.data(), end, number);
  // An empty token fails here as an invalid argument, and "12x" because reading stops before its
  // end.
  if (read.ptr != end || read.ec == std::errc::invalid_argument) return false;
  // from_chars leaves number unchanged when the value is out of range, so the limit is set by
  // hand.
  if (read.ec == std::errc::result_out_of_range) number = token.starts_with('-') ? LONG_MIN : LONG_MAX;
  return true;
}

// A run of separators counts as one, so no token is empty: "100, 5" gives "100" and "5".
std::vector<std::string_view> Tokens(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> tokens;
  std::size_t position = 0;
  while (true) {
    const std::size_t start = text.find_first_not_of(separators, position);
    if (start == std::string_view::npos) return tokens;
    std::size_t stop = text.find_first_of(separators, start);
    if (stop == std::string_view::npos) stop = text.size();
    tokens.push_back(text.substr(start, stop - start));
    position = stop;
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The level and the optional offset after a search text; false when the level is missing or
// a part is no number.
bool ReadSearchTail(std::string_view tail, int line_number, VersionEntry& entry,
                    std::vector<LoadNote>& notes, OutOfRange& out_of_range) {
  const std::vector<std::string_view> tokens = Tokens(tail, " \t,");
  if (tokens.empty()) return false;
  long level = 0;
  if (!StrictNumber(tokens[0], level)) return false;
  // -1 stands for no offset, and AppendVersionValue leaves it out; an offset written as -1 is
  // therefore not written again.
  long offset = -1;
  if (tokens.size() > 1 && !StrictNumber(tokens[1], offset)) return false;
  // Ranges are tested only once both tokens have proved to be numbers, so a malformed tail is
  // noted as a kept entry and not as a number out of range.
  if (!Fits(level, kLowestLevel, kHighestLevel)) {
    out_of_range.number = tokens[0];
    return false;
  }
  if (!Fits(offset, INT32_MIN, INT32_MAX)) {
    out_of_range.number = tokens[1];
    return false;
  }
  if (tokens.size() > 2) notes.push_back({line_number, LoadNoteKind::kExtraFields, std::string(tail)});
  entry.search_level = static_cast<int>(level);
  entry.search_offset = static_cast<std::int32_t>(offset);
  return true;
}

void KeepCut(std::string& text, int width, int line_number, std::vector<LoadNote>& notes) {
  if (text.size() <= static_cast<std::size_t>(width)) return;
  notes.push_back({line_number, LoadNoteKind::kTextCut, text});
  text.resize(static_cast<std::size_t>(width));
}

// Expects value to begin with the opening quote. The next quote ends the text, as there is no
// escape for one inside it: for "Ver 1" the closing quote is at index 6 and the search text has 5
// characters.
bool ReadTextSearch(std::string_view value, int line_number, VersionEntry& entry,
                    std::vector<LoadNote>& notes, OutOfRange& out_of_range) {
  const std::size_t close = value.find('"', 1);
  if (close == std::string_view::npos) return false;
  entry.form = VersionEntryForm::kTextSearch;
  entry.search = std::string(value.substr(1, close - 1));
  if (!ReadSearchTail(value.substr(close + 1), line_number, entry, notes, out_of_range)) {
    return false;
  }
  // Cut only after the tail was read, so an entry kept as written gets no note about a cut search
  // text.
  KeepCut(entry.search, document_limit::kSearchText, line_number, notes);
  return true;
}

// Expects value to begin with 0x or 0X, which the index 2 skips.
bool ReadByteSearch(std::string_view value, int line_number, VersionEntry& entry,
                    std::vector<LoadNote>& notes, OutOfRange& out_of_range) {
  std::size_t stop = value.find_first_of(" ,", 2);
  if (stop == std::string_view::npos) stop = value.size();
  const std::string_view digits = value.substr(2, stop - 2);
  if (digits.empty()) return false;
  std::string bytes;
  std::size_t i = 0;
  // An odd first digit forms a byte of its own: "0xABC" gives the bytes 0A and BC, and is written
  // back as 0x0ABC.
  if (digits.size() % 2 == 1) {
    if (HexDigit(digits[0]) < 0) return false;
    bytes += static_cast<char>(HexDigit(digits[0]));
    i = 1;
  }
  for (; i < digits.size(); i += 2) {
    const int high = HexDigit(digits[i]);
    // An even number of digits is left from i on, so digits[i + 1] exists.
    const int low = HexDigit(digits[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>(high * 16 + low);
  }
  entry.form = VersionEntryForm::kByteSearch;
  entry.search = std::move(bytes);
  if (!ReadSearchTail(value.substr(stop), line_number, entry, notes, out_of_range)) return false;
  KeepCut(entry.search, document_limit::kSearchText, line_number, notes);
  return true;
}

// The usual field of the attribute form from position on, a few digits between blanks, read
// in the one pass that finds its end (comma: the ',' after it, or the end of the value), as
// trimming it and StrictNumber read it. False for any other field, which is left to them.
bool ReadPlainField(std::string_view value, std::size_t position, std::size_t& comma,
                    long& number, std::string_view& text) {
  constexpr std::size_t kMostDigits = 18;  // cannot pass the range of long
  std::size_t i = position;
  while (i < value.size() && IsBlank(value[i])) ++i;
  const std::size_t digits = i;
  number = 0;
  while (i < value.size() && i - digits < kMostDigits && value[i] >= '0' && value[i] <= '9') {
    number = number * 10 + (value[i] - '0');
    ++i;
  }
  // Empty when the field starts with a sign or another character that is no digit; together with a
  // nineteenth digit, which stops the test below, this sends the field to StrictNumber.
  text = value.substr(digits, i - digits);
  while (i < value.size() && IsBlank(value[i])) ++i;
  comma = i;
  return !text.empty() && (i == value.size() || value[i] == ',');
}

bool ReadAttributes(std::string_view value, int line_number, VersionEntry& entry,
                    std::vector<LoadNote>& notes, OutOfRange& out_of_range) {
  // The thirteen fields at most, and how many there are.
  std::array<long, 13> numbers{};
  // The fields as written, so that a number out of range can be named in the note.
  std::array<std::string_view, 13> texts{};
  std::size_t count = 0;
  std::size_t position = 0;
  while (true) {
    std::size_t comma = 0;
    long number = 0;
    std::string_view text;
    if (!ReadPlainField(value, position, comma, number, text)) {
      // ReadPlainField may have stopped inside the field, so its end is searched again from the
      // start.
      comma = position;
      while (comma < value.size() && value[comma] != ',') ++comma;
      text = Trim(value.substr(position, comma - position));
      // An empty field is no number either, so "1,0,0," fails on what follows its last comma and
      // the value is kept.
      if (!StrictNumber(text, number)) return false;
    }
    // Fields past the thirteenth must still be numbers and are counted, but nothing reads them.
    if (count < numbers.size()) {
      numbers[count] = number;
      texts[count] = text;
    }
    ++count;
    if (comma == value.size()) break;
    position = comma + 1;
  }
  const std::size_t needed_flags = 3;
  std::size_t next = 0;
  bool fits = true;
  // The next field, which must lie in [lowest, highest].
  auto take = [&](long lowest = LONG_MIN, long highest = LONG_MAX) -> long {
    // A missing field reads as 0 for now; the comparison of count with needed below then rejects
    // the value.
    if (next >= std::min(count, numbers.size())) return 0;
    const std::size_t i = next++;
    // Only the first number out of range is remembered. Its value is still returned, which does no
    // harm as the entry is then discarded.
    if (fits && !Fits(numbers[i], lowest, highest)) {
      fits = false;
      out_of_range.number = texts[i];
    }
    return numbers[i];
  };
  auto take_level = [&take]() { return static_cast<int>(take(kLowestLevel, kHighestLevel)); };
  // Each take uses up one field, so these calls must stay in the order of the value; the three
  // flags decide which groups follow.
  entry.size_check = take() != 0;
  entry.date_check = take() != 0;
  entry.time_check = take() != 0;
  if (entry.size_check) {
    // The size is unsigned 32 bits, so a negative number makes the value be kept as written.
    entry.size = static_cast<std::uint32_t>(take(0, UINT32_MAX));
    entry.size_level = take_level();
  }
  int year = kFirstDosYear, month = 1, day = 1, hour = 0, minute = 0;
  if (entry.date_check) {
    // Years before 1980 read as 1980, as the checker reads them; after 2107 no DOS date holds.
    const long years = take(LONG_MIN, kLastDosYear - 1900);
    const long months = take();
    const long days = take();
    // A year beyond the range keeps the entry's text as written; it must not overflow here.
    year = years < 80 ? kFirstDosYear
           : years > kLastDosYear - 1900 ? kLastDosYear
                                         : static_cast<int>(1900 + years);
    // Unlike the year above the range, a wrong month or day does not keep the text: month 13 reads
    // as 1.
    month = (months < 1 || months > 12) ? 1 : static_cast<int>(months);
    day = (days < 1 || days > 31) ? 1 : static_cast<int>(days);
  }
  if (entry.time_check) {
    const long hours = take();
    const long minutes = take();
    hour = (hours < 0 || hours > 23) ? 0 : static_cast<int>(hours);
    minute = (minutes < 0 || minutes > 59) ? 0 : static_cast<int>(minutes);
  }
  if (entry.date_check || entry.time_check) {
    // Date and time share one set of three levels, present when either check is on.
    entry.older_level = take_level();
    entry.same_level = take_level();
    entry.newer_level = take_level();
  }
  // With all checks on this is 3 + 2 + 3 + 2 + 3 = 13, the size of the arrays.
  // "0,1,1,95,6,15,12,30,1,0,2" has no size and needs 3 + 3 + 2 + 3 = 11.
  const std::size_t needed = needed_flags + (entry.size_check ? 2 : 0) +
                             (entry.date_check ? 3 : 0) + (entry.time_check ? 2 : 0) +
                             (entry.date_check || entry.time_check ? 3 : 0);
  if (count < needed || !fits) return false;
  if (count > needed) {
    notes.push_back({line_number, LoadNoteKind::kExtraFields, std::string(value)});
  }
  entry.date = entry.date_check ? PackDosDate(year, month, day) : 0;
  entry.time = entry.time_check ? PackDosTime(hour, minute) : 0;
  return true;
}

// The value's parts, each after ", " but the first.
class ValueText {
 public:
  // Keeps a reference to out, so the value goes on behind whatever the caller has already appended
  // there.
  explicit ValueText(BufferedText& out) : out_(out) {}
  void Part(std::string_view part) {
    Separate();
    out_.Append(part);
  }
  void Number(long value) {
    Separate();
    out_.Number(value);
  }
  // "%2.2i" of a number that is not negative.
  void TwoDigits(int value) {
    // 6 becomes "06", while 95 and 107 go out as plain numbers; a year counted from 1900 may have
    // three digits.
    if (value < 0 || value > 9) {
      Number(value);
      return;
    }
    Separate();
    out_.Append('0');
    out_.Append(static_cast<char>('0' + value));
  }

 private:
  void Separate() {
    // exchange returns the old flag and clears it, so only the first part goes without the
    // separator.
    if (!std::exchange(first_, false)) out_.Append(", ");
  }

  BufferedText& out_;
  bool first_ = true;
};

void AppendVersionValue(const VersionEntry& entry, BufferedText& out) {
  // Tested before the form, because an entry with a kept value has its other members at their
  // defaults.
  if (entry.kept_value) {
    out.Append(*entry.kept_value);
    return;
  }
  ValueText value(out);
  if (entry.form != VersionEntryForm::kAttributes) {
    std::string search;
    if (entry.form == VersionEntryForm::kTextSearch) {
      search = "\"" + entry.search + "\"";
    } else {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      search = "0x";
      for (char c : entry.search) {
        // char may be signed; without the cast a byte from 80 up could be negative and index
        // outside kDigits.
        const auto byte = static_cast<unsigned char>(c);
        search += kDigits[byte >> 4];
        search += kDigits[byte & 0x0F];
      }
    }
    value.Part(search);
    value.Number(entry.search_level);
    if (entry.search_offset != -1) value.Number(entry.search_offset);
    return;
  }
  value.Part(entry.size_check ? "1" : "0");
  value.Part(entry.date_check ? "1" : "0");
  value.Part(entry.time_check ? "1" : "0");
  if (entry.size_check) {
    value.Number(entry.size);
    value.Number(entry.size_level);
  }
  if (entry.date_check) {
    // ReadAttributes adds 1900 to the year, so it is taken off again here: 1995 goes out as 95.
    value.TwoDigits(DosDateYear(entry.date) - 1900);
    value.TwoDigits(DosDateMonth(entry.date));
    value.TwoDigits(DosDateDay(entry.date));
  }
  if (entry.time_check) {
    value.TwoDigits(DosTimeHour(entry.time));
    value.TwoDigits(DosTimeMinute(entry.time));
  }
  if (entry.date_check || entry.time_check) {
    value.Number(entry.older_level);
    value.Number(entry.same_level);
    value.Number(entry.newer_level);
  }
}

}  // namespace

// False means the line gave no entry, and entry is then untouched. A value that cannot be read
// still gives true, with kept_value set.
bool ReadVersionEntryLine(std::string_view line, int line_number, VersionEntry& entry,
                          std::vector<LoadNote>& notes) {
  std::size_t name_end = 0;
  while (name_end < line.size() && !IsBlank(line[name_end]) && line[name_end] != '=') ++name_end;
  // The line is blank or starts with a blank or '='; a blank line is passed over without a note.
  if (name_end == 0) {
    if (!Trim(line).empty()) {
      notes.push_back({line_number, LoadNoteKind::kEntryNameMissing, std::string(line)});
    }
    return false;
  }
  entry = VersionEntry{};
  entry.source_line = line_number;
  // Lower-cased before the cut, so the note about a cut name shows it in lower case.
  entry.name = ToLowerAscii(line.substr(0, name_end));
  KeepCut(entry.name, document_limit::kEntryName, line_number, notes);
  std::string_view value = line.substr(name_end);
  while (!value.empty() && (IsBlank(value.front()) || value.front() == '=')) value.remove_prefix(1);

  bool read = false;
  OutOfRange out_of_range;
  if (value.starts_with('"')) {
    read = ReadTextSearch(value, line_number, entry, notes, out_of_range);
  } else if (value.starts_with("0x") || value.starts_with("0X")) {
    read = ReadByteSearch(value, line_number, entry, notes, out_of_range);
  } else {
    read = ReadAttributes(value, line_number, entry, notes, out_of_range);
  }
  if (!read) {
    // Only the name survives the reset; a form or flag set by the reader before it failed must not
    // stay beside the kept value.
    const std::string name = std::move(entry.name);
    entry = VersionEntry{};
    entry.name = name;
    entry.source_line = line_number;
    entry.kept_value = std::string(value);
    if (!out_of_range.number.empty()) {
      notes.push_back({line_number, LoadNoteKind::kNumberKept, std::string(out_of_range.number)});
    } else {
      notes.push_back({line_number, LoadNoteKind::kEntryKept, *entry.kept_value});
    }
  }
  return true;
}

std::string FormatVersionValue(const VersionEntry& entry) {
  std::string value;
  BufferedText out(value);
  AppendVersionValue(entry, out);
  // A return value is formed before local objects are destroyed, so the buffer has to be flushed
  // into value first.
  out.Flush();
  return value;
}

void AppendVersionEntryLine(const VersionEntry& entry, std::string& out) {
  BufferedText line(out);
  line.Append(entry.name);
  // ReadVersionEntryLine skips blanks and '=' after the name, so this separator reads back without
  // becoming part of the value.
  line.Append("= ");
  AppendVersionValue(entry, line);
}

std::string FormatVersionEntryLine(const VersionEntry& entry) {
  std::string line;
  AppendVersionEntryLine(entry, line);
  return line;
}

// Year since 1980 from bit 9, month from bit 5, day in the low five bits. Nothing is checked here,
// so the caller must pass values in range. 15 June 1995 gives 15 * 512 + 6 * 32 + 15 = 7887.
std::uint16_t PackDosDate(int year, int month, int day) {
  return static_cast<std::uint16_t>(((year - kFirstDosYear) << 9) | (month << 5) | day);
}
// Hour from bit 11, minute from bit 5; the low five bits, which hold the seconds in the DOS
// layout, stay 0. 12:30 gives 12 * 2048 + 30 * 32 = 25536.
std::uint16_t PackDosTime(int hour, int minute) {
  return static_cast<std::uint16_t>((hour << 11) | (minute << 5));
}
// 7887 >> 9 is 15, which gives 1995; a date of 0, as stored without a date check, gives 1980.
int DosDateYear(std::uint16_t date) { return kFirstDosYear + (date >> 9); }
int DosDateMonth(std::uint16_t date) { return (date >> 5) & 0x0F; }
int DosDateDay(std::uint16_t date) { return date & 0x1F; }
int DosTimeHour(std::uint16_t time) { return time >> 11; }
// The mask drops the hour bits: 25536 >> 5 is 798, and its low six bits are 30.
int DosTimeMinute(std::uint16_t time) { return (time >> 5) & 0x3F; }

}  // namespace vorn
