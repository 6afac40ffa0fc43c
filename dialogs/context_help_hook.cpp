/*
 * Answers true for the two keys it handles; F1 reads the help context at the moment of the press.
 */
#include "dialogs/context_help_hook.h"

#include "dialogs/dialog.h"
#include "platform/host.h"

namespace vorn {

bool ContextHelpHook::OnKey(Dialog& dialog, const KeyStroke& stroke) {
  if (stroke.IsDown(vk::kF1)) {
    host_.WinHelp(help_file_, HelpCommand::kContext, contexts_.current());
    return true;
  }
  if (stroke.IsDown(vk::kEscape)) {
    dialog.End(0);
    return true;
  }
  return false;
}

}  // namespace vorn
