#include "checker/engine/core/list_dropping.h"

#include <optional>
#include <string>
#include <vector>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/run_view.h"
#include "platform/file_services.h"
#include "platform/host.h"

namespace vorn {
namespace {

// Unlinks the head group and calls free(group) with the hourglass shown, until the list is
// empty.
template <typename Entry, typename Free>
void DropGroups(CheckerContext& context, GroupList<Entry>& list, Free free) {
  while (!list.empty()) {
    std::optional<Group<Entry>> group = list.Unlink(list.head());
    context.host.SetWaitCursor(true);
    free(*group);
    group.reset();
    context.host.SetWaitCursor(false);
  }
}

}  // namespace

void DropVersionList(CheckerContext& context) {
  // Each entry owns its chain of copies, which goes with it.
  DropGroups(context, context.lists.versions, [](Group<VersionEntry>&) {});
}

void DropMonitorList(CheckerContext& context) {
  DropGroups(context, context.lists.monitors, [&](Group<MonitorEntry>& group) {
    std::vector<std::string> result_files;
    for (const MonitorEntry& entry : group.entries) {
      if (entry.result_file_name.empty()) continue;
      result_files.push_back(context.settings.work_directory + entry.result_file_name);
    }
    context.files.DeleteFiles(result_files);
    context.view.SetArchiveNowEnabled(false);
  });
}

void DropValidationList(CheckerContext& context) {
  DropGroups(context, context.lists.validations, [](Group<ValidationEntry>&) {});
}

}  // namespace vorn
