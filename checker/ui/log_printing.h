#pragma once
// Printing the log files (File menu, Print): asked first (question beep, string 8019,
// caption string 8018, Yes and No); Yes prints the version log, the change log unless it is
// the same file as the version log, and the validation log unless it is the same file as
// either (paths compared without regard to case), each as plain text titled with its name
// and extension, whether or not that log is enabled. A log that cannot be read is reported by
// the printing and the others are still printed.
namespace vorn {

struct CheckerContext;
class DialogHost;

void PrintLogFiles(CheckerContext& context, DialogHost& dialogs);

}  // namespace vorn
