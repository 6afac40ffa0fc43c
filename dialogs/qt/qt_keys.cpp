/*
 * Translates Qt key events into the key strokes and characters the dialogs work with. StrokeOf is
 * called first, and its result is passed to CharacterOf for keys whose text is not usable.
 */
#include "dialogs/qt/qt_keys.h"

namespace vorn {

namespace {

int VirtualKeyOf(int key) {
  // Qt's letters, digits and function keys are consecutive, so an offset is enough: Key_C lies 2
  // past Key_A and gives 'A' + 2, which is 'C'.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vk::kF1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace:
      return vk::kBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return vk::kTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vk::kReturn;
    case Qt::Key_Escape:
      return vk::kEscape;
    case Qt::Key_Space:
      return vk::kSpace;
    case Qt::Key_PageUp:
      return vk::kPrior;
    case Qt::Key_PageDown:
      return vk::kNext;
    case Qt::Key_End:
      return vk::kEnd;
    case Qt::Key_Home:
      return vk::kHome;
    case Qt::Key_Left:
      return vk::kLeft;
    case Qt::Key_Up:
      return vk::kUp;
    case Qt::Key_Right:
      return vk::kRight;
    case Qt::Key_Down:
      return vk::kDown;
    case Qt::Key_Insert:
      return vk::kInsert;
    case Qt::Key_Delete:
      return vk::kDelete;
    case Qt::Key_Shift:
      return vk::kShift;
    case Qt::Key_Control:
      return vk::kControl;
    case Qt::Key_Alt:
      return vk::kMenu;
    default:
      return 0;
  }
}

}  // namespace

KeyStroke StrokeOf(const QKeyEvent& event, KeyPhase phase) {
  KeyStroke stroke;
  stroke.phase = phase;
  stroke.code = VirtualKeyOf(event.key());
  // Qt reports Shift+Tab as Key_Backtab, which becomes a plain Tab code above, so shift is set
  // here to keep the direction.
  stroke.shift = event.modifiers().testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Backtab;
  stroke.control = event.modifiers().testFlag(Qt::ControlModifier);
  stroke.alt = event.modifiers().testFlag(Qt::AltModifier);
  return stroke;
}

std::optional<int> CharacterOf(const QKeyEvent& event, const KeyStroke& down) {
  const QString text = event.text();
  // Control characters and those beyond Latin-1 are left to CharacterOfKey: Enter's text is 13,
  // below 0x20, so the stroke decides.
  if (!text.isEmpty() && text[0].unicode() <= 0xFF && text[0].unicode() >= 0x20) {
    return text[0].unicode();
  }
  return CharacterOfKey(down);
}

}  // namespace vorn
