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
//
// CheckEnvironmentFile is the check of the last two steps for a file joining a table (at
// start-up the entries read so far, in the KOR Files dialog its working table): rejected
// when its name and extension equal those of an entry of the table, whatever that entry's
// status, or when its format is unknown; usable otherwise. The entry's format is read on the
// way (only when its name is free). A refusal has been reported in an information box.
#include <cstdint>
#include <vector>

#include "checker/engine/core/settings.h"

namespace vorn {

struct CheckerContext;

void ReadConfiguredEnvironmentFiles(CheckerContext& context);

std::int16_t CheckEnvironmentFile(CheckerContext& context, ConfiguredEnvironmentFile& entry,
                                  const std::vector<ConfiguredEnvironmentFile>& table);

}  // namespace vorn
