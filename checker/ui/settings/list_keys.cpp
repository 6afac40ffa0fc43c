#include "checker/ui/settings/list_keys.h"

#include "dialogs/dialog.h"

namespace vorn {

bool IsListCommandKey(Dialog& dialog, int id, const KeyStroke& stroke, int key, int list) {
  if (stroke.code != key) return false;
  if (id == list) return stroke.phase == KeyPhase::kDown;
  const Control* control = dialog.FindControl(id);
  return control != nullptr && control->kind() == ControlKind::kPushButton &&
         stroke.phase == KeyPhase::kUp;
}

}  // namespace vorn
