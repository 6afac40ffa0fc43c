#pragma once
// The field procedure of the checker's buttons that take Enter as a press: Enter typed on the
// button clicks it and is consumed; every other key passes.
#include "dialogs/dialog_procedure.h"

namespace vorn {

class PressOnEnter final : public FieldProcedure {
 public:
  bool OnKey(Dialog& dialog, Control& control, const KeyStroke& stroke) override;
};

}  // namespace vorn
