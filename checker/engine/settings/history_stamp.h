#pragma once
// The time stamps of VORN.INI [history]: last_run, last_archive and the schedule stamps
// last_file, last_change, last_validate. Each is the current time in decimal seconds since
// 1970. A stamp that cannot be written is reported where it fails, once for that write: the
// exclamation box of string 8062 naming the key and the file (vorncheck prints it on standard
// error). Nothing else changes: the run goes on and its outcome stays.
#include <cstdint>
#include <string_view>

namespace vorn {

struct CheckerContext;

// False when the stamp could not be written (the failure has been reported).
bool WriteHistoryStamp(CheckerContext& context, std::string_view key, std::int64_t time);

}  // namespace vorn
