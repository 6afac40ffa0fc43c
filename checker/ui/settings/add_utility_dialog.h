#pragma once
// Add Utility (dialog 1500, help context 68): the title (at most 19 characters) and the
// command line (at most 127) of one utility; captioned "Change Utility" when it changes one.
//
// OK is enabled only while both fields hold something other than blanks in their first 40
// characters. Browse opens the file chooser on programs ("Select utility"); the file picked
// gives the title (its name and extension, lower case, cut to 19 characters) and the command
// line (its path, lower case). OK refuses a title or a command line that begins with white
// space (string 668 or 670, warning beep and icon) and stays; otherwise it stores both.
// Cancel and Esc leave the utility as it was. True for OK.
#include "checker/engine/core/settings.h"

namespace vorn {

struct CheckerContext;
struct CheckerDialogs;
class Dialog;

namespace add_utility_item {
inline constexpr int kTitle = 102;
inline constexpr int kCommandLine = 104;
inline constexpr int kBrowse = 107;
inline constexpr int kStatusLine = 108;
}  // namespace add_utility_item

// changing: the caption "Change Utility" and the fields filled from utility.
bool RunAddUtility(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner,
                   Utility& utility, bool changing);

}  // namespace vorn
