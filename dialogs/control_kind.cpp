/*
 * Sorts template controls into kinds by class name, and for STATIC and BUTTON also by style.
 * ClassifyControl matches the class; ClassifyStatic and ClassifyButton then decode the type field
 * of the style bits. An unlisted class gives nullopt, on which Dialog::Create refuses the whole
 * dialog.
 */
#include "dialogs/control_kind.h"

#include "platform/dos_path.h"

namespace vorn {

namespace {

std::optional<ControlKind> ClassifyButton(style::Bits style) {
  switch (style & style::kButtonTypeMask) {
    case style::kCheckBox:
    case style::kAutoCheckBox:
    case style::k3State:
    case style::kAuto3State:
      return ControlKind::kCheckBox;
    case style::kRadioButton:
    case style::kAutoRadioButton:
      return ControlKind::kRadioButton;
    case style::kGroupBox:
      return ControlKind::kGroupBox;
    // Unlisted types fall back to a push button, so a BUTTON is never unknown.
    default:
      return ControlKind::kPushButton;  // push, default push, push box, user and owner drawn
  }
}

ControlKind ClassifyStatic(style::Bits style) {
  const style::Bits type = style & style::kStaticTypeMask;
  if (type == style::kStaticIcon) return ControlKind::kIcon;
  if (type == style::kStaticBitmap) return ControlKind::kBitmap;
  // The shapes are tested as two ranges, which works only while the constants keep their numeric
  // order. Whatever lies outside them, and is no icon or bitmap, counts as text.
  const bool shape = (type >= style::kStaticBlackRect && type <= style::kStaticWhiteFrame) ||
                     (type >= style::kStaticEtchedHorizontal && type <= style::kStaticEtchedFrame);
  return shape ? ControlKind::kFrame : ControlKind::kText;
}

}  // namespace

std::optional<ControlKind> ClassifyControl(std::string_view class_name, style::Bits style) {
  const auto is = [&](std::string_view name) { return EqualsIgnoreCase(class_name, name); };
  if (is("STATIC")) return ClassifyStatic(style);
  if (is("BUTTON")) return ClassifyButton(style);
  if (is("EDIT")) return ControlKind::kEdit;
  if (is("LISTBOX")) return ControlKind::kListBox;
  if (is("COMBOBOX")) return ControlKind::kComboBox;
  if (is("SCROLLBAR")) return ControlKind::kScrollBar;
  // The type bits are not consulted for the classes from here on: a BorCheck is a check box
  // whatever its style.
  if (is("BorCheck")) return ControlKind::kCheckBox;
  if (is("BorRadio")) return ControlKind::kRadioButton;
  if (is("BorShade") || is("pvFrame3D")) return ControlKind::kFrame;
  if (is("pvString")) return ControlKind::kText;
  // Both share one kind; Control::AcceptsText tells them apart by class name to allow a sign and a
  // point in pvReal.
  if (is("pvNumeric") || is("pvReal")) return ControlKind::kNumber;
  if (is("pvTable")) return ControlKind::kTable;
  if (is("pvBitmap")) return ControlKind::kBitmap;
  return std::nullopt;
}

std::string_view ControlKindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kText:
      return "text";
    case ControlKind::kIcon:
      return "icon";
    case ControlKind::kFrame:
      return "frame";
    case ControlKind::kGroupBox:
      return "group box";
    case ControlKind::kPushButton:
      return "push button";
    case ControlKind::kCheckBox:
      return "check box";
    case ControlKind::kRadioButton:
      return "radio button";
    case ControlKind::kEdit:
      return "edit";
    case ControlKind::kNumber:
      return "number field";
    case ControlKind::kListBox:
      return "list box";
    case ControlKind::kComboBox:
      return "combo box";
    case ControlKind::kTable:
      return "table";
    case ControlKind::kBitmap:
      return "bitmap";
    case ControlKind::kScrollBar:
      return "scroll bar";
  }
  // Reached only by a value outside the enumeration, since every kind returns above.
  return "control";
}

}  // namespace vorn
