/*
 * Carries out user actions on a dialog: each checks that the dialog and control can take it,
 * changes the control's state, and then notifies the dialog, so that a handler sees the new state.
 * Key presses go through Press, which offers each phase to the dialog's RouteKey first and turns
 * to DefaultKey when the down or character phase is not consumed. A focus change, routed key or
 * notification may end the dialog, so Accepts is asked again where more work follows.
 */
#include "dialogs/user_input.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/host.h"

namespace vorn {

namespace {

bool Accepts(const Dialog& dialog) { return !dialog.ended() && !dialog.destroyed(); }

Control* UsableControl(Dialog& dialog, int id) {
  if (!Accepts(dialog)) return nullptr;
  Control* control = dialog.FindControl(id);
  return control != nullptr && control->IsUsable() ? control : nullptr;
}

bool IsButton(const Control& control) {
  return control.kind() == ControlKind::kPushButton || control.kind() == ControlKind::kCheckBox ||
         control.kind() == ControlKind::kRadioButton;
}

// The combo type is compared as a whole value, not bit by bit: kComboDropDownList (3) contains the
// bits of both kComboSimple (1) and kComboDropDown (2), and it is the one type without typing.
bool IsEditable(const Control& control) {
  return control.kind() == ControlKind::kEdit || control.kind() == ControlKind::kNumber ||
         (control.kind() == ControlKind::kComboBox &&
          (control.style() & style::kComboTypeMask) != style::kComboDropDownList);
}

// Kinds not listed here take the focus, so a new kind that is only for show must be added to the
// list.
bool CanTakeFocus(const Control& control) {
  switch (control.kind()) {
    case ControlKind::kText:
    case ControlKind::kIcon:
    case ControlKind::kFrame:
    case ControlKind::kGroupBox:
    case ControlKind::kBitmap:
      return false;
    default:
      return true;
  }
}

// The function hides the type of the same name, but a name before :: is looked up among types and
// namespaces only, so Beep::kDefault still compiles.
void Beep(Dialog& dialog) { dialog.host().host().MessageBeep(Beep::kDefault); }

// The range 0 to -1 selects the whole text, so the next typed character replaces it. Combo boxes
// keep the selection they have.
bool MoveFocusTo(Dialog& dialog, Control& control) {
  if (control.kind() == ControlKind::kEdit || control.kind() == ControlKind::kNumber) {
    control.SetEditSelection(0, -1);
  }
  return dialog.SetFocus(control.id());
}

// Typing into the focused control; notifies a change that was made.
bool TypeInto(Dialog& dialog, Control& control, std::string_view typed) {
  if (!control.InsertTyped(typed)) {
    Beep(dialog);
    return false;
  }
  dialog.NotifyChanged(control.id());
  return true;
}

int VisibleRows(const Control& control) {
  // One row less than the height holds, but at least one: a height of 80 with a base unit of 16
  // gives 80 / 16 - 1 = 4. The inner max prevents a division by zero.
  return std::max(1, control.rect().height / std::max(control.dialog().base_units().y, 1) - 1);
}

// Arrow keys in a list or combo box: the selection (or a multiple list's caret) moves.
bool MoveInList(Dialog& dialog, Control& list, int key) {
  const int count = list.GetCount();
  if (count == 0) return true;
  const int from = list.GetCurSel();
  int to = from;
  switch (key) {
    case vk::kUp:
      to = from - 1;
      break;
    case vk::kDown:
      to = from + 1;
      break;
    case vk::kPrior:
      to = from - VisibleRows(list);
      break;
    case vk::kNext:
      to = from + VisibleRows(list);
      break;
    case vk::kHome:
      to = 0;
      break;
    case vk::kEnd:
      to = count - 1;
      break;
    default:
      return true;
  }
  // With nothing selected, each handled key goes to row 0. Otherwise the target is held within the
  // list: in 10 rows, a page of 4 down from row 8 gives 12, cut to 9.
  to = from == -1 ? 0 : std::clamp(to, 0, count - 1);
  if (to == from) return true;
  if (!list.IsMultipleSelection()) {
    list.SetCurSel(to);
  } else {
    list.SetCaretIndex(to);
    if (!list.IsExtendedSelection()) return true;  // the caret moves, the marks stay
    // Row -1 means all rows; the old marks must go before the new row is marked.
    list.SetSel(false, -1);
    list.SetSel(true, to);
  }
  // Scrolls no further than needed: with 4 visible rows and row 2 on top, moving to row 6 sets the
  // top to 6 - 4 + 1 = 3.
  if (to < list.GetTopIndex()) list.SetTopIndex(to);
  if (to >= list.GetTopIndex() + VisibleRows(list)) list.SetTopIndex(to - VisibleRows(list) + 1);
  dialog.NotifySelectionChanged(list.id());
  return true;
}

// Left and Right collapse a selected range to its near end and move by one only when nothing is
// selected. A selection from 2 to 4 becomes a caret at 2 on Left and at 4 on Right, while a caret
// at 3 goes to 2 or 4.
bool MoveCaret(Control& edit, int key) {
  const EditSelection at = edit.GetEditSelection();
  const int length = static_cast<int>(edit.text().size());
  switch (key) {
    case vk::kLeft:
      edit.SetEditSelection(std::max(at.start - (at.start == at.end ? 1 : 0), 0),
                            std::max(at.start - (at.start == at.end ? 1 : 0), 0));
      return true;
    case vk::kRight:
      edit.SetEditSelection(std::min(at.end + (at.start == at.end ? 1 : 0), length),
                            std::min(at.end + (at.start == at.end ? 1 : 0), length));
      return true;
    case vk::kHome:
      edit.SetEditSelection(0, 0);
      return true;
    case vk::kEnd:
      edit.SetEditSelection(length, length);
      return true;
    default:
      return true;
  }
}

bool DefaultKeyDown(Dialog& dialog, const KeyStroke& stroke) {
  if (stroke.code == vk::kTab) {
    Control* next = dialog.NextTabStop(dialog.focus(), stroke.shift);
    return next == nullptr || MoveFocusTo(dialog, *next);
  }
  Control* focus = dialog.focus();
  if (focus == nullptr) return true;
  // Lists come before editable controls, so in a control that is both, the keys move the selection
  // and not the text caret.
  if (focus->IsList()) return MoveInList(dialog, *focus, stroke.code);
  if (!IsEditable(*focus)) return true;
  if (stroke.code == vk::kDelete) {
    if (!focus->DeleteTyped(true)) return true;  // nothing after the caret: nothing to do
    dialog.NotifyChanged(focus->id());
    return true;
  }
  return MoveCaret(*focus, stroke.code);
}

bool DefaultCharacter(Dialog& dialog, const KeyStroke& stroke) {
  Control* focus = dialog.focus();
  switch (stroke.code) {
    case vk::kReturn:
      // Enter is tried in this order: a line break in a multi-line edit that wants one, the
      // focused push button, then the default button. Only a default button that exists but is not
      // usable refuses; an id without a control is still notified.
      if (focus != nullptr && focus->IsMultiLine() && focus->HasStyle(style::kEditWantReturn)) {
        return TypeInto(dialog, *focus, "\r\n");
      }
      if (focus != nullptr && focus->kind() == ControlKind::kPushButton) {
        dialog.NotifyClicked(focus->id());
        return true;
      }
      if (const Control* button = dialog.FindControl(dialog.default_button());
          button != nullptr && !button->IsUsable()) {
        Beep(dialog);
        return false;
      }
      dialog.NotifyClicked(dialog.default_button());
      return true;
    case vk::kEscape:
      dialog.CancelCommand();
      return true;
    case vk::kTab:
      return true;
    case vk::kBack:
      if (focus == nullptr || !IsEditable(*focus)) return true;
      // Unlike Delete in the down phase, a Backspace that removes nothing beeps and answers false.
      if (!focus->DeleteTyped(false)) {
        Beep(dialog);
        return false;
      }
      dialog.NotifyChanged(focus->id());
      return true;
    default:
      break;
  }
  if (focus == nullptr) return true;
  if (stroke.code == ' ' && IsButton(*focus)) return Click(dialog, focus->id());
  // Control characters and codes above one byte are ignored but count as accepted. The upper bound
  // also lets the code fit the single char made below.
  if (!IsEditable(*focus) || stroke.code < 0x20 || stroke.code > 0xFF) return true;
  return TypeInto(dialog, *focus, std::string(1, static_cast<char>(stroke.code)));
}

// One key press: down, its character unless the down was consumed, up.
bool Press(Dialog& dialog, KeyStroke down, std::optional<int> character) {
  down.phase = KeyPhase::kDown;
  bool accepted = true;
  const bool consumed = dialog.RouteKey(down);
  if (!consumed) accepted = DefaultKey(dialog, down);
  if (!consumed && character && Accepts(dialog)) {
    KeyStroke typed = down;
    typed.phase = KeyPhase::kCharacter;
    typed.code = *character;
    // DefaultKey stands before && so that it runs even when the down phase was refused.
    if (!dialog.RouteKey(typed)) accepted = DefaultKey(dialog, typed) && accepted;
  }
  if (Accepts(dialog)) {
    KeyStroke up = down;
    up.phase = KeyPhase::kUp;
    dialog.RouteKey(up);
  }
  return accepted;
}

}  // namespace

bool DefaultKey(Dialog& dialog, const KeyStroke& stroke) {
  if (!Accepts(dialog)) return false;
  switch (stroke.phase) {
    case KeyPhase::kDown:
      return DefaultKeyDown(dialog, stroke);
    case KeyPhase::kCharacter:
      return DefaultCharacter(dialog, stroke);
    case KeyPhase::kUp:
      return true;
  }
  return true;
}

bool Click(Dialog& dialog, int id) {
  Control* control = UsableControl(dialog, id);
  if (control == nullptr) return false;
  if (!IsButton(*control)) {
    if (CanTakeFocus(*control)) return FocusControl(dialog, id);
    dialog.NotifyClicked(id);
    return true;
  }
  dialog.SetFocus(id);
  // Taking the focus may have ended the dialog or disabled the button; the click then stops
  // without a press, yet answers true.
  if (!Accepts(dialog) || !control->IsUsable()) return true;
  if (control->IsAutomatic()) {
    if (control->kind() == ControlKind::kRadioButton) {
      for (Control* member : dialog.RadioGroupOf(*control)) {
        member->SetCheck(member == control ? 1 : 0);
      }
    } else {
      // Steps through 0, 1, 2 and back to 0 with three states, or between 0 and 1 with two.
      control->SetCheck((control->GetCheck() + 1) % (control->IsThreeState() ? 3 : 2));
    }
  }
  dialog.NotifyClicked(id);
  return true;
}

bool FocusControl(Dialog& dialog, int id) {
  Control* control = UsableControl(dialog, id);
  if (control == nullptr || !CanTakeFocus(*control)) return false;
  // A control that already has the focus keeps its selection, so text typed next goes in at the
  // caret instead of replacing everything.
  if (dialog.focus() == control) return true;
  return MoveFocusTo(dialog, *control);
}

bool TypeText(Dialog& dialog, int id, std::string_view text) {
  if (!FocusControl(dialog, id)) return false;
  bool accepted = true;
  for (const char c : text) {
    if (!Accepts(dialog)) return false;
    // The cast keeps characters above 0x7F positive: 0xE9 arrives as 233, not -23 where char is
    // signed. Press stands before && so that the remaining characters are still typed after a
    // refusal.
    accepted = Press(dialog, KeyOfCharacter(c), static_cast<unsigned char>(c)) && accepted;
  }
  return accepted;
}

bool PressKey(Dialog& dialog, int key, Modifiers modifiers) {
  if (!Accepts(dialog)) return false;
  KeyStroke down;
  down.code = key;
  down.shift = modifiers.shift;
  down.control = modifiers.control;
  down.alt = modifiers.alt;
  return Press(dialog, down, CharacterOfKey(down));
}

bool SelectItem(Dialog& dialog, int id, int index, SelectMode mode) {
  Control* list = UsableControl(dialog, id);
  if (list == nullptr || !list->IsList() || index < 0 || index >= list->GetCount()) return false;
  if (!FocusControl(dialog, id) || !Accepts(dialog)) return false;
  if (!list->IsMultipleSelection()) {
    // Choosing the row that is already selected succeeds without a notification.
    if (list->GetCurSel() == index) return true;
    list->SetCurSel(index);
  } else if (!list->IsExtendedSelection() || mode == SelectMode::kControlClick) {
    list->SetSel(!list->GetSel(index), index);
    list->SetCaretIndex(index);
  } else {
    // The anchor is read before the marks are cleared; without a caret the clicked row serves as
    // its own anchor. With the caret at 2, a shift-click on 5 marks rows 2 to 5.
    const int anchor = list->GetCaretIndex() < 0 ? index : list->GetCaretIndex();
    list->SetSel(false, -1);
    if (mode == SelectMode::kShiftClick) {
      for (int row = std::min(anchor, index); row <= std::max(anchor, index); ++row) {
        list->SetSel(true, row);
      }
    } else {
      list->SetSel(true, index);
      list->SetCaretIndex(index);
    }
  }
  dialog.NotifySelectionChanged(id);
  return true;
}

bool DoubleClickItem(Dialog& dialog, int id, int index) {
  Control* list = UsableControl(dialog, id);
  if (list == nullptr || !list->IsList() || index < 0 || index >= list->GetCount()) return false;
  // A plain click toggles a row of a multiple-selection list, so going through SelectItem would
  // unmark a marked row just before its double click is reported. Such a row is left alone.
  const bool keep = list->IsMultipleSelection() && !list->IsExtendedSelection() && list->GetSel(index);
  if (!keep && !SelectItem(dialog, id, index)) return false;
  if (!Accepts(dialog)) return true;
  dialog.NotifyDoubleClicked(id);
  return true;
}

bool SetSelectedRows(Dialog& dialog, int id, const std::vector<int>& rows, int caret) {
  Control* list = UsableControl(dialog, id);
  if (list == nullptr || !list->IsMultipleSelection()) return false;
  // All rows are checked before anything changes, so one bad index leaves the focus and the marks
  // as they were.
  if (std::any_of(rows.begin(), rows.end(), [&](int row) { return row < 0 || row >= list->GetCount(); })) {
    return false;
  }
  if (!FocusControl(dialog, id) || !Accepts(dialog)) return false;
  std::vector<int> sorted = rows;
  std::sort(sorted.begin(), sorted.end());
  // Sorting makes the order of the given rows irrelevant; an unchanged state ends here without a
  // notification.
  if (sorted == list->GetSelItems() && caret == list->GetCaretIndex()) return true;
  list->SetSel(false, -1);
  for (const int row : sorted) list->SetSel(true, row);
  list->SetCaretIndex(caret);
  dialog.NotifySelectionChanged(id);
  return true;
}

bool EditText(Dialog& dialog, int id, std::string_view text) {
  Control* control = UsableControl(dialog, id);
  if (control == nullptr || !IsEditable(*control) || control->read_only()) return false;
  if (control->text() == text) return true;
  // Selecting everything makes InsertTyped replace the old text. A refusal below answers false
  // without the beep that typing gives.
  control->SetEditSelection(0, -1);
  if (!control->InsertTyped(text)) return false;
  dialog.NotifyChanged(id);
  return true;
}

bool ScrollList(Dialog& dialog, int id, int top) {
  Control* list = UsableControl(dialog, id);
  return list != nullptr && list->SetTopIndex(top);
}

bool ChooseCommand(Dialog& dialog, int command) {
  if (!Accepts(dialog) || dialog.menu() == nullptr || !dialog.menu()->IsCommandEnabled(command)) {
    return false;
  }
  dialog.NotifyCommand(command);
  return true;
}

bool CloseWindow(Dialog& dialog) {
  // Only destroyed() is checked, so a dialog that has ended but still exists can be asked to
  // close.
  if (dialog.destroyed() || !dialog.NotifySystemClose()) return false;
  dialog.Close();
  return true;
}

void ActivateWindow(Dialog& dialog) { dialog.NotifyActivate(); }

void ResizeWindow(Dialog& dialog, ShowState state, Size client) {
  // The client size passed with a minimised state is not applied, so the dialog keeps its earlier
  // one.
  if (state != ShowState::kMinimized) dialog.SetClientSize(client);
  dialog.ShowWindow(state);
}

bool QueryEndSession(Dialog& dialog) { return dialog.NotifyQueryEnd(); }

}  // namespace vorn
