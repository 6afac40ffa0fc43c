#pragma once
// Directory selection (dialog 500, help context 67): picks a directory of the machine,
// starting at a given path.
//
// The starting path becomes the dialog's current directory; one that does not exist is
// replaced by its nearest existing parent, one on a drive that is not mapped by the machine's
// current directory. The machine's own current drive and directories are left alone. The
// dialog shows the current directory in lower case (107), its subdirectories (104: "[..]"
// first unless at a root, then "[name]" for each, in lower case, the first row selected) and
// the drives (102: "[-x-]" for drive x, the current one selected). Choosing a drive goes to
// that drive's current directory; a double-click or Enter on a directory row enters it.
//
// OK and the close box answer the directory shown; Cancel and Esc answer nullopt, as does a
// dialog that could not be shown.
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

struct CheckerDialogs;
class Dialog;

namespace directory_item {
inline constexpr int kDrives = 102;
inline constexpr int kDirectories = 104;
inline constexpr int kCurrent = 107;
inline constexpr int kStatusLine = 108;
}  // namespace directory_item

std::optional<std::string> SelectDirectory(CheckerDialogs& dialogs, std::string_view start,
                                           Dialog* owner);

}  // namespace vorn
