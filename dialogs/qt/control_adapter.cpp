/*
 * Carries state from a control to its widget, one aspect at a time. Sync handles the common
 * aspects itself and hands the others to the derived adapter's SyncKind; SyncAll runs through a
 * fixed list of them.
 */
#include "dialogs/qt/control_adapter.h"

#include <QSignalBlocker>

#include "dialogs/dialog.h"

namespace vorn {

namespace {

// Order matters: geometry precedes the image, which a push button fits to its size.
constexpr ControlAspect kAllAspects[] = {
    ControlAspect::kGeometry, ControlAspect::kState, ControlAspect::kItems,
    ControlAspect::kText,     ControlAspect::kCheck, ControlAspect::kSelection,
    ControlAspect::kScroll,   ControlAspect::kEditState, ControlAspect::kImage,
    ControlAspect::kDefault,
};

}  // namespace

ControlAdapter::ControlAdapter(Control& control, QWidget* widget)
    : control_(control), widget_(widget) {}

Dialog& ControlAdapter::dialog() const { return control_.dialog(); }

void ControlAdapter::Sync(ControlAspect aspect) {
  const QSignalBlocker blocker(widget_);
  switch (aspect) {
    case ControlAspect::kGeometry: {
      const Rect rect = control_.rect();
      // A positive FixedHeight wins: with 24 against a control height of 100, the widget is 24
      // high.
      const int height = FixedHeight() > 0 ? FixedHeight() : rect.height;
      widget_->setGeometry(rect.x, rect.y, rect.width, height);
      return;
    }
    case ControlAspect::kState:
      widget_->setEnabled(control_.enabled());
      widget_->setVisible(control_.visible());
      return;
    case ControlAspect::kRepaint:
      widget_->update();
      return;
    default:
      SyncKind(aspect);
  }
}

void ControlAdapter::SyncAll() {
  for (const ControlAspect aspect : kAllAspects) Sync(aspect);
}

}  // namespace vorn
