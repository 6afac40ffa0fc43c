/*
 * Shows a control's items, selection and text in a combo box and reports the user's choices and
 * typing back to the dialog. Both reports run inside OnUser, so the box is refilled from the
 * control after each one.
 */
#include "dialogs/qt/combo_box_adapter.h"

#include <QLineEdit>

#include "dialogs/qt/qt_text.h"
#include "dialogs/user_input.h"

namespace vorn {

ComboBoxAdapter::ComboBoxAdapter(Control& control, QWidget* parent)
    : ControlAdapter(control, new QComboBox(parent)), combo_(static_cast<QComboBox*>(widget())) {
  const bool editable = (control.style() & style::kComboTypeMask) != style::kComboDropDownList;
  combo_->setEditable(editable);
  combo_->setInsertPolicy(QComboBox::NoInsert);
  QObject::connect(combo_, &QComboBox::activated, context(), [this](int index) {
    OnUser([&] { SelectItem(dialog(), this->control().id(), index); });
  });
  if (editable) {
    QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, context(), [this](const QString& text) {
      OnUser([&] { EditText(dialog(), this->control().id(), FromQString(text)); });
    });
  }
}

int ComboBoxAdapter::FixedHeight() const { return combo_->sizeHint().height(); }

void ComboBoxAdapter::SyncKind(ControlAspect aspect) {
  switch (aspect) {
    case ControlAspect::kItems:
      combo_->clear();
      for (const ListItem& item : control().items()) combo_->addItem(ToQString(item.text));
      // Clearing and refilling changes Qt's current index, so the selection and text must be put
      // back as well.
      [[fallthrough]];
    case ControlAspect::kSelection:
    case ControlAspect::kText:
      // The index goes first because setting it overwrites the edit line; the control's text,
      // which may match no item, then stands.
      combo_->setCurrentIndex(control().GetCurSel());
      if (combo_->isEditable()) combo_->setEditText(ToQString(control().text()));
      return;
    default:
      return;
  }
}

}  // namespace vorn
