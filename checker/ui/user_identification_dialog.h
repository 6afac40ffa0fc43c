#pragma once
// The user identification dialog (1600), shown at start while the user name is "Unknown".
// It shows the version (string 505) and the provider of the configuration, and asks for the
// user's name and a unique name for this PC (127 characters each).
//
// OK and the close box first check both: an empty name (blanks only count as empty, since
// the profile would read them back as nothing) gives string 677 with caption string 676, an
// empty PC name string 675 with caption 674 (exclamation icon), and the focus goes to that
// field while the dialog stays. Esc does nothing: the dialog cannot be left without both
// names. With both given they become the settings' user and PC names and are written at once
// to user_name and machine_name of VORN.INI [general]; when that write fails it is reported
// and the initialization file is marked changed, so the names are offered for saving again.
namespace vorn {

struct CheckerContext;
struct CheckerDialogs;
class Dialog;

namespace user_item {
inline constexpr int kVersion = 106;
inline constexpr int kProvider = 108;
inline constexpr int kUserName = 102;
inline constexpr int kMachineName = 104;
}  // namespace user_item

void IdentifyUser(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner);

}  // namespace vorn
