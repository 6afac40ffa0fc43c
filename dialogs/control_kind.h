#pragma once
// What a template control is, from its class name and style: the one place that knows the
// classes the templates may use.
//
// Standard classes: STATIC (texts left, centred, right, icons, rectangles and frames), BUTTON
// (push and default buttons, check boxes, three-state boxes, radio buttons, group boxes),
// EDIT, LISTBOX, COMBOBOX, SCROLLBAR. Shade and button classes: BorShade, BorCheck, BorRadio.
// Field classes: pvString (a display text), pvNumeric and pvReal (number fields), pvTable (a
// list with tab-stop columns), pvBitmap (an image), pvFrame3D (a framed panel). Class names
// compare without regard to case. Any other class is unknown: a dialog using one cannot be
// created.
#include <optional>
#include <string_view>

#include "dialogs/window_styles.h"

namespace vorn {

enum class ControlKind {
  kText,         // static texts, pvString
  kIcon,         // SS_ICON statics: the icon named by the text
  kFrame,        // rectangles, frames, etched lines, BorShade, pvFrame3D
  kGroupBox,     // a frame with a caption
  kPushButton,   // also the default push button (BS_DEFPUSHBUTTON)
  kCheckBox,     // two- and three-state, BorCheck
  kRadioButton,  // BorRadio too
  kEdit,
  kNumber,       // pvNumeric (digits), pvReal (digits, one point, a leading sign)
  kListBox,
  kComboBox,
  kTable,        // pvTable
  kBitmap,       // pvBitmap, SS_BITMAP statics
  kScrollBar,
};

std::optional<ControlKind> ClassifyControl(std::string_view class_name, style::Bits style);
std::string_view ControlKindName(ControlKind kind);  // "push button", for messages

}  // namespace vorn
