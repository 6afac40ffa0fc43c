#pragma once
// Edits and number fields: a line edit, or a plain text edit for ES_MULTILINE (whose text
// keeps CR LF line ends, as a multi-line edit control holds them). Every change the user
// makes goes to the dialog as the whole new text; one the control refuses (over its limit,
// a letter in a number field, read-only) is undone on the widget.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "dialogs/qt/control_adapter.h"

namespace vorn {

class LineEditAdapter : public ControlAdapter {
 public:
  LineEditAdapter(Control& control, QWidget* parent);

 protected:
  void SyncKind(ControlAspect aspect) override;

 private:
  QLineEdit* edit_;
};

class TextEditAdapter : public ControlAdapter {
 public:
  TextEditAdapter(Control& control, QWidget* parent);

 protected:
  void SyncKind(ControlAspect aspect) override;

 private:
  QPlainTextEdit* edit_;
};

}  // namespace vorn
