/*
 * Runs a dialog modally inside its help context and reports when it could not be shown. Callers
 * get the dialog's own result and need not report a -1 themselves.
 */
#include "checker/ui/checker_dialogs.h"

#include "checker/ui/ui_strings.h"
#include "dialogs/dialog_host.h"
#include "dialogs/help_contexts.h"
#include "platform/host.h"
#include "platform/string_loader.h"

namespace vorn {

int RunCheckerDialog(CheckerDialogs& dialogs, const ResourceName& name, int help_context,
                     DialogProcedure& procedure, Dialog* owner) {
  // Held in a named local so the context lasts through RunModal and is left on every way out.
  const HelpContexts::Scope scope = dialogs.help.Enter(help_context);
  const int result = dialogs.host.RunModal(name, procedure, owner);
  if (result == -1) ReportUnableToDisplay(dialogs.host.host(), dialogs.strings);
  return result;
}

void ReportUnableToDisplay(Host& host, StringLoader& strings) {
  MessageBoxRequest report;
  report.text = strings.Text(ui_string::kUnableToDisplay);
  report.caption = strings.Text(ui_string::kSystemError);
  report.icon = MessageIcon::kStop;
  report.modality = MessageModality::kSystem;
  host.MessageBox(report);
}

}  // namespace vorn
