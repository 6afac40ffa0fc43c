#pragma once
// The one place that turns a template control into a widget: one adapter per control kind.
// A kind without a widget is a fault of this host that no template may hit: it stops the
// program with the control's class and script line.
#include <memory>

#include <QWidget>

#include "dialogs/qt/control_adapter.h"
#include "dialogs/qt/image_library.h"

namespace vorn {

std::unique_ptr<ControlAdapter> MakeControlAdapter(Control& control, QWidget* parent,
                                                   const ImageLibrary& images);

}  // namespace vorn
