#pragma once
// Scroll bar controls: shown in their place and orientation; no program of ours reads them.
#include <QScrollBar>

#include "dialogs/qt/control_adapter.h"

namespace vorn {

class ScrollBarAdapter : public ControlAdapter {
 public:
  ScrollBarAdapter(Control& control, QWidget* parent);

 protected:
  void SyncKind(ControlAspect) override {}
};

}  // namespace vorn
