/*
 * Draws the passive parts of a dialog, lines, boxes, filled rectangles and group boxes, with plain
 * QFrame and QGroupBox widgets. Shape picks the frame style once, when a FrameAdapter is built,
 * from the control's class and style bits. Only the group box follows later changes, and only
 * those of its text.
 */
#include "dialogs/qt/frame_adapter.h"

#include "dialogs/qt/qt_text.h"
#include "platform/dos_path.h"

namespace vorn {

namespace {

// The class is tested before the style because the same bits are read with a different mask for
// each class. Every BorShade case returns, so its bits never reach the static types below.
void Shape(QFrame& frame, const Control& control) {
  const style::Bits style = control.style();
  if (EqualsIgnoreCase(control.class_name(), "pvFrame3D")) {
    frame.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return;
  }
  if (EqualsIgnoreCase(control.class_name(), "BorShade")) {
    switch (style & style::kShadeTypeMask) {
      case style::kShadeHorizontalDip:
        frame.setFrameStyle(QFrame::HLine | QFrame::Sunken);
        return;
      case style::kShadeHorizontalBump:
        frame.setFrameStyle(QFrame::HLine | QFrame::Raised);
        return;
      case style::kShadeVerticalDip:
        frame.setFrameStyle(QFrame::VLine | QFrame::Sunken);
        return;
      case style::kShadeVerticalBump:
        frame.setFrameStyle(QFrame::VLine | QFrame::Raised);
        return;
      default:
        frame.setFrameStyle(QFrame::Box | QFrame::Sunken);
        return;
    }
  }
  switch (style & style::kStaticTypeMask) {
    case style::kStaticEtchedHorizontal:
      frame.setFrameStyle(QFrame::HLine | QFrame::Sunken);
      return;
    case style::kStaticEtchedVertical:
      frame.setFrameStyle(QFrame::VLine | QFrame::Sunken);
      return;
    case style::kStaticEtchedFrame:
      frame.setFrameStyle(QFrame::Box | QFrame::Sunken);
      return;
    default:
      break;
  }
  // SS_BLACKRECT .. SS_WHITERECT are filled, the three frames after them outlined.
  const style::Bits type = style & style::kStaticTypeMask;
  // The offset from kStaticBlackRect gives both answers: below 3 means filled, and the remainder
  // by 3 picks the colour. Offset 1 is a filled Mid rectangle, offset 4 an outlined one in the
  // same colour.
  const bool filled = type < style::kStaticBlackRect + 3;
  const QPalette::ColorRole role = (type - style::kStaticBlackRect) % 3 == 0   ? QPalette::WindowText
                                   : (type - style::kStaticBlackRect) % 3 == 1 ? QPalette::Mid
                                                                               : QPalette::Light;
  if (filled) {
    // A widget does not paint its background role by itself unless auto-fill is on.
    frame.setAutoFillBackground(true);
    frame.setBackgroundRole(role);
  } else {
    frame.setFrameStyle(QFrame::Box | QFrame::Plain);
    frame.setForegroundRole(role);
  }
}

}  // namespace

FrameAdapter::FrameAdapter(Control& control, QWidget* parent)
    : ControlAdapter(control, new QFrame(parent)) {
  Shape(*static_cast<QFrame*>(widget()), control);
  widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

GroupBoxAdapter::GroupBoxAdapter(Control& control, QWidget* parent)
    : ControlAdapter(control, new QGroupBox(parent)), box_(static_cast<QGroupBox*>(widget())) {
  box_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GroupBoxAdapter::SyncKind(ControlAspect aspect) {
  // QGroupBox reads an ampersand in its title as a shortcut mark, hence the call to StripMnemonic.
  if (aspect == ControlAspect::kText) box_->setTitle(StripMnemonic(ToDisplayText(control().text())));
}

}  // namespace vorn
