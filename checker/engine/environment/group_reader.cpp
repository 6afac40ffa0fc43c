#include "checker/engine/environment/group_reader.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/checker_strings.h"
#include "checker/engine/core/text_format.h"
#include "checker/engine/environment/environment_file_bytes.h"
#include "checker/engine/environment/expected_version.h"
#include "checker/engine/environment/listed_values.h"
#include "checker/engine/environment/name_list_reader.h"
#include "checker/engine/logs/log_files.h"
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

// The group with one entry per name, each with its path and the environment index and then
// given to fill(entry, its place) while it is at hand; nothing when there are no names or the
// entries cannot be had (entries_refused then tells which).
template <typename Entry, typename Fill>
std::optional<Group<Entry>> MakeGroup(CheckerContext& context, int environment_index,
                                      const std::optional<NameList>& names, bool& entries_refused,
                                      Fill fill) {
  entries_refused = false;
  if (!names) return std::nullopt;
  Group<Entry> group;
  group.environment_index = environment_index;
  const auto count = static_cast<std::size_t>(names->count());
  // The room for every entry at once; each entry is then made and filled in one visit, as
  // ten thousand of them do not stay in the processor's cache between two sweeps.
  if (!context.allocator.Allocate([&] { group.entries.reserve(count); })) {
    entries_refused = true;
    return std::nullopt;
  }
  names->ForEach([&](std::string_view name) {
    Entry& entry = group.entries.emplace_back();
    entry.environment_index = environment_index;
    entry.path = name;
    fill(entry, group.entries.size() - 1);
  });
  return group;
}

template <typename Entry>
std::optional<Group<Entry>> MakeGroup(CheckerContext& context, int environment_index,
                                      const std::optional<NameList>& names,
                                      bool& entries_refused) {
  return MakeGroup<Entry>(context, environment_index, names, entries_refused,
                          [](Entry&, std::size_t) {});
}

template <typename Entry>
std::optional<Group<Entry>> ReadEntries(CheckerContext& context, int environment_index,
                                        const RecordListFormat& format, bool& entries_refused) {
  return MakeGroup<Entry>(context, environment_index,
                          ReadNameList(context.machine, context.allocator,
                                       EnvironmentPath(context, environment_index), format),
                          entries_refused);
}

// The version group read from text, each value from its list line or else from index;
// without an index (nullptr), nothing comes back and needs_index is set when a name needs it.
std::optional<Group<VersionEntry>> VersionGroupOf(CheckerContext& context, int environment_index,
                                                  std::string_view text,
                                                  const ProfileSnapshot* index, bool& needs_index) {
  needs_index = false;
  ListedValues listed(text, kVersionRecordList.section);
  const std::optional<NameList> names =
      ReadNameListFromText(context.allocator, text, kVersionRecordList, &listed);
  if (names && index == nullptr && !listed.lists_every(static_cast<std::size_t>(names->count()))) {
    needs_index = true;
    return std::nullopt;
  }
  bool entries_refused = false;
  return MakeGroup<VersionEntry>(
      context, environment_index, names, entries_refused, [&](VersionEntry& entry, std::size_t i) {
        const std::optional<std::string_view> value = listed.value(i);
        ParseExpectedVersion(value ? value->substr(0, kVersionValueWidth - 1)
                                   : index->GetStringView(kVersionRecordList.section, entry.path,
                                                          "", kVersionValueWidth),
                             entry);
      });
}

}  // namespace

std::optional<Group<VersionEntry>> ReadVersionGroup(CheckerContext& context,
                                                    int environment_index) {
  // One read of the file gives both the names and, from the list lines in the same pass,
  // their values. A file the profile functions hold under watch is theirs to give at no cost;
  // any other is read here, and parsed by them only when some name needs their index (its
  // line is not where they would find its value): that file is then read from them alone, so
  // names and values always come from one reading of it.
  const std::string& path = EnvironmentPath(context, environment_index);
  bool needs_index = false;
  if (!context.profiles.IsWatched(path)) {
    if (const std::optional<std::string> bytes = ReadEnvironmentFileBytes(context.profiles, path)) {
      std::optional<Group<VersionEntry>> group =
          VersionGroupOf(context, environment_index, *bytes, nullptr, needs_index);
      if (!needs_index) return group;
    }
  }
  const ProfileSnapshot file = context.profiles.Snapshot(path);
  return VersionGroupOf(context, environment_index, file.text(), &file, needs_index);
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
  const ProfileSnapshot values = context.profiles.Snapshot(file);
  for (MonitorEntry& entry : group->entries) {
    entry.attributes = values.GetString(kMonitorRecordList.section, entry.path, "all",
                                        kAttributeWidth);
  }
  return group;
}

std::optional<Group<ValidationEntry>> ReadValidationGroup(CheckerContext& context,
                                                          int environment_index) {
  bool entries_refused = false;
  std::optional<Group<ValidationEntry>> group = MakeGroup<ValidationEntry>(
      context, environment_index,
      ReadValidationNames(context.machine, context.allocator,
                          EnvironmentPath(context, environment_index)),
      entries_refused);
  if (entries_refused) context.run.outcomes[Index(TestKind::kValidations)] = kValidationsFailed;
  return group;
}

}  // namespace vorn
