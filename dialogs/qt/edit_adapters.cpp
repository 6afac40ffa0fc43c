/*
 * Ties a QLineEdit or a QPlainTextEdit to an edit control of the dialog, in both directions. The
 * user's typing goes through OnUser to EditText as the whole text, and SyncKind copies the
 * control's text and edit state back to the widget. Both SyncKind methods compare before they set
 * the text, so that an echo of the user's own typing leaves the widget alone.
 */
#include "dialogs/qt/edit_adapters.h"

#include "dialogs/qt/qt_text.h"
#include "dialogs/user_input.h"

namespace vorn {

LineEditAdapter::LineEditAdapter(Control& control, QWidget* parent)
    : ControlAdapter(control, new QLineEdit(parent)), edit_(static_cast<QLineEdit*>(widget())) {
  const style::Bits style = control.style();
  edit_->setAlignment((style & style::kEditRight) != 0    ? Qt::AlignRight
                      : (style & style::kEditCenter) != 0 ? Qt::AlignHCenter
                                                          : Qt::AlignLeft);
  if ((style & style::kEditPassword) != 0) edit_->setEchoMode(QLineEdit::Password);
  edit_->setFrame(control.HasStyle(style::kBorder) || control.kind() == ControlKind::kNumber);
  // textEdited is not sent for setText, so text written by SyncKind does not return as typing.
  QObject::connect(edit_, &QLineEdit::textEdited, context(), [this](const QString& text) {
    OnUser([&] { EditText(dialog(), this->control().id(), FromQString(text)); });
  });
}

void LineEditAdapter::SyncKind(ControlAspect aspect) {
  if (aspect == ControlAspect::kText) {
    const QString text = ToQString(control().text());
    // Setting equal text would still move the cursor to the end in the middle of typing.
    if (edit_->text() != text) edit_->setText(text);
  }
  if (aspect == ControlAspect::kEditState) {
    edit_->setMaxLength(control().limit());
    edit_->setReadOnly(control().read_only());
  }
}

TextEditAdapter::TextEditAdapter(Control& control, QWidget* parent)
    : ControlAdapter(control, new QPlainTextEdit(parent)),
      edit_(static_cast<QPlainTextEdit*>(widget())) {
  edit_->setTabChangesFocus(true);
  if (!control.HasStyle(style::kBorder)) edit_->setFrameShape(QFrame::NoFrame);
  // textChanged, unlike textEdited, is also sent when SyncKind calls setPlainText. The widget
  // separates lines with LF alone, so each gets a CR before it: "a", LF, "b" goes out as four
  // characters instead of three.
  QObject::connect(edit_, &QPlainTextEdit::textChanged, context(), [this] {
    std::string text = FromQString(edit_->toPlainText());
    std::string with_cr_lf;
    for (const char c : text) {
      if (c == '\n') with_cr_lf += '\r';
      with_cr_lf += c;
    }
    OnUser([&] { EditText(dialog(), this->control().id(), with_cr_lf); });
  });
}

void TextEditAdapter::SyncKind(ControlAspect aspect) {
  if (aspect == ControlAspect::kText) {
    const QString text = ToDisplayText(control().text());
    // The comparison uses the display form, since the control's own text has CR LF; setPlainText
    // would reset the cursor and the undo history.
    if (edit_->toPlainText() != text) edit_->setPlainText(text);
  }
  if (aspect == ControlAspect::kEditState) edit_->setReadOnly(control().read_only());
}

}  // namespace vorn
