#include "checker/engine/group_reader.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>

#include "checker/engine/checker_context.h"
#include "checker/engine/checker_strings.h"
#include "checker/engine/expected_version.h"
#include "checker/engine/name_list_reader.h"
#include "checker/engine/text_format.h"
#include "platform/ini_document.h"
#include "platform/profile.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

constexpr int kVersionValueWidth = 128;
constexpr int kAttributeWidth = 256;
constexpr std::int16_t kChangesFailed = 2;
constexpr std::int16_t kValidationsFailed = 3;

const std::string& EnvironmentPath(CheckerContext& context, int environment_index) {
  return context.settings.environment_files[static_cast<std::size_t>(environment_index)].path;
}

// The group with one entry per name, each with its path and the environment index; nothing
// when there are no names or the entries cannot be had (entries_refused then tells which).
template <typename Entry>
std::optional<Group<Entry>> ReadEntries(CheckerContext& context, int environment_index,
                                        const RecordListFormat& format, bool& entries_refused) {
  entries_refused = false;
  const std::optional<NameList> names = ReadNameList(
      context.machine, context.allocator, EnvironmentPath(context, environment_index), format);
  if (!names) return std::nullopt;
  Group<Entry> group;
  group.environment_index = environment_index;
  if (!context.allocator.Allocate(
          [&] { group.entries.resize(static_cast<std::size_t>(names->count())); })) {
    entries_refused = true;
    return std::nullopt;
  }
  std::size_t i = 0;
  names->ForEach([&](std::string_view name) {
    Entry& entry = group.entries[i++];
    entry.environment_index = environment_index;
    entry.path = name;
  });
  return group;
}

// The values of one section of a profile file, as GetPrivateProfileString reads them, from a
// single parse of the file: thousands of version entries would otherwise find and check the
// file once per entry.
class SectionValues {
 public:
  SectionValues(Profiles& profiles, std::string_view file, std::string_view section)
      : document_(ReadBytes(profiles, file)), section_(section) {}

  // The value of key, or the default when there is none, cut to width - 1 characters.
  std::string_view Value(std::string_view key, std::string_view default_value, int width) const {
    return document_.Value(section_, key)
        .value_or(default_value)
        .substr(0, static_cast<std::size_t>(width - 1));
  }

 private:
  // The bytes of the file the profile functions would read; a file that cannot be read has
  // no values, as for them.
  static std::string ReadBytes(Profiles& profiles, std::string_view file) {
    const std::optional<std::string> host = profiles.ProfilePath(file);
    if (!host) return {};
    std::ifstream in(*host, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
  }

  IniDocument document_;
  std::string section_;
};

}  // namespace

std::optional<Group<VersionEntry>> ReadVersionGroup(CheckerContext& context,
                                                    int environment_index) {
  bool entries_refused = false;
  std::optional<Group<VersionEntry>> group =
      ReadEntries<VersionEntry>(context, environment_index, kVersionRecordList, entries_refused);
  if (!group) return std::nullopt;
  const SectionValues values(context.profiles, EnvironmentPath(context, environment_index),
                             kVersionRecordList.section);
  for (VersionEntry& entry : group->entries) {
    ParseExpectedVersion(values.Value(entry.path, "", kVersionValueWidth), entry);
  }
  return group;
}

std::optional<Group<MonitorEntry>> ReadMonitorGroup(CheckerContext& context,
                                                    int environment_index) {
  bool entries_refused = false;
  std::optional<Group<MonitorEntry>> group =
      ReadEntries<MonitorEntry>(context, environment_index, kMonitorRecordList, entries_refused);
  if (!group) {
    if (entries_refused) context.run.outcomes[Index(TestKind::kChanges)] = kChangesFailed;
    return std::nullopt;
  }
  const std::string& file = EnvironmentPath(context, environment_index);
  WriteToLog(context, TestKind::kChanges,
             FormatText(context.strings.Text(checker_string::kChangesHeading), {file}));
  const SectionValues values(context.profiles, file, kMonitorRecordList.section);
  for (MonitorEntry& entry : group->entries) {
    entry.attributes = values.Value(entry.path, "all", kAttributeWidth);
  }
  return group;
}

std::optional<Group<ValidationEntry>> ReadValidationGroup(CheckerContext& context,
                                                          int environment_index) {
  bool entries_refused = false;
  std::optional<Group<ValidationEntry>> group = ReadEntries<ValidationEntry>(
      context, environment_index, kValidationRecordList, entries_refused);
  if (entries_refused) context.run.outcomes[Index(TestKind::kValidations)] = kValidationsFailed;
  return group;
}

}  // namespace vorn
