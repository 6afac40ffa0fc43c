#include "dialogs/qt/text_adapter.h"

#include <algorithm>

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
  const bool status_line = dialog().status_line() == &control();
  const bool framed = status_line || control().HasStyle(style::kBorder);
  label_->setFrameShape(framed ? QFrame::Panel : QFrame::NoFrame);
  label_->setFrameShadow(QFrame::Sunken);
  if (framed) label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  if (status_line) {
    // A status line two text lines high wraps its text. One of a single line shows it on that
    // line, shortened with an ellipsis where it is longer (the whole of it in the tool tip and
    // for screen readers), rather than half of a second line.
    const bool wraps = control().rect().height >= 2 * label_->fontMetrics().height();
    label_->setWordWrap(wraps);
    if (!wraps) {
      const int room = control().rect().width - 2 * label_->frameWidth() - label_->margin() -
                       label_->fontMetrics().horizontalAdvance(QLatin1Char(' '));
      const QString shown = label_->fontMetrics().elidedText(text, Qt::ElideRight, std::max(room, 0));
      label_->setToolTip(shown == text ? QString() : text);
      text = shown;
    }
    label_->setAccessibleDescription(control().text().empty() ? QString() : ToDisplayText(control().text()));
  }
  label_->setText(text);
}

}  // namespace vorn
