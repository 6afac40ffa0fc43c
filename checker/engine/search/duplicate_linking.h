#pragma once
// Links the entries of one list that name the same file (paths compared without regard to
// case; entries not found are linked by their name from the environment file).
//
// The list is walked in order: groups, their entries, and after each version entry its
// copies. An entry whose path an earlier entry of the walk already has gets that first entry
// as its primary entry and is put into the duplicate chain right after it, so the chain that
// starts at the first entry naming a file reaches every later one. An entry with no earlier
// namesake gets no primary entry. Run it once per loading: the lists come out of loading
// with every link null.
#include "checker/engine/core/lists.h"

namespace vorn {

void LinkSameFiles(VersionList& list);
void LinkSameFiles(MonitorList& list);
void LinkSameFiles(ValidationList& list);

}  // namespace vorn
