#pragma once
// View Results (dialog 800), what the main window's Results button opens: one light per test
// of the last run (green for Success, yellow for Warning, red for Error and Critical, black
// for a test that did not run) and one button each, enabled only for a test that ran. The
// focus starts on the first enabled of Versions, Changes and Validations, else on Exit; the
// status line shows string 201 and each button's help text when it has the focus, and Enter
// on a button presses it.
//
// Versions and Validations open that test's view (validation_results_dialog.h) when its
// result file can be opened for reading, and do nothing otherwise; Changes opens the Changes
// view (changes_dialog.h). Exit and Esc end it; Help and F1 open help context 25. When it
// has ended the main window's status line shows string 103. A view that cannot be shown is
// reported as "Unable to display view"; none of this touches the run's results.
#include "checker/ui/result_views.h"

namespace vorn {

struct CheckerContext;
struct CheckerDialogs;

class ViewResults final : public ResultViews {
 public:
  ViewResults(CheckerContext& context, CheckerDialogs& dialogs)
      : context_(context), dialogs_(dialogs) {}

  void Open(Dialog& main_window) override;

 private:
  CheckerContext& context_;
  CheckerDialogs& dialogs_;
};

}  // namespace vorn
