#pragma once
// Preferences (dialog 1200, help context 43, Options menu): the user name, the PC name and
// the work directory of VORN.INI, and the archive setting of VORN.CFG.
//
// It shows both settings files' paths (not editable), the two names, the work directory
// (without its trailing backslash unless a root; changed only through Browse, which runs the
// directory selection), and checks the archive radio button of the setting (none for a
// value they do not offer, such as "never"). The focus starts on Cancel. OK is enabled only
// while both names hold something other than blanks in their first 40 characters.
//
// OK applies the archive button last clicked and each edited field: the names up to 127
// characters, the work directory up to 79 with its trailing backslash. A setting that now
// differs marks its file changed; a work directory that differs first discards every
// current result (lists, result files, outcomes, the black light, Results disabled).
// Cancel and Esc change nothing. True for OK.
namespace vorn {

struct CheckerContext;
struct CheckerDialogs;
class Dialog;

namespace preferences_item {
inline constexpr int kUserName = 104;
inline constexpr int kMachineName = 106;
inline constexpr int kInitializationFile = 108;
inline constexpr int kConfigurationFile = 110;
inline constexpr int kWorkDirectory = 112;
inline constexpr int kBrowse = 113;
inline constexpr int kAlways = 114;  // 114 to 118: always, daily, weekly, monthly, on request
inline constexpr int kOnRequest = 118;
inline constexpr int kStatusLine = 119;
}  // namespace preferences_item

bool RunPreferences(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner);

}  // namespace vorn
