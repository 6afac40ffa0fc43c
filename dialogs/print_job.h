#pragma once
// A text file about to be printed, and the check both hosts make before printing it.
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/text_document.h"

namespace vorn {

class Host;
class Machine;

struct PrintJob {
  std::string title;  // printed at the head of every page
  TextDocument document;
};

// Reads the file. When it cannot be read the user is told (exclamation beep, then a box
// captioned "Print" naming the file and the reason) and nothing is to be printed: nullopt.
std::optional<PrintJob> PreparePrintJob(Host& host, Machine& machine, std::string_view dos_path,
                                        std::string_view title);

}  // namespace vorn
