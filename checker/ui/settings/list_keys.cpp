/*
 * Decides whether a key stroke in a list dialog is a list command, from its key, direction and
 * control.
 */
#include "checker/ui/settings/list_keys.h"

#include "dialogs/dialog.h"

namespace vorn {

bool IsListCommandKey(Dialog& dialog, int id, const KeyStroke& stroke, int key, int list) {
  if (!stroke.IsDown(key)) return false;
  if (id == list) return true;
  const Control* control = dialog.FindControl(id);
  return control != nullptr && control->kind() == ControlKind::kPushButton;
}

}  // namespace vorn
