/*
 * Fills the file name into a text from the string table and hands the finished message to the host
 * with a beep; it returns nothing, so callers learn no result from it.
 */
#include "checker/ui/write_failure.h"

#include "checker/engine/checker_context.h"
#include "checker/engine/checker_strings.h"
#include "checker/engine/text_format.h"
#include "checker/engine/user_message.h"
#include "platform/host.h"
#include "platform/string_loader.h"

namespace vorn {

void ReportWriteFailure(CheckerContext& context, std::string_view file) {
  MessageBoxRequest report;
  report.text = FormatText(context.strings.Text(checker_string::kSettingsNotSaved), {file});
  report.caption = "VORN PRO";
  report.icon = MessageIcon::kExclamation;
  report.owned = true;
  BeepAndShow(context.host, Beep::kExclamation, report);
}

}  // namespace vorn
