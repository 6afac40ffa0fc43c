#pragma once
// The configured environment files: keys kor1 ... kor20 of VORN.CFG [general], read in order
// until the first empty or missing one (so kor3 after a missing kor2 is never read).
//
// Each entry keeps its key's path as written and gets a status:
// - a file that is not found: the user is asked (question beep, strings 507 and 520, Yes/No)
//   whether to pick another; a file picked replaces the path, lower-cased, and sets the
//   configuration changed flag; otherwise the entry is missing (2);
// - a file whose name and extension equal those of an earlier entry, whatever its status:
//   rejected (1), after string 555 naming this entry's file;
// - a file whose KOR_FORMAT is neither "3.00" nor "2.00": rejected (1), after string 522 and
//   the entry's path;
// - otherwise usable (0).
// Entries that are not usable keep their place: the environment index is the position.
namespace vorn {

struct CheckerContext;

void ReadConfiguredEnvironmentFiles(CheckerContext& context);

}  // namespace vorn
