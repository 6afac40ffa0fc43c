#pragma once
// At the start of a session, once the settings are read and the machine's checker lock is
// held: the temporary files that killed runs of this user left behind (leftover_temporaries.h)
// are removed from the folders the checker writes to: the work directory, the folders of
// VORN.INI, VORN.CFG and the three logs, and the Windows directory (WIN.INI). A folder that
// does not resolve on the host is passed over; nothing is said either way.

namespace vorn {

struct CheckerContext;

void RemoveLeftoversOfEarlierRuns(CheckerContext& context);

}  // namespace vorn
