#include "dialogs/qt/text_adapter.h"

#include "dialogs/dialog.h"
#include "dialogs/qt/qt_text.h"

namespace vorn {

TextAdapter::TextAdapter(Control& control, QWidget* parent)
    : ControlAdapter(control, new QLabel(parent)), label_(static_cast<QLabel*>(widget())) {
  const style::Bits type = control.style() & style::kStaticTypeMask;
  Qt::Alignment alignment = Qt::AlignTop;
  alignment |= type == style::kStaticCenter ? Qt::AlignHCenter
               : type == style::kStaticRight ? Qt::AlignRight
                                             : Qt::AlignLeft;
  label_->setAlignment(alignment);
  label_->setWordWrap(type != style::kStaticSimple && type != style::kStaticLeftNoWordWrap);
  label_->setTextFormat(Qt::PlainText);
}

void TextAdapter::SyncKind(ControlAspect aspect) {
  if (aspect != ControlAspect::kText && aspect != ControlAspect::kGeometry) return;
  // A label with a buddy draws its mnemonic; any other shows & as written, so the mark is
  // taken out here, as a static text does (unless SS_NOPREFIX).
  QString text = ToDisplayText(control().text());
  if (!control().HasStyle(style::kStaticNoPrefix) && label_->buddy() == nullptr) {
    text = StripMnemonic(text);
  }
  label_->setText(text);
  const bool status_line = dialog().status_line() == &control();
  const bool framed = status_line || control().HasStyle(style::kBorder);
  label_->setFrameShape(framed ? QFrame::Panel : QFrame::NoFrame);
  label_->setFrameShadow(QFrame::Sunken);
  label_->setAlignment(framed ? Qt::AlignLeft | Qt::AlignVCenter : label_->alignment());
}

}  // namespace vorn
