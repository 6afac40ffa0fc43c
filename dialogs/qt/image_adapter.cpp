/*
 * Shows a control's named image in a centred label, drawn anew from the library when the image or
 * the geometry changes.
 */
#include "dialogs/qt/image_adapter.h"

#include "dialogs/qt/qt_text.h"

namespace vorn {

ImageAdapter::ImageAdapter(Control& control, QWidget* parent, const ImageLibrary& images)
    : ControlAdapter(control, new QLabel(parent)),
      label_(static_cast<QLabel*>(widget())),
      images_(images) {
  label_->setAlignment(Qt::AlignCenter);
}

void ImageAdapter::SyncKind(ControlAspect aspect) {
  // The pixmap is scaled to the control's rectangle, so a resize needs a new one as much as a new
  // image does.
  if (aspect != ControlAspect::kImage && aspect != ControlAspect::kGeometry) return;
  const Rect rect = control().rect();
  label_->setPixmap(images_.Find(control().image(), QSize(rect.width, rect.height)));
  const QString spoken = ToQString(images_.SpokenName(control().image()));
  label_->setAccessibleName(spoken);
  label_->setAccessibleDescription(spoken);
}

}  // namespace vorn
