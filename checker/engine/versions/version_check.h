#pragma once
// Check software versions: every version entry that the file search resolved is compared
// with the size, date and time its environment file expects, graded by the levels the
// provider chose, and written as text to the version log and as records to the version
// result file.
//
// An entry's records form one block, followed by an empty line, that starts at the entry's
// result offset:
//   1,<level>,0,<env>,Expected Version invalid.        expected data incomplete (and nothing else)
//   1,<level>,0,<env>,File not found.                  not found (and nothing else)
//   2,-1,0,<env>,Size: <actual size>                   always for a found entry
//   2,<size level>,0,<env>,Expected: <size>, Actual size is different.
//   3,-1,0,<env>,Datestamp: MM-DD-YY hh:mm             always for a found entry
//   3,<level>,0,<env>,Expected: MM-DD-YY hh:mm, <remark> when a date difference has a non-zero level
// The years print as years since 1900 (2005 is 105). Log lines that carry a level begin with
// its label: "Note: ", "Warning: ", "Error: ", "Critical: "; a level outside 0-3 is labelled
// with its number ("7: ").
#include <cstdint>

#include "checker/engine/core/lists.h"

namespace vorn {

struct CheckerContext;

// Sets the comparison bits of the status (older, same, newer, size differs) afresh from the
// entry's checks, expected and actual values, whether or not the file was found (an entry
// that was not found compares its actual values of 0).
void CompareVersion(VersionEntry& entry);

// The entry's level from its status and levels: incomplete expected data 3, then the date
// level that applies (unless the date itself was incomplete), then at least the size level
// when the size differs; 2 whenever the file was not found.
std::int16_t GradeVersion(const VersionEntry& entry);

// Checks every entry of the group and, after each, its copies from duplicate search, in
// order: each gets its own block, its level, raises its primary entry (an earlier entry
// naming the same file) to that level, and raises the versions outcome. Writes to the
// version result file as it stands (nothing when it is not open). Cancel: the progress
// display throws RunCancelled at the next entry; the entries already checked keep their
// results.
void CheckVersionGroup(CheckerContext& context, Group<VersionEntry>& group);

}  // namespace vorn
