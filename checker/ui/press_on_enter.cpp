/*
 * Passes a typed Enter to the dialog as a click on the control's own id, so one instance can serve
 * several buttons.
 */
#include "checker/ui/press_on_enter.h"

#include "dialogs/control.h"
#include "dialogs/dialog.h"

namespace vorn {

bool PressOnEnter::OnKey(Dialog& dialog, Control& control, const KeyStroke& stroke) {
  if (!stroke.IsCharacter(vk::kReturn)) return false;
  dialog.NotifyClicked(control.id());
  return true;
}

}  // namespace vorn
