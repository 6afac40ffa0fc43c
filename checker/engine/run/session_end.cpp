/*
 * Closes a session by archiving, dropping the three lists and deleting the result files, in that
 * order and under one path resolution scope.
 */
#include "checker/engine/run/session_end.h"

#include "checker/engine/changes/archive.h"
#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/list_dropping.h"
#include "platform/file_services.h"
#include "platform/machine.h"

namespace vorn {

void EndSession(CheckerContext& context) {
  // Archiving and deleting the result files go through the same few directories.
  const Machine::ResolutionScope resolutions(context.machine);
  // Goes first, while the lists and the result files still exist.
  ArchiveAtExit(context);
  DropVersionList(context);
  DropMonitorList(context);
  DropValidationList(context);
  DeleteResultFiles(context);
}

void DeleteResultFiles(CheckerContext& context) {
  for (std::string* path : {&context.results.version_path, &context.results.validation_path}) {
    if (path->empty()) continue;
    context.files.Delete(*path);
    // A cleared path makes a second call pass over it, and makes a later run name a new file.
    path->clear();
  }
}

}  // namespace vorn
