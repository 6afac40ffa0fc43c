#pragma once
// Rectangles, frames and etched lines of statics, BorShade lines and boxes, pvFrame3D panels
// and group boxes. They take no input: clicks go through to what lies under them, and they
// lie under every other control.
#include <QFrame>
#include <QGroupBox>

#include "dialogs/qt/control_adapter.h"

namespace vorn {

class FrameAdapter : public ControlAdapter {
 public:
  FrameAdapter(Control& control, QWidget* parent);

 protected:
  void SyncKind(ControlAspect) override {}
};

class GroupBoxAdapter : public ControlAdapter {
 public:
  GroupBoxAdapter(Control& control, QWidget* parent);

 protected:
  void SyncKind(ControlAspect aspect) override;

 private:
  QGroupBox* box_;
};

}  // namespace vorn
