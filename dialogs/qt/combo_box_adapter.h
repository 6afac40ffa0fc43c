#pragma once
// Combo boxes: a drop-down list (CBS_DROPDOWNLIST) or an editable combo, one line high
// whatever the template's height (which includes the list that drops down).
#include <QComboBox>

#include "dialogs/qt/control_adapter.h"

namespace vorn {

class ComboBoxAdapter : public ControlAdapter {
 public:
  ComboBoxAdapter(Control& control, QWidget* parent);

 protected:
  void SyncKind(ControlAspect aspect) override;
  int FixedHeight() const override;

 private:
  QComboBox* combo_;
};

}  // namespace vorn
