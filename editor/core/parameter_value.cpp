/*
 * Converts between the text of a rule's value field and the typed slots of its record. On the way
 * in, the text is normalized, split into items, and each item is given a type and tested by it;
 * the condition then decides how many items are allowed and whether they must be in order. Quotes
 * travel as a marker character from Normalize to SplitItems, which turns them back. Hexadecimal
 * slots lose their 0x when they are checked, and FormatParameterValue puts it back.
 */
#include "editor/core/parameter_value.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "editor/core/file_name_check.h"

namespace vorn {

namespace {

constexpr std::size_t kLongestValueText = 204;
constexpr std::size_t kLongestItem = 20;
constexpr int kMostItems = 10;
constexpr unsigned long kLargestHex = 0x7FFFFFFF;
constexpr unsigned long kLargestNumber = 2000000000;
// Counted without the 0x, leading zeros included.
constexpr std::size_t kMostHexDigits = 8;
constexpr std::size_t kMostDecimalDigits = 10;
constexpr char kQuoteMarker = '\x01';

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}
// Looks at the prefix alone: 0xZZ passes here and is refused later by CheckHexSlot.
bool IsHexText(std::string_view text) {
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// The value text with quotes as markers, ".." as commas and blanks outside quotes removed.
std::string Normalize(std::string_view text) {
  // The cut comes before the leading blanks are dropped, so they use up part of the length. A
  // closing quote beyond it is lost, and the value then fails as an open quote.
  text = text.substr(0, kLongestValueText);
  // For a text of blanks alone the search gives npos; the minimum turns that into the full size,
  // which leaves an empty text.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  std::string marked;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      // Dots pair up from the left: 5..8 becomes 5,8, while 5...8 becomes 5,.8 with a text as its
      // second item.
      marked += kQuoteMarker;
    } else if (text[i] == '.' && i + 1 < text.size() && text[i + 1] == '.') {
      marked += ',';
      ++i;
    } else {
      marked += text[i];
    }
  }
  std::string result;
  bool quoted = false;
  for (char c : marked) {
    // The state flips before the blank is tested, and the marker itself is kept for SplitItems.
    // Thus a b "c d" ends as ab"c d".
    if (c == kQuoteMarker) quoted = !quoted;
    if (c == ' ' && !quoted) continue;
    result += c;
  }
  return result;
}

// Splits at the commas outside quotes; false when a quote is left open.
bool SplitItems(const std::string& text, std::vector<std::string>& items) {
  bool quoted = false;
  std::string item;
  for (char c : text) {
    if (c == kQuoteMarker) {
      quoted = !quoted;
      item += '"';
    } else if (c == ',' && !quoted) {
      items.push_back(std::move(item));
      // A moved-from string has no promised contents, so it is emptied before the next item is
      // gathered.
      item.clear();
    } else {
      item += c;
    }
  }
  // The last item has no comma after it. For "5," this adds an empty item, which the caller
  // refuses.
  items.push_back(std::move(item));
  return !quoted;
}

// The opening quote is tested first, so "12" in quotes stays text. A sign is not a digit, which
// makes -5 text as well.
char ItemType(std::string_view item) {
  if (item.starts_with('\'') || item.starts_with('"')) return 't';
  if (IsHexText(item)) return 'h';
  if (IsDigits(item)) return 'n';
  return 't';
}

// The error for more than ten items, worded for the condition in use.
int CountError(char condition) {
  switch (condition) {
    case 'l':
      return value_error::kListCount;
    case 'r':
      return value_error::kRangeCount;
    default:
      return value_error::kTooManyItems;
  }
}

// Tests a hexadecimal slot and strips its 0x.
int CheckHexSlot(ValueSlot& slot) {
  // The size is tested before the digits, so 0xFFFFFFFFZ is reported as too big, not as an unknown
  // type. An overflow in strtoul gives its largest value and fails here too.
  if (std::strtoul(slot.text.c_str(), nullptr, 16) > kLargestHex) return value_error::kHexTooBig;
  const std::string digits(slot.text.view().substr(2));
  if (digits.empty()) return value_error::kUnknownType;
  for (char c : digits) {
    if (!IsHexDigit(c)) return value_error::kUnknownType;
  }
  slot.text = digits;
  // Nine digits are refused even when the value is small, as in 0x000000001; the slot has lost its
  // 0x by then.
  return digits.size() > kMostHexDigits ? value_error::kHexTooBig : 0;
}

// The length test comes first, so eleven digits are refused even if most are leading zeros. Ten
// digits too large for a 32-bit long still fail, as strtoul then returns its maximum.
int CheckNumberSlot(const ValueSlot& slot) {
  if (slot.text.size() > kMostDecimalDigits) return value_error::kNumberTooBig;
  return std::strtoul(slot.text.c_str(), nullptr, 10) > kLargestNumber ? value_error::kNumberTooBig
                                                                        : 0;
}

