#pragma once
// Changes (dialog 400): the monitored files of the last run and the changes found in each.
//
// The file list shows the primary entries of the monitor lists; the first row is selected and
// its table shown: the lines of the entry's change result file, loaded through the table's
// display string @DLM(\xFF)@TBL(file), so that each line is one row (a file that cannot be
// read leaves the table empty). The table scrolls sideways over 512 quarter characters. Its
// focus shows which environment files monitor the file. Double-click or Enter on the list,
// double-click on the table and Details open the three viewers of the file: the changes
// found, the archived version and the current file, each half the screen wide and high, a
// quarter, two and three quarters of that from the screen's top left corner; each replaces
// the previous viewer of its kind and all three close with the view. Exit and Esc end the
// view; Help and F1 open help context 29.
namespace vorn {

struct CheckerContext;
struct CheckerDialogs;
class Dialog;

void ShowChanges(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner);

}  // namespace vorn
