#pragma once
// Push buttons, check boxes (BUTTON and BorCheck) and radio buttons (BUTTON and BorRadio).
// A click goes to the dialog as the user's click; what the button shows afterwards is what
// the control holds, so a check box that is not automatic stays as the procedure left it.
// Qt's own grouping and Enter handling are off: the dialog decides both. A push button whose
// control names an image (SetImage) shows that picture, as a toolbar's buttons do.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/qt/control_adapter.h"
#include "dialogs/qt/image_library.h"

namespace vorn {

class PushButtonAdapter : public ControlAdapter {
 public:
  PushButtonAdapter(Control& control, QWidget* parent, const ImageLibrary& images);

 protected:
  void SyncKind(ControlAspect aspect) override;

 private:
  QPushButton* button_;
  const ImageLibrary& images_;
};

class CheckBoxAdapter : public ControlAdapter {
 public:
  CheckBoxAdapter(Control& control, QWidget* parent);

 protected:
  void SyncKind(ControlAspect aspect) override;

 private:
  QCheckBox* box_;
};

class RadioButtonAdapter : public ControlAdapter {
 public:
  RadioButtonAdapter(Control& control, QWidget* parent);

 protected:
  void SyncKind(ControlAspect aspect) override;

 private:
  QRadioButton* button_;
};

}  // namespace vorn