// Since mixed types are refused, the type of the first value holds for both. Numbers must rise, so
// 5..5 fails, and 0x9..0x10 passes because 16 is above 9. Texts compare byte by byte and may be
// equal. File names, typed 'p', add nothing to type_count and have no order to keep.
int CheckRange(const ParameterRule& record, int item_count, int type_count) {
  if (item_count != 2) return value_error::kRangeCount;
  if (type_count > 1) return value_error::kRangeTypes;
  const ValueSlot& low = record.values[0];
  const ValueSlot& high = record.values[1];
  bool ordered = true;
  if (low.type == 'n' || low.type == 'h') {
    const int base = low.type == 'n' ? 10 : 16;
    ordered = std::strtoul(high.text.c_str(), nullptr, base) >
              std::strtoul(low.text.c_str(), nullptr, base);
  } else if (low.type == 't') {
    ordered = std::strcmp(high.text.c_str(), low.text.c_str()) >= 0;
  }
  return ordered ? 0 : value_error::kRangeOrder;
}

}  // namespace

// Clears the count first, so a return before the slots are typed leaves a record with no values.
// It does not set record.condition, which FormatParameterValue goes by.
int CheckParameterValue(ParameterRule& record, char condition, std::string_view text,
                        bool path_prefix) {
  record.value_count = 0;
  if (condition == 'a' || condition == 'n') return 0;
  if (text.empty()) return value_error::kNoValue;
  const std::string normalized = Normalize(text);
  if (normalized.empty()) return value_error::kNoValue;
  std::vector<std::string> items;
  if (!SplitItems(normalized, items)) return value_error::kOpenQuote;
  const int item_count = static_cast<int>(items.size());
  // Must come before the slots are filled, because the item's index is also the slot's.
  if (item_count > kMostItems) return CountError(condition);
  for (const std::string& item : items) {
    if (item.empty()) return value_error::kEmptyItem;
  }

  for (int i = 0; i < item_count; ++i) {
    // The length includes quotes and the 0x, so a quoted text has room for 18 characters.
    if (items[i].size() > kLongestItem) return value_error::kValueTooLong;
    record.values[i].text = items[i];
    record.values[i].type = ItemType(items[i]);
  }

  int file_name_error = 0;
  bool types[3] = {false, false, false};  // 'n', 'h', 't'
  if (path_prefix) {
    for (int i = 0; i < item_count; ++i) record.values[i].type = 'p';
    for (int i = 0; i < item_count && file_name_error == 0; ++i) {
      file_name_error = CheckPlainFileName(items[i]);
      // Counts the names accepted so far: if the second of three is bad, the count stays 1.
      if (file_name_error == 0) record.value_count = i + 1;
    }
  } else {
    // Set before the checks, so an error below leaves the full count, with later hexadecimal slots
    // still holding their 0x.
    record.value_count = item_count;
    for (int i = 0; i < item_count; ++i) {
      ValueSlot& slot = record.values[i];
      int error = 0;
      if (slot.type == 'h') error = CheckHexSlot(slot);
      if (slot.type == 'n') error = CheckNumberSlot(slot);
      if (error != 0) return error;
      types[slot.type == 'n' ? 0 : slot.type == 'h' ? 1 : 2] = true;
    }
  }

  // The flags add up as 0 or 1: the items 5,0x5 give 2, and file names give 0.
  const int type_count = types[0] + types[1] + types[2];
  int count_error = 0;
  switch (condition) {
    case '=':
    case '!':
    case '<':
    case '>':
      if (item_count > 1) count_error = value_error::kTooManyItems;
      break;
    case 'l':
      if (item_count < 2 || item_count > kMostItems) count_error = value_error::kListCount;
      break;
    case 'r':
      count_error = CheckRange(record, item_count, type_count);
      break;
    default:
      break;
  }
  // A wrong count or range outranks a bad file name when both occur.
  return count_error != 0 ? count_error : file_name_error;
}

std::string FormatParameterValue(const ParameterRule& record) {
  auto shown = [&record](int i) {
    const ValueSlot& slot = record.values[i];
    return slot.type == 'h' ? "0x" + slot.text : std::string(slot.text.view());
  };
  // Keeps the reads within the slots, whatever count the record holds.
  const int count = std::min(record.value_count, document_limit::kValueSlots);
  switch (record.condition) {
    case 'a':
    case 'n':
      return {};
    case '=':
    case '!':
    case '<':
    case '>':
      return count > 0 ? shown(0) : std::string();
    case 'r':
      // A range with only one value is shown as that value, without the dots.
      return count > 1 ? shown(0) + ".." + shown(1) : (count > 0 ? shown(0) : std::string());
    // Lists come here; one typed as 5..8 is shown as 5,8, since the dots were not kept.
    default: {
      std::string text;
      for (int i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += shown(i);
      }
      return text;
    }
  }
}

}  // namespace vorn
