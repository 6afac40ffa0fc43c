#pragma once
// pvBitmap fields, SS_BITMAP and SS_ICON statics: the named image of the library, drawn in
// the control's rectangle.
#include <QLabel>

#include "dialogs/qt/control_adapter.h"
#include "dialogs/qt/image_library.h"

namespace vorn {

class ImageAdapter : public ControlAdapter {
 public:
  ImageAdapter(Control& control, QWidget* parent, const ImageLibrary& images);

 protected:
  void SyncKind(ControlAspect aspect) override;

 private:
  QLabel* label_;
  const ImageLibrary& images_;
};

}  // namespace vorn
