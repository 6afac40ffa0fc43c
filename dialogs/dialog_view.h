#pragma once
// What a host's window of a dialog is told when the dialog's state changes, so that it can
// redraw. The dialog calls it after every change; a view only draws, it never changes state.
#include "dialogs/control.h"

namespace vorn {

enum class DialogAspect { kCaption, kIcon, kMenu, kFocus, kShowState, kSize, kEnded, kDestroyed,
                          kCenter, kRaise, kRepaint };

class DialogView {
 public:
  virtual ~DialogView() = default;
  virtual void ControlChanged(Control& control, ControlAspect aspect) = 0;
  virtual void DialogChanged(DialogAspect aspect) = 0;
};

}  // namespace vorn
