/*
 * Writes one time stamp into the history section of the initialization file and reports a failed
 * write in a message box.
 */
#include "checker/engine/settings/history_stamp.h"

#include <string>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/checker_strings.h"
#include "checker/engine/core/text_format.h"
#include "checker/engine/core/user_message.h"
#include "platform/host.h"
#include "platform/profile.h"
#include "platform/string_loader.h"

namespace vorn {

bool WriteHistoryStamp(CheckerContext& context, std::string_view key, std::int64_t time) {
  const std::string& file = context.settings.initialization_file;
  // The plain decimal text is what SelectScheduledTest later turns back into a time with
  // LeadingNumber.
  if (context.profiles.WritePrivateProfileString("history", key, std::to_string(time), file)) {
    return true;
  }
  MessageBoxRequest report;
  report.text = FormatText(context.strings.Text(checker_string::kStampNotWritten), {key, file});
  report.caption = "VORN PRO";
  report.icon = MessageIcon::kExclamation;
  BeepAndShow(context.host, Beep::kExclamation, report);
  return false;
}

}  // namespace vorn
