#pragma once
// The file search of a processing run: finds every file the loaded lists name, between loading
// and the first test.
//
// In order: entries naming a full path are looked up directly; then, per environment file
// from index 0 up, the directories its search criteria allow (fastpaths, Windows and system
// directory, the DOS path), each search stopping as soon as nothing of that environment file
// is missing; then, if any of those searches left something missing, the fixed drives and, if
// still something is missing, the remote drives are walked whole, for the groups whose
// environment file allows that drive type. A found entry gets its full path and, for version
// entries, the file's DOS date, time and size; with duplicate search every further copy of a
// version file is recorded in the entry's copy chain. At the end the entries of each list
// that name the same file are linked (duplicate_linking.h).
//
// Only normal files are found: never hidden (host names beginning with '.') or system files,
// never directories. A name finds what the machine resolves it to in a directory: the file of
// exactly that name, else its first namesake without regard to case; when that is not a
// normal file, the name is not found there. Names with wildcards and paths that would not fit
// an entry (more than 127 characters) are never found. The work directory is never searched
// (its subdirectories are, in a drive walk). A directory that cannot be listed yields nothing.
// A drive walk (platform/drive_walk.h) enters every directory once, by device and inode, so
// symbolic link loops and links to directories already walked end the descent, and it never
// follows a link out of the drive's host folder. Each directory is read once and only its
// entries of names still missing are looked at; the types the listing gives tell the
// subdirectories, so only the directories entered, symbolic links and the files found are
// examined on the host.
//
// Cancel: the progress display's show directory throws; the search stops at once, entries
// keep what was found so far, and no entries are linked.
#include <string>
#include <vector>

#include "checker/engine/core/lists.h"
#include "checker/engine/core/search_criteria.h"

namespace vorn {

class Machine;
class MemoryAllocator;
struct CheckerContext;

// What the search shows while it runs.
class SearchProgress {
 public:
  virtual ~SearchProgress() = default;
  // The search text in item 102 of the processing window.
  virtual void ShowSearchText(const std::string& text) = 0;
  // Show directory of the progress display. Throws to end the search when the run was
  // cancelled.
  virtual void ShowDirectory(const std::string& directory) = 0;
  // Show file with no path: the progress line shown again.
  virtual void RefreshFile() = 0;
};

struct FileSearchRequest {
  // The lists of the tests selected for this run take part; the others are left alone.
  bool versions = false;
  bool changes = false;
  bool validations = false;
  // Search criteria by environment index; an index beyond the end searches nowhere.
  std::vector<SearchCriteria> criteria;
  std::vector<std::string> dos_path;  // the DOS path list, in order
  std::string work_directory;
};

// Runs the whole search. The machine's listing cache is dropped before and after it, so the
// search sees the disks as they are now.
void SearchFiles(Machine& machine, MemoryAllocator& allocator, CheckerLists& lists,
                 const FileSearchRequest& request, SearchProgress& progress);

// The search of a processing run: the lists of the run's selected tests, the search criteria
// of the configured environment files, the DOS path list and the work directory of the
// settings; the search text in item 102 of the processing window and the directories through
// the progress display. Returns false when the run was cancelled during the search.
bool SearchAll(CheckerContext& context);

}  // namespace vorn
