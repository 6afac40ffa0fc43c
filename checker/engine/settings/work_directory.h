#pragma once
// The work directory check, before every run and when the main window opens.
//
// A work directory that exists passes unchanged. A missing one is asked about (exclamation
// beep, Yes/No/Cancel, owned by the main window): Yes creates it with every missing parent,
// asking again when that fails; No lets the user pick another directory; Cancel, or a
// cancelled picker, fails the check. A created or picked directory becomes the work
// directory in memory only (with its trailing '\'; VORN.INI gets it on save).
#include <string_view>

namespace vorn {

struct CheckerContext;
class Machine;

bool CheckWorkDirectory(CheckerContext& context);

// Creates a directory and every missing parent: one step first; failing that, the path must
// start with a drive letter and ':' and each '\'-separated part is created in turn. A part
// that cannot be created (a file of that name, an unmapped drive) fails; so does a path
// without a drive once the one step failed. The current drive and directories stay as they
// are.
bool CreateDirectoryPath(Machine& machine, std::string_view path);

}  // namespace vorn
