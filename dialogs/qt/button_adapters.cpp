/*
 * Connects three kinds of Qt button to their controls. A click travels through OnUser to Click
 * with the control's id, and the sync that follows overwrites whatever state Qt gave the widget
 * itself. In the other direction, SyncKind copies one aspect at a time from the control and
 * ignores aspects its kind does not show.
 */
#include "dialogs/qt/button_adapters.h"

#include <QIcon>

#include "dialogs/qt/qt_text.h"
#include "dialogs/user_input.h"

namespace vorn {

PushButtonAdapter::PushButtonAdapter(Control& control, QWidget* parent, const ImageLibrary& images)
    : ControlAdapter(control, new QPushButton(parent)),
      button_(static_cast<QPushButton*>(widget())),
      images_(images) {
  button_->setAutoDefault(false);
  QObject::connect(button_, &QPushButton::clicked, context(),
                   [this] { OnUser([this] { Click(dialog(), this->control().id()); }); });
}

void PushButtonAdapter::SyncKind(ControlAspect aspect) {
  if (aspect == ControlAspect::kText) button_->setText(ToDisplayText(control().text()));
  if (aspect == ControlAspect::kDefault) button_->setDefault(control().is_default());
  if (aspect == ControlAspect::kImage) {
    // The picture is sought at the button's present size less 4 pixels each way, so a 28 by 26
    // button asks for 24 by 22. This needs the geometry to be synced before the image.
    const QSize room = button_->size() - QSize(4, 4);
    const QPixmap picture = images_.Find(control().image(), room);
    button_->setIcon(QIcon(picture));
    // Without this Qt would scale a larger picture down to the style's default icon size.
    button_->setIconSize(picture.size());
  }
}

CheckBoxAdapter::CheckBoxAdapter(Control& control, QWidget* parent)
    : ControlAdapter(control, new QCheckBox(parent)), box_(static_cast<QCheckBox*>(widget())) {
  box_->setTristate(control.IsThreeState());
  if (control.HasStyle(style::kButtonLeftText)) box_->setLayoutDirection(Qt::RightToLeft);
  QObject::connect(box_, &QCheckBox::clicked, context(),
                   [this] { OnUser([this] { Click(dialog(), this->control().id()); }); });
}

void CheckBoxAdapter::SyncKind(ControlAspect aspect) {
  if (aspect == ControlAspect::kText) box_->setText(ToDisplayText(control().text()));
  if (aspect != ControlAspect::kCheck) return;
  const int check = control().GetCheck();
  // 2 shows the partial mark and 1 the tick; any other value shows an empty box.
  box_->setCheckState(check == 2 ? Qt::PartiallyChecked : check == 1 ? Qt::Checked : Qt::Unchecked);
}

RadioButtonAdapter::RadioButtonAdapter(Control& control, QWidget* parent)
    : ControlAdapter(control, new QRadioButton(parent)),
      button_(static_cast<QRadioButton*>(widget())) {
  // With exclusivity on, Qt refuses to uncheck the checked button of a group, so the sync could
  // not clear it.
  button_->setAutoExclusive(false);
  if (control.HasStyle(style::kButtonLeftText)) button_->setLayoutDirection(Qt::RightToLeft);
  QObject::connect(button_, &QRadioButton::clicked, context(),
                   [this] { OnUser([this] { Click(dialog(), this->control().id()); }); });
}

void RadioButtonAdapter::SyncKind(ControlAspect aspect) {
  if (aspect == ControlAspect::kText) button_->setText(ToDisplayText(control().text()));
  if (aspect == ControlAspect::kCheck) button_->setChecked(control().GetCheck() != 0);
}

}  // namespace vorn
