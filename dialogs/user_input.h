#pragma once
// What a user does to a dialog. The headless host's tests call these directly; the Qt host
// calls them from its widgets' events, so both hosts act alike.
//
// Each returns false, changing nothing, when a user could not do it: the dialog has ended or
// is destroyed, the control is missing, hidden or disabled, the row does not exist. A
// character the control refuses (read-only, over the limit, not a digit of a number field)
// beeps, as the real control does, and makes the call answer false.
#include <string_view>
#include <vector>

#include "dialogs/dialog.h"

namespace vorn {

struct Modifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

// kClick replaces the selection of an extended-selection list (and toggles a row of a
// multiple-selection list); kControlClick toggles one row; kShiftClick selects from the
// caret to the row.
enum class SelectMode { kClick, kControlClick, kShiftClick };

// A mouse click: buttons take the focus and are pressed (automatic check boxes and radio
// buttons change first); a click on a text notifies it; lists and edits take the focus.
bool Click(Dialog& dialog, int id);
// The focus moves to a control that can take it (not texts, frames and images); an edit's
// whole text is selected, as when tabbing to it.
bool FocusControl(Dialog& dialog, int id);
// Focuses the control and types the characters one key press each (so an edit's text is
// replaced when the focus moved to it); false when any character was refused.
bool TypeText(Dialog& dialog, int id, std::string_view text);
// One key press (down, character, up) at the control with the focus.
bool PressKey(Dialog& dialog, int key, Modifiers modifiers = {});
bool SelectItem(Dialog& dialog, int id, int index, SelectMode mode = SelectMode::kClick);
bool DoubleClickItem(Dialog& dialog, int id, int index);
// The rows a user left selected in a multiple- or extended-selection list, and its caret, as
// a window reports them.
bool SetSelectedRows(Dialog& dialog, int id, const std::vector<int>& rows, int caret);
// The whole new text of an edit or an editable combo box, as a window reports a user's edit.
bool EditText(Dialog& dialog, int id, std::string_view text);
// The user scrolled a list so that row top is the first shown.
bool ScrollList(Dialog& dialog, int id, int top);
// A menu command; false when the menu has no such item or it is grayed.
bool ChooseCommand(Dialog& dialog, int command);
// The system Close command: true when the procedure agreed and the window was told to close.
bool CloseWindow(Dialog& dialog);
void ActivateWindow(Dialog& dialog);
// The window was minimised, maximised, restored or resized by the user.
void ResizeWindow(Dialog& dialog, ShowState state, Size client);
// The session is ending; the dialog's answer whether it may.
bool QueryEndSession(Dialog& dialog);

// What the library does with one phase of a key that nobody consumed: Tab moves the focus,
// Enter presses the focused push button or else the default button, Esc is the Cancel
// command, Space presses the focused button, arrows move in lists, characters edit. False
// when the control refused the key.
bool DefaultKey(Dialog& dialog, const KeyStroke& stroke);

}  // namespace vorn
