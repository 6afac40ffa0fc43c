#pragma once
// Print Setup: the platform's printer setup over the main window. A printer the user
// confirms that is not the default one already becomes the Windows default printer:
// "<device>,<driver>,<port>" in device of WIN.INI [windows]. A write that fails is reported
// (ReportWriteFailure of settings_writer.h) and answers false; a cancelled setup changes nothing.
namespace vorn {

struct CheckerContext;
class Dialog;
class DialogHost;

bool SetUpPrinter(CheckerContext& context, DialogHost& dialogs, Dialog* owner);

}  // namespace vorn
