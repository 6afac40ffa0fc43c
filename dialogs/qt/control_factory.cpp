/*
 * Picks the adapter class for a control by its kind, and for edits also by whether they are
 * multi-line. The caller owns the adapter returned, while the widget is created under the given
 * parent. The image library goes to the kinds that show pictures; the push button adapter keeps a
 * reference to it, so the library must outlive that adapter.
 */
#include "dialogs/qt/control_factory.h"

#include <QtGlobal>

#include "dialogs/dialog.h"
#include "dialogs/qt/button_adapters.h"
#include "dialogs/qt/combo_box_adapter.h"
#include "dialogs/qt/edit_adapters.h"
#include "dialogs/qt/frame_adapter.h"
#include "dialogs/qt/image_adapter.h"
#include "dialogs/qt/list_adapter.h"
#include "dialogs/qt/scroll_bar_adapter.h"
#include "dialogs/qt/text_adapter.h"

namespace vorn {

std::unique_ptr<ControlAdapter> MakeControlAdapter(Control& control, QWidget* parent,
                                                   const ImageLibrary& images) {
  switch (control.kind()) {
    case ControlKind::kText:
      return std::make_unique<TextAdapter>(control, parent);
    case ControlKind::kIcon:
    case ControlKind::kBitmap:
      return std::make_unique<ImageAdapter>(control, parent, images);
    case ControlKind::kFrame:
      return std::make_unique<FrameAdapter>(control, parent);
    case ControlKind::kGroupBox:
      return std::make_unique<GroupBoxAdapter>(control, parent);
    case ControlKind::kPushButton:
      return std::make_unique<PushButtonAdapter>(control, parent, images);
    case ControlKind::kCheckBox:
      return std::make_unique<CheckBoxAdapter>(control, parent);
    case ControlKind::kRadioButton:
      return std::make_unique<RadioButtonAdapter>(control, parent);
    case ControlKind::kEdit:
      // The multi-line test applies to plain edits; a number control gets the one-line adapter
      // whatever its style.
      if (control.IsMultiLine()) return std::make_unique<TextEditAdapter>(control, parent);
      return std::make_unique<LineEditAdapter>(control, parent);
    case ControlKind::kNumber:
      return std::make_unique<LineEditAdapter>(control, parent);
    case ControlKind::kListBox:
    case ControlKind::kTable:
      return std::make_unique<ListAdapter>(control, parent);
    case ControlKind::kComboBox:
      return std::make_unique<ComboBoxAdapter>(control, parent);
    case ControlKind::kScrollBar:
      return std::make_unique<ScrollBarAdapter>(control, parent);
  }
  // Reached when the kind matches no case above, since each case returns. The switch has no
  // default, so compilers that check enum switches can warn about a kind added without a case. The
  // template is looked up by id for its location, and "?" is printed when none is found.
  const ControlTemplate* source = control.dialog().source().FindControl(control.id());
  qFatal("no widget for control %d of class \"%s\" (%s)", control.id(),
         control.class_name().c_str(), source != nullptr ? source->location.c_str() : "?");
}

}  // namespace vorn
