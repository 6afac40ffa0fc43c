#pragma once
// Static texts and pvString fields (the status line among them): a label, aligned and wrapped
// as the style says, & marking the mnemonic unless SS_NOPREFIX.
#include <QLabel>

#include "dialogs/qt/control_adapter.h"

namespace vorn {

class TextAdapter : public ControlAdapter {
 public:
  TextAdapter(Control& control, QWidget* parent);

 protected:
  void SyncKind(ControlAspect aspect) override;

 private:
  QLabel* label_;
};

}  // namespace vorn
