#pragma once
// The check of a log file name typed or picked in the Logging dialog.
//
// The name is parsed into a full path the platform's way (nothing is looked up). Refused, in
// this order: a name without a drive ("Name must include drive designation: %s"), a drive
// without its root backslash ("Relative path not allowed: %s"), and a name that cannot be
// parsed or is not already the full path it parses to, compared without regard to case
// ("Invalid format: %s": a ".." step, a doubled backslash, a drive that is not there). The
// answer is the number of the refusal's text, or 0 for a valid name.
#include <string_view>

namespace vorn {

class FileServices;

int CheckLogFileName(FileServices& files, std::string_view name);

}  // namespace vorn
