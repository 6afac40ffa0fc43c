/*
 * Reads a text document for printing and returns the job when it read without error; otherwise its
 * error text fills a message box, and nullopt follows once host.MessageBox returns.
 */
#include "dialogs/print_job.h"

#include "platform/host.h"

namespace vorn {

std::optional<PrintJob> PreparePrintJob(Host& host, Machine& machine, std::string_view dos_path,
                                        std::string_view title) {
  PrintJob job{std::string(title), ReadTextDocument(machine, dos_path)};
  if (job.document.ok()) return job;
  host.MessageBeep(Beep::kExclamation);
  MessageBoxRequest box;
  box.text = "Cannot print " + job.document.error + ".";
  box.caption = "Print";
  box.icon = MessageIcon::kExclamation;
  box.owned = true;
  host.MessageBox(box);
  return std::nullopt;
}

}  // namespace vorn
