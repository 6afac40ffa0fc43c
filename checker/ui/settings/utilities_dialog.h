#pragma once
// Configure Utilities (dialog 1400, help context 51, Options menu): the programs of the
// Utilities menu, at most 20, on a working copy.
//
// The list shows the titles, the text below it the selected one's command line. Add (also
// Insert in the list or released on a button) is disabled at 20 utilities and otherwise runs
// Add Utility; the new one goes in after the selected one (first when none is). Change runs
// it on the selected one. Remove (also Delete) asks "Remove \"<title>\" from utility menu?"
// (question beep and icon, OK and Cancel). Change and Remove are enabled while a title is
// selected.
//
// OK after anything was added, changed or removed makes the working copy the utilities,
// rebuilds the main window's Utilities menu (utilities_menu.h) and marks the configuration
// changed. Cancel and Esc leave the utilities and the menu as they were. True for OK.
namespace vorn {

struct CheckerContext;
struct CheckerDialogs;
class Dialog;

namespace utilities_item {
inline constexpr int kTitles = 101;
inline constexpr int kAdd = 104;
inline constexpr int kRemove = 105;
inline constexpr int kChange = 106;
inline constexpr int kCommandLine = 109;
inline constexpr int kStatusLine = 110;
}  // namespace utilities_item

// main_window: the window whose menu bar holds the Utilities menu; also the owner.
bool RunUtilities(CheckerContext& context, CheckerDialogs& dialogs, Dialog* main_window);

}  // namespace vorn
