#pragma once
// The editor's document: the one environment file it holds, as plain records.
//
// Text fields keep at most the number of characters given with them; readers and dialogs cut
// longer texts. Orders are the orders of the file and of the editor's placement rules; a
// position in a list is the element's index. Message references are by identity (MessageId),
// so renumbering the messages never changes what a record refers to.
//
// Records read from a file that lack fields their kind needs keep the fields as read
// (kept_value, kept_fields) and are written back that way until they are edited; clearing
// that member is how an editing dialog takes over the record.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/slot_text.h"

namespace vorn {

// Widths, in characters (without the terminating NUL).
namespace document_limit {
inline constexpr int kKorName = 16;
inline constexpr int kKorExtendedName = 64;
inline constexpr int kKorVersion = 16;
inline constexpr int kAppName = 64;
inline constexpr int kAppVersion = 16;
inline constexpr int kKorFormat = 5;
inline constexpr int kProviderText = 64;
inline constexpr int kFastPath = 128;
inline constexpr int kGroupTitle = 32;
inline constexpr int kGroupPath = 128;  // INDICATOR, SOURCE
inline constexpr int kEntryName = 255;
inline constexpr int kSearchText = 127;
inline constexpr int kFileName = 79;
inline constexpr int kSectionName = 128;
inline constexpr int kLineText = 128;
inline constexpr int kParameterName = 20;
inline constexpr int kValueText = 20;
inline constexpr int kValueSlots = 10;
inline constexpr int kMessageText = 256;
}  // namespace document_limit

// Identity of a message within one document; kNoMessage is no message.
using MessageId = std::uint32_t;
inline constexpr MessageId kNoMessage = 0;

struct GeneralInformation {
  std::string format_version;  // KOR_FORMAT
  std::int8_t exec_success = 0;
  std::string name;             // KOR_NAME
  std::string description;      // KOR_EXTENDED_NAME
  std::string version;          // KOR_VERSION
  std::string environment_name;     // APP_NAME
  std::string environment_version;  // APP_VERSION

  bool operator==(const GeneralInformation&) const = default;
};

struct ProviderInformation {
  std::string company_name;
  std::string address1, address2, address3;
  std::string support_phone;
  std::string sales_phone;

  bool operator==(const ProviderInformation&) const = default;
};

struct SearchCriteria {
  std::string fast_path;  // FASTPATH: directories separated by ';'
  int fast_paths = 0;     // FASTPATHS
  int windows = 0;        // WINDOWS
  int dos_path = 0;       // PATH
  int local_drives = 0;   // LOCAL_DRIVES
  int network_drives = 0; // NET_DRIVES
  int duplicate_search = 0;  // DUP_SEARCH

  bool operator==(const SearchCriteria&) const = default;
};

struct VersionGroup {
  std::string title;  // GROUP_TITLE
  int enabled = 0;
  std::string indicator;
  int correction = 0;
  int update = 0;
  int subdirectories = 0;
  std::string source;

  bool operator==(const VersionGroup&) const = default;
};

struct DocumentHeader {
  GeneralInformation general;
  ProviderInformation provider;
  SearchCriteria search;
  VersionGroup version_group;
  int monitoring_enabled = 0;
  int validation_enabled = 0;
  // Key to value as read, for numbers beyond their field's range: written back unchanged in
  // place of the field (which then holds its default) until the field is edited.
  std::map<std::string, std::string, std::less<>> kept_numbers;

  bool operator==(const DocumentHeader&) const = default;
};

enum class VersionEntryForm { kAttributes, kTextSearch, kByteSearch };

struct VersionEntry {
  std::string name;  // lower case
  VersionEntryForm form = VersionEntryForm::kAttributes;
  bool size_check = false;
  bool date_check = false;
  bool time_check = false;
  std::uint32_t size = 0;
  int size_level = 1;
  std::uint16_t date = 0;  // DOS date word
  std::uint16_t time = 0;  // DOS time word (seconds 0)
  int older_level = 2;
  int same_level = 0;
  int newer_level = 1;
  std::string search;  // text search: the text; byte search: the bytes
  std::int32_t search_offset = -1;
  int search_level = 2;
  // The value as read when it could not be read into the fields above (fields missing or not
  // numbers); written back unchanged.
  std::optional<std::string> kept_value;
  bool marked = false;  // view state of the versions window
  int source_line = 0;  // line of the file it was read from; 0 when made in the editor
};

struct MonitorEntry {
  std::string name;  // lower case
  bool marked = false;
  int source_line = 0;
};

// The two lists of a kind of entry: names with a backslash (a path is given), then the others,
// each in placement order (see entry_lists.h).
template <typename Entry>
struct EntryLists {
  std::vector<Entry> with_path;
  std::vector<Entry> without_path;

