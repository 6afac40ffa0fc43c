/*
 * Answers the engine's request for a directory with the checker's own dialog, owned by the main
 * window; the title is ignored.
 */
#include "checker/ui/checker_host.h"

#include "checker/ui/checker_windows.h"
#include "checker/ui/directory_selection_dialog.h"

namespace vorn {

std::optional<std::string> CheckerHost::PickDirectory(const std::string& /*title*/,
                                                      const std::string& initial_directory) {
  return SelectDirectory(dialogs_, initial_directory, windows_.main_window());
}

}  // namespace vorn
