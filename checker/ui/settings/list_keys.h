#pragma once
// Insert and Delete in the dialogs that keep a list (Utilities, KOR Files): pressed in the
// list or on one of the dialog's push buttons, they stand for Add and Remove. Only the key's
// going down counts: Add and Remove move the focus to OK, where the key then comes up.
#include "dialogs/keys.h"

namespace vorn {

class Dialog;

// Whether the stroke at the control id is key as such a dialog takes it.
bool IsListCommandKey(Dialog& dialog, int id, const KeyStroke& stroke, int key, int list);

}  // namespace vorn
