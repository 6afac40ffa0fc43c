/*
 * Offers the last run's three tests as lights and buttons and leads from each button to that
 * test's view. OnInit reads the run's outcomes once to set lights, enabled buttons and the
 * starting focus; after that OnClicked does the work. Versions and Validations pass through
 * ShowTestResults, which first proves that the result file can be read, while Changes goes
 * straight to its own view. The views run with this dialog as owner, and control returns here when
 * they end.
 */
#include "checker/ui/results/view_results_dialog.h"

#include <string>

#include "checker/engine/core/checker_context.h"
#include "checker/ui/checker_dialogs.h"
#include "checker/ui/checker_windows.h"
#include "checker/ui/press_on_enter.h"
#include "checker/ui/results/changes_dialog.h"
#include "checker/ui/results/result_buttons.h"
#include "checker/ui/results/result_view_ids.h"
#include "checker/ui/results/validation_results_dialog.h"
#include "dialogs/dialog.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/string_loader.h"
#include "platform/text_file.h"

namespace vorn {
namespace {

constexpr int kStatusRows = 1;

struct TestButton {
  TestKind test;
  int button;
  int light;
};
// One table ties each test to its button and light, so the loops in OnInit need no item numbers.
// Its order is also the order in which the buttons are tried for the focus.
constexpr TestButton kTestButtons[] = {
    {TestKind::kVersions, view_results_item::kVersions, view_results_item::kVersionsLight},
    {TestKind::kChanges, view_results_item::kChanges, view_results_item::kChangesLight},
    {TestKind::kValidations, view_results_item::kValidations, view_results_item::kValidationsLight},
};

constexpr ButtonHelp kButtonHelp[] = {
    {view_results_item::kVersions, result_string::kChooseVersions},
    {view_results_item::kChanges, result_string::kChooseChanges},
    {view_results_item::kValidations, result_string::kChooseValidations},
    {view_results_item::kExit, result_string::kViewResultsExit},
    {view_results_item::kHelp, result_string::kViewResultsHelp},
};

// The parameter shares its name with the namespace of the constants; a name before :: is never
// looked up as a variable, so both work. Any outcome not named here, known or not, shows red.
const char* LightOf(std::int16_t outcome) {
  switch (outcome) {
    case outcome::kNotRun:
      return "@BITMAP(blklite)";
    case outcome::kSuccess:
      return "@BITMAP(grnlite)";
    case outcome::kWarning:
      return "@BITMAP(yellite)";
    default:
      return "@BITMAP(redlite)";
  }
}

class ViewResultsDialog final : public DialogProcedure {
 public:
  ViewResultsDialog(CheckerContext& context, CheckerDialogs& dialogs)
      : context_(context), dialogs_(dialogs) {}

  void OnInit(Dialog& dialog) override {
    dialog.SetMessageHook(&dialogs_.help_hook);
    AttachButtons(dialog, context_.strings, kButtonHelp, press_on_enter_);
    for (const TestButton& test : kTestButtons) {
      const std::int16_t outcome = context_.run.outcomes[Index(test.test)];
      dialog.SetDisplayString(test.light, LightOf(outcome));
      dialog.item(test.button).Enable(outcome != outcome::kNotRun);
    }
    bool focused = false;
    for (const TestButton& test : kTestButtons) {
      // The buttons must already be enabled or disabled, as SetFocus tells whether the button took
      // the focus. The first success stops the search: if only Validations ran, two tries fail and
      // the third succeeds.
      if (!focused) focused = dialog.SetFocus(test.button);
    }
    if (!focused) dialog.SetFocus(view_results_item::kExit);
    dialog.SetStatusLine(view_results_item::kStatusLine, kStatusRows);
    // Written after the focus is placed and the status line set up, so that the view opens with
    // this prompt.
    dialog.SetStatusText(context_.strings.Text(result_string::kChooseView));
  }

  void OnClicked(Dialog& dialog, int id) override {
    switch (id) {
      case view_results_item::kVersions:
        ShowTestResults(dialog, ResultView::kVersions, context_.results.version_path);
        return;
      case view_results_item::kValidations:
        ShowTestResults(dialog, ResultView::kValidations, context_.results.validation_path);
        return;
      case view_results_item::kChanges:
        ShowChanges(context_, dialogs_, &dialog);
        return;
      case view_results_item::kExit:
      case kIdCancel:
        dialog.End(0);
        return;
      case view_results_item::kHelp:
        context_.host.WinHelp(std::string(kCheckerHelpFile), HelpCommand::kContext,
                              result_help::kViewResults);
        return;
      default:
        return;
    }
  }

 private:
  // The view opens only on a result file that can be read; it stays open while the view runs.
  void ShowTestResults(Dialog& dialog, ResultView view, const std::string& result_file) {
    const std::optional<std::filesystem::path> host = context_.machine.ToHost(result_file);
    // An empty name or one without a host path ends the attempt quietly, before any file is
    // opened.
    if (result_file.empty() || !host) return;
    TextReader reader(*host);
    if (!reader.is_open()) return;
    ShowValidationResults(context_, dialogs_, view, result_file, &dialog);
  }

  CheckerContext& context_;
  CheckerDialogs& dialogs_;
  PressOnEnter press_on_enter_;
};

}  // namespace

void ViewResults::Open(Dialog& main_window) {
  // The procedure can live on the stack because RunCheckerDialog returns only once the dialog is
  // over.
  ViewResultsDialog procedure(context_, dialogs_);
  RunCheckerDialog(dialogs_, result_dialog::kViewResults, result_help::kViewResults, procedure,
                   &main_window);
  // Written whatever RunCheckerDialog returned, as its result is not looked at.
  main_window.SetStatusText(context_.strings.Text(result_string::kResultsClosed));
}

}  // namespace vorn
