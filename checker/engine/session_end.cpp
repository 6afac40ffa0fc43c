/*
 * Ends a session by archiving first, then dropping the three lists and deleting the result files
 * whose paths are set; each path is cleared, so a second call finds nothing to delete.
 */
#include "checker/engine/session_end.h"

#include "checker/engine/archive.h"
#include "checker/engine/checker_context.h"
#include "checker/engine/list_dropping.h"
#include "platform/file_services.h"

namespace vorn {

void EndSession(CheckerContext& context) {
  ArchiveAtExit(context);
  DropVersionList(context);
  DropMonitorList(context);
  DropValidationList(context);
  for (std::string* path : {&context.results.version_path, &context.results.validation_path}) {
    if (path->empty()) continue;
    context.files.Delete(*path);
    path->clear();
  }
}

}  // namespace vorn
