/*
 * Asks once, then walks the configured logs in order and hands each distinct path to the dialog
 * host for printing.
 */
#include "checker/ui/log_printing.h"

#include <string>
#include <vector>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/user_message.h"
#include "checker/ui/ui_strings.h"
#include "dialogs/dialog_host.h"
#include "platform/dos_path.h"
#include "platform/host.h"
#include "platform/string_loader.h"

namespace vorn {

void PrintLogFiles(CheckerContext& context, DialogHost& dialogs) {
  MessageBoxRequest question;
  question.text = context.strings.Text(ui_string::kPrintLogs);
  question.caption = context.strings.Text(ui_string::kPrintLogsCaption);
  question.buttons = MessageButtons::kYesNo;
  question.icon = MessageIcon::kQuestion;
  question.owned = true;
  if (BeepAndShow(context.host, Beep::kQuestion, question) != Answer::kYes) return;
  std::vector<std::string> printed;
  for (const LogSettings& log : context.settings.logs) {
    // Each path is compared with those already printed, so the first spelling wins: A.LOG, a.log,
    // B.LOG prints A.LOG and B.LOG.
    bool seen = false;
    for (const std::string& path : printed) seen = seen || EqualsIgnoreCase(path, log.path);
    if (seen) continue;
    printed.push_back(log.path);
    dialogs.PrintTextFile(log.path, DosFileName(log.path));
  }
}

}  // namespace vorn
