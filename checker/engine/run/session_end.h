#pragma once
// The end of a checker's session, once the settings have been written or left unsaved (the
// first steps of the main window's exit): the archive decision at exit (archive.h), then the
// version, monitor and validation lists are dropped (with the monitored files' change result
// files) and the version and validation result files are deleted. A result file that cannot
// be deleted stays, without a message. Call it with no run in progress.
namespace vorn {

struct CheckerContext;

void EndSession(CheckerContext& context);

// Deletes the version and validation result files (a file that cannot be deleted stays,
// without a message) and forgets their names, so that the next run names new ones in the
// work directory of that time.
void DeleteResultFiles(CheckerContext& context);

}  // namespace vorn
