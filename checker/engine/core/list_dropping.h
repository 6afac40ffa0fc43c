#pragma once
// Dropping the checker's lists: every group is unlinked from the head on and freed, with the
// hourglass shown while a group is freed. Dropping a version list frees the entries' copies
// with them. Dropping the monitor list also deletes each entry's change result file in the
// work directory (entries that never got one are passed over; a file that cannot be deleted
// stays, without a message) and greys the menu command Archive Now after each group.
// Pointers into a dropped list (primary entries, duplicate links) are invalid afterwards.

namespace vorn {

struct CheckerContext;

void DropVersionList(CheckerContext& context);
void DropMonitorList(CheckerContext& context);
void DropValidationList(CheckerContext& context);

}  // namespace vorn
