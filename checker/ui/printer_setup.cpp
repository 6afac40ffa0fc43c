/*
 * Stores the printer chosen in the platform's setup as the Windows default, if it is a new choice.
 */
#include "checker/ui/printer_setup.h"

#include <optional>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/settings/settings_writer.h"
#include "dialogs/dialog_host.h"
#include "platform/dos_path.h"
#include "platform/machine.h"
#include "platform/profile.h"

namespace vorn {

bool SetUpPrinter(CheckerContext& context, DialogHost& dialogs, Dialog* owner) {
  const std::optional<PrinterSelection> chosen = dialogs.PrintSetup(owner);
  // True means that no write failed, not that the printer changed: cancelling and confirming the
  // default printer both end here.
  if (!chosen || chosen->is_default) return true;
  if (context.profiles.WriteProfileString("windows", "device",
                                         chosen->device + "," + chosen->driver + "," + chosen->port)) {
    return true;
  }
  ReportWriteFailure(context, JoinDosPath(context.machine.GetWindowsDirectory(), "WIN.INI"));
  return false;
}

}  // namespace vorn
