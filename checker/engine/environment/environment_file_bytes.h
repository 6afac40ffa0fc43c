#pragma once
// The bytes of an environment file read without the profile functions' parse of it: reading a
// version group needs that parse only for a name whose value its own list line does not give
// (listed_values.h), and a parse of ten thousand lines costs more than the reading itself.
//
// The bytes are those the profile functions would read now: the host file their name for it
// maps to, read whole, when it is a regular file. Nothing comes back when the name maps to no
// host file or that file cannot be opened, examined or read, or is not a regular file (a FIFO
// is opened without waiting for a writer); the caller then asks the profile functions, which
// tell a missing file from an unreadable one by their own rules.
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

class Profiles;

std::optional<std::string> ReadEnvironmentFileBytes(const Profiles& profiles,
                                                    std::string_view file);

}  // namespace vorn
