#pragma once
// Reading the groups of one configured environment file for a processing run: its version
// group ([FILES1] between FS_BEGIN and FS_END), its monitor group ([MONITOR1], MN_BEGIN,
// MN_END) and its validation group (the file records of [VALIDATE1] between VA_BEGIN and
// VA_END, as the validation reads them). The names come from name_list_reader.h; each named file becomes one entry, in file
// order, with the lower-cased name as its path and the group's environment index.
//
// A version entry's expected version is the value of its name's key in [FILES1] (at most 127
// characters, expected_version.h). A monitor entry's attribute text is its name's key in
// [MONITOR1] (at most 255 characters, default "all"); reading a monitor group writes string 611
// with the environment file's path to the change log.
//
// Nothing comes back, without a message, when the file cannot be opened, lacks the section or
// the begin marker, or lists no names. When memory for the entries cannot be had and the user
// cancels, nothing comes back either, and the changes outcome becomes 2 (monitor group) or
// the validation outcome 3 (validation group).
#include <optional>

#include "checker/engine/core/lists.h"

namespace vorn {

struct CheckerContext;

std::optional<Group<VersionEntry>> ReadVersionGroup(CheckerContext& context, int environment_index);
std::optional<Group<MonitorEntry>> ReadMonitorGroup(CheckerContext& context, int environment_index);
std::optional<Group<ValidationEntry>> ReadValidationGroup(CheckerContext& context,
                                                          int environment_index);

}  // namespace vorn