  bool empty() const { return with_path.empty() && without_path.empty(); }
  std::size_t size() const { return with_path.size() + without_path.size(); }
};

// Fields every validation record shares. A default record is a new one as the editor's
// dialogs make it: Required, Error, no message (a parameter: keyword, condition '=', one
// value "0" of type 'n', every slot "0" of type 'n').
struct RuleCommon {
  char requirement = 'r';  // 'r', 'o', 'f'
  int level = 2;
  MessageId message = kNoMessage;
  bool marked = false;    // view state of the validation rules window
  int list_index = -1;    // index of its item in that window's list, -1 when none
  // The fields as read, for a record that lacks fields its kind needs; written back in place
  // of the record's own fields (message numbers renewed) while not empty.
  std::vector<std::string> kept_fields;
  int source_line = 0;
};

struct ValueSlot {
  char type = 'n';  // 'n' decimal, 'h' hexadecimal (digits without 0x), 't' text, 'p' file name
  SlotText text = "0";
};
static_assert(SlotText::kInline == document_limit::kValueText);

struct ParameterRule : RuleCommon {
  // The second level and message of the record line as read; the editor keeps one of each
  // and writes level and message into both pairs.
  int value_level = 2;
  MessageId value_message = kNoMessage;
  char style = 'k';   // 'k' keyword, 'p' positional
  int position = 0;   // positional: from 1; keyword: 0
  std::string name;
  char condition = '=';
  int value_count = 1;
  // Before the slots, which are most of the record: the fields written of a record with few
  // values then lie in few cache lines.
  unsigned reserved_word = 0;
  unsigned long reserved_long1 = 0;
  unsigned long reserved_long2 = 0;
  ValueSlot values[document_limit::kValueSlots];
};

struct LineRule : RuleCommon {
  std::uint32_t flags = 0;
  std::string text;
  char reserved_char = '\0';  // written as a blank when unset
  unsigned reserved_word = 0;
  unsigned long reserved_long1 = 0;
  unsigned long reserved_long2 = 0;
  std::vector<ParameterRule> parameters;
};

struct SectionRule : RuleCommon {
  std::string name;  // with its brackets; empty for the unnamed section
  unsigned reserved_word = 0;
  unsigned long reserved_long1 = 0;
  unsigned long reserved_long2 = 0;
  std::vector<LineRule> lines;
};

struct FileRule : RuleCommon {
  std::string name;  // lower case when placed by the editor
  unsigned reserved_word1 = 0;
  unsigned reserved_word2 = 0;
  unsigned long reserved_long1 = 0;
  unsigned long reserved_long2 = 0;
  std::vector<SectionRule> sections;
};

// Line flags of a line record.
namespace line_flag {
inline constexpr std::uint32_t kDevice = 0x02;
inline constexpr std::uint32_t kDeviceHigh = 0x04;
inline constexpr std::uint32_t kCall = 0x08;
inline constexpr std::uint32_t kLoadHigh = 0x10;
inline constexpr std::uint32_t kPathName = 0x20;
inline constexpr std::uint32_t kSet = 0x40;
inline constexpr std::uint32_t kEqual = 0x80;
}  // namespace line_flag

struct Message {
  MessageId id = kNoMessage;
  int number = 0;  // as read, and 1, 2, 3 ... after every renumbering
  std::string text;
  bool selected = false;  // view state of the error messages dialog
  int list_index = -1;
  int source_line = 0;
};

struct Document {
  DocumentHeader header;
  EntryLists<VersionEntry> versions;
  EntryLists<MonitorEntry> monitors;
  std::vector<FileRule> files;
  std::vector<Message> messages;
  MessageId last_message_id = kNoMessage;  // the last identity handed out

  std::string path;                 // DOS path, empty until opened or saved
  std::string untitled_name;        // "VORNnnnn.KOR"
  std::string untitled_directory;   // where the untitled name was chosen
  bool untitled = false;
};

}  // namespace vorn
