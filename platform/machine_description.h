#pragma once
// The reader of machine description files. It is its own small INI reader because the profile
// functions need a Machine to resolve their file names.
//
// Sections [drives], [machine] and [environment] (names without regard to case); ';' starts a
// comment at the beginning of a line or after a blank inside a value ("PATH=C:\DOS;C:\WIN" keeps
// its ';'); blank lines are skipped; lines end in CR LF or LF.
//   [drives]       X=host directory[,fixed|remote|removable|cdrom]; the directory is relative
//                  to the description file's directory unless absolute, and must exist. The
//                  type word follows the last comma.
//   [machine]      windows, system, programs, current: full DOS paths on mapped drives.
//   [environment]  NAME=value, kept in file order.
// Anything else is refused: an unknown section or [machine] key, a key outside any section, a
// line that is neither a section, a key=value nor a comment, an unknown drive letter, a drive
// given twice, a missing host directory, a bad type word, no drive at all, and a machine
// directory (given or default) on a drive that is not mapped.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/machine.h"

namespace vorn {

// On failure returns nullopt and sets error to "<file>:<line>: <what>" (or "<file>: <what>" for
// faults of the whole file, such as a missing file or a default directory on an unmapped drive).
std::optional<MachineDescription> ReadMachineDescription(const std::filesystem::path& file,
                                                         std::string& error);

}  // namespace vorn
