#pragma once
// What every dialog of the checker runs with, and how one is run: modally over its owner, in
// its own help context, the previous context coming back when it closes however it closes.
//
// A dialog that cannot be shown is reported and the command that wanted it has no effect:
// "Unable to display view", caption "System Error", stop icon, system-modal.
#include <string_view>

#include "dialogs/resource_name.h"

namespace vorn {

class Dialog;
class DialogHost;
class DialogProcedure;
class HelpContexts;
class Host;
class MessageHook;
class StringLoader;

inline constexpr std::string_view kCheckerHelpFile = "VORNPRO.HLP";

// The dialog templates of resources/vornpro.rc.
namespace checker_dialog {
inline constexpr int kAbout = 100;
inline constexpr int kSelectDirectory = 500;
inline constexpr int kMainWindow = 700;
inline constexpr int kProcessing = 900;
inline constexpr int kUserIdentification = 1600;
}  // namespace checker_dialog

// The topics the help file is opened at.
namespace help_context {
inline constexpr int kContents = 1;
inline constexpr int kAbout = 10;
inline constexpr int kMainWindow = 21;
inline constexpr int kUserName = 62;
inline constexpr int kSelectDirectory = 67;
}  // namespace help_context

struct CheckerDialogs {
  DialogHost& host;
  StringLoader& strings;
  HelpContexts& help;
  // F1 and Esc in every dialog but the main window, the processing window and the user-name
  // dialog; each dialog's procedure hands it to its dialog when it opens.
  MessageHook& help_hook;
};

// The dialog's result; -1 when it could not be shown (reported).
int RunCheckerDialog(CheckerDialogs& dialogs, const ResourceName& name, int help_context,
                     DialogProcedure& procedure, Dialog* owner);

void ReportUnableToDisplay(Host& host, StringLoader& strings);

}  // namespace vorn
