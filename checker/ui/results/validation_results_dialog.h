#pragma once
// Validation Results (dialog 1000) and, in version mode, the versions view (the same dialog
// titled "Versions", its table labelled "&Version information", without a Details button).
//
// The file list shows the primary entries of the validation lists (version mode: of the
// version lists, with every further copy found); the first row is selected and its table
// shown. The table: the entry's path, a blank row, then the records of the entry and of every
// entry on its duplicate chain in the order result_rows.h gives; the first row of the highest
// level is selected and has the caret; each row's item data carries its environment index
// and message number. The status line (three text lines) shows, for a selected finding or
// heading, the environment file's name and in validation mode the provider's extended
// message; for the path row, the blank row or no selection string 503. Selecting a file shows
// its table; double-click or Enter on the list, double-click on the table and Details open
// the file viewer on the selected entry's path (one at a time; the view closes it when it
// ends). Exit and Esc end the view; Help and F1 open help context 32 (versions: 26).
#include <string>

#include "checker/engine/results/result_rows.h"

namespace vorn {

struct CheckerContext;
struct CheckerDialogs;
class Dialog;

// view is kValidations or kVersions; result_file is that test's result file, which the caller
// could open.
void ShowValidationResults(CheckerContext& context, CheckerDialogs& dialogs, ResultView view,
                           const std::string& result_file, Dialog* owner);

}  // namespace vorn
