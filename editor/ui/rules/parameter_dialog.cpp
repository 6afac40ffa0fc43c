/*
 * Edits one parameter of a line on a private copy and writes it back only after OK. The handlers
 * change the copy first and then redraw what depends on it: the style, the value field, and a
 * preview of the whole line with the parameter in place. Confirm is the only way to a result of 1;
 * it checks the value and the name and brings the copy into the form that is stored. EditParameter
 * then compares copy and record to decide whether to store it and whether the document counts as
 * modified.
 */
#include "editor/ui/rules/parameter_dialog.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "dialogs/dialog.h"
#include "editor/core/editor_context.h"
#include "editor/core/message_list.h"
#include "editor/core/parameter_value.h"
#include "editor/core/rules_list.h"
#include "editor/core/validation_tree.h"
#include "editor/ui/messages/error_messages_dialog.h"
#include "editor/ui/rules/rule_strings.h"
#include "editor/ui/rules/rules_frame.h"
#include "editor/ui/rules/rules_resources.h"
#include "platform/dos_path.h"
#include "platform/host.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

namespace text {
inline constexpr int kAddTitle = 331;
inline constexpr int kEditTitle = 332;
inline constexpr int kKeyword = 81;
inline constexpr int kCondition = 82;
inline constexpr int kPositional = 83;
inline constexpr int kValue = 89;
inline constexpr int kPosition = 334;
inline constexpr int kDescriptiveName = 335;
inline constexpr int kSaveButton = 336;
inline constexpr int kPathPrefix = 367;
inline constexpr int kPositionalHelp = 365;
inline constexpr int kKeywordHelp = 366;
inline constexpr int kPathPrefixHelp = 368;
inline constexpr int kKeywordNameHelp = 369;
inline constexpr int kPositionalNameHelp = 370;
inline constexpr int kKeywordValueHelp = 371;
inline constexpr int kPositionalValueHelp = 372;
inline constexpr int kNoDescription = 361;
inline constexpr int kNoKeyword = 362;
}  // namespace text

// One row per condition, in the order of kConditionLetters.
struct ConditionRow {
  // String number of the hint shown when this condition is chosen.
  int help;
  int value_limit;  // 0: no value field
};
// The row number is also the index into the captions and the list control, so a row cannot be
// moved here alone.
constexpr ConditionRow kConditionRows[8] = {{339, 20}, {340, 20}, {341, 20}, {342, 20},
                                            {346, 42}, {345, 204}, {343, 0}, {344, 0}};
constexpr std::size_t kPreviewWidth = 252;

// An unknown letter counts as row 0, so the result can index the table even for a record with an
// odd condition.
std::size_t RowOf(char condition) {
  const std::size_t row = std::string_view(kConditionLetters).find(condition);
  return row == std::string_view::npos ? 0 : row;
}

// Gives 0 when the line has no positional parameter, so the result plus 1 is the next position in
// either case. Positions 1 and 3 give 3; gaps are not looked for.
int HighestPosition(const LineRule& line) {
  int highest = 0;
  for (const ParameterRule& parameter : line.parameters) {
    if (parameter.style == 'p') highest = std::max(highest, parameter.position);
  }
  return highest;
}

bool SameRecord(const ParameterRule& a, const ParameterRule& b) {
  if (a.requirement != b.requirement || a.level != b.level || a.message != b.message ||
      a.value_level != b.value_level || a.value_message != b.value_message ||
      a.style != b.style || a.position != b.position || a.name != b.name ||
      a.condition != b.condition || a.value_count != b.value_count) {
    return false;
  }
  // All slots are compared, including those past value_count. This works because Confirm resets
  // the unused ones; leftovers in the old record therefore count as a change.
  for (int i = 0; i < document_limit::kValueSlots; ++i) {
    if (a.values[i].type != b.values[i].type || a.values[i].text != b.values[i].text) return false;
  }
  return true;
}

class ParameterDialog final : public DialogProcedure {
 public:
  ParameterDialog(RulesServices& services, const ParameterRule& record, const LineRule& line,
                  bool editing)
      : services_(services), strings_(services.editor.strings), copy_(record), line_(line),
        editing_(editing) {
    // What the message window is told about the choice still open here: current follows
    // copy_.message, while original keeps the message the record came with.
    pending_.open = true;
    pending_.current = record.message;
    pending_.editing = editing;
    pending_.original = record.message;
  }

  const ParameterRule& copy() const { return copy_; }

  void OnInit(Dialog& dialog) override {
    dialog.SetMessageHook(services_.help_hook);
    // Only the first value slot decides the tick. It is kept outside copy_ and handed to each
    // value check.
    path_prefix_ = copy_.value_count > 0 && copy_.values[0].type == 'p';
    dialog.SetCaption(strings_.Text(editing_ ? text::kEditTitle : text::kAddTitle));
    dialog.SetDlgItemText(kIdOk, strings_.Text(editing_ ? text::kSaveButton : rule_string::kAdd));
    dialog.SetDlgItemText(kIdCancel, strings_.Text(rule_string::kCancel));
    dialog.SetDlgItemText(parameter_item::kConditionLabel, strings_.Text(text::kCondition));
    dialog.SetDlgItemText(parameter_item::kValueLabel, strings_.Text(text::kValue));
    dialog.SetDlgItemText(parameter_item::kPositional, strings_.Text(text::kPositional));
    dialog.SetDlgItemText(parameter_item::kPathPrefix, strings_.Text(text::kPathPrefix));
    dialog.SetDlgItemText(parameter_item::kRequirementFrame, strings_.Text(rule_string::kRequirement));
    dialog.SetDlgItemText(parameter_item::kRequired, strings_.Text(rule_string::kRequired));
    dialog.SetDlgItemText(parameter_item::kOptional, strings_.Text(rule_string::kOptional));
    dialog.SetDlgItemText(parameter_item::kForbidden, strings_.Text(rule_string::kForbidden));
    dialog.SetDlgItemText(parameter_item::kNotificationFrame, strings_.Text(rule_string::kNotification));
    dialog.SetDlgItemText(parameter_item::kError, strings_.Text(rule_string::kError));
    dialog.SetDlgItemText(parameter_item::kWarning, strings_.Text(rule_string::kWarning));
    dialog.SetDlgItemText(parameter_item::kOk, strings_.Text(rule_string::kOk));
    dialog.SetDlgItemText(parameter_item::kMessage, strings_.Text(rule_string::kMessage));
    dialog.SetDlgItemText(parameter_item::kPositionFrame, strings_.Text(text::kPosition));
    dialog.SetStatusLine(parameter_item::kHint, 4);
    dialog.SetStatusText(strings_.Text(rule_string::kBlank));
    dialog.item(parameter_item::kName).LimitText(document_limit::kParameterName);

    const bool positional = copy_.style == 'p';
    FillConditions(dialog);
    dialog.CheckDlgButton(parameter_item::kPositional, positional);
    dialog.CheckDlgButton(parameter_item::kPathPrefix, path_prefix_);
    dialog.SetDlgItemText(parameter_item::kName, copy_.name);
    // A requirement other than 'o' or 'f' shows as Required, and a level other than 0 or 1 as
    // Error; copy_ keeps the value it had until a button is clicked.
    const int requirement = copy_.requirement == 'o'   ? parameter_item::kOptional
                            : copy_.requirement == 'f' ? parameter_item::kForbidden
                                                       : parameter_item::kRequired;
    dialog.CheckRadioButton(parameter_item::kRequired, parameter_item::kForbidden, requirement);
    const int level = copy_.level == 0   ? parameter_item::kOk
                      : copy_.level == 1 ? parameter_item::kWarning
                                         : parameter_item::kError;
    dialog.CheckRadioButton(parameter_item::kOk, parameter_item::kError, level);
    // ShowStyle comes before ShowPreview because it gives a keyword its position, and the preview
    // is built from copy_.
    ShowStyle(dialog);
    ShowValueField(dialog);
    ShowValues(dialog);
    ShowPreview(dialog);
    dialog.Center();
    dialog.SetFocus(parameter_item::kName);
  }

  bool OnKey(Dialog& dialog, int id, const KeyStroke& stroke) override {
    if (id != parameter_item::kName && id != parameter_item::kValue) return false;
    // Other key phases pass through; only the character itself is held back, by returning true.
    if (stroke.phase != KeyPhase::kCharacter) return false;
    if (stroke.code == '|') {
      services_.editor.host.MessageBeep(Beep::kExclamation);
      return true;
    }
    // A blank cannot begin a field: the file would not keep it.
    return stroke.code == ' ' && dialog.GetDlgItemText(id).empty();
  }

  void OnChanged(Dialog& dialog, int id) override {
    if (id == parameter_item::kName) {
      copy_.name = dialog.GetDlgItemText(id).substr(0, document_limit::kParameterName);
      ShowPreview(dialog);
    } else if (id == parameter_item::kValue) {
      // The result is ignored on purpose of typing: a half-typed value may well fail, and Confirm
      // checks again before anything is accepted.
      CheckParameterValue(copy_, copy_.condition, dialog.GetDlgItemText(id), path_prefix_);
    }
  }

  void OnFocus(Dialog& dialog, int id) override {
    const bool positional = copy_.style == 'p';
    int help = 0;
    switch (id) {
      case parameter_item::kName:
        help = positional ? text::kPositionalNameHelp : text::kKeywordNameHelp;
        break;
      case parameter_item::kValue:
        help = positional ? text::kPositionalValueHelp : text::kKeywordValueHelp;
        break;
      case parameter_item::kPositional:
        help = positional ? text::kPositionalHelp : text::kKeywordHelp;
        break;
      case parameter_item::kPathPrefix:
        help = text::kPathPrefixHelp;
        break;
      default:
        break;
    }
    // Refuse sets error_shown_ just before it moves the focus, which leads here. The flag saves
    // the error from being replaced by the field's help, and is used up at once, so the next focus
    // change shows help again.
    const bool keep_error = error_shown_;
    error_shown_ = false;
    if (help != 0) {
      if (!keep_error) dialog.SetStatusText(strings_.Text(help));
    } else if (IsHelpedField(last_focus_)) {
      // The line is blanked only on leaving a field that has help. The hint for a chosen condition
      // therefore stays when the focus goes from the list to a button.
      dialog.SetStatusText(strings_.Text(rule_string::kBlank));
    }
    last_focus_ = id;
  }

  void OnSelectionChanged(Dialog& dialog, int id) override {
    if (id == parameter_item::kCondition) {
      ChooseCondition(dialog);
    } else if (id == parameter_item::kPosition) {
      const int index = dialog.item(id).GetCurSel();
      // List indexes start at 0 and positions at 1; without a selection the position stays as it
      // was.
      if (index >= 0) copy_.position = index + 1;
      ShowPreview(dialog);
    }
  }

  void OnClicked(Dialog& dialog, int id) override {
    switch (id) {
      case kIdOk:
        Confirm(dialog);
        break;
      case kIdCancel:
        dialog.End(0);
        break;
      case parameter_item::kPositional:
        TogglePositional(dialog);
        break;
      case parameter_item::kPathPrefix:
        // The tick is only noted here; it takes effect at the next value check, at the latest in
        // Confirm.
        path_prefix_ = dialog.IsDlgButtonChecked(id) != 0;
        break;
      case parameter_item::kRequired:
      case parameter_item::kOptional:
      case parameter_item::kForbidden:
        copy_.requirement = id == parameter_item::kRequired ? 'r' : id == parameter_item::kOptional ? 'o' : 'f';
        dialog.CheckRadioButton(parameter_item::kRequired, parameter_item::kForbidden, id);
        ShowPreview(dialog);
        break;
      case parameter_item::kOk:
      case parameter_item::kWarning:
      case parameter_item::kError:
        // The level is the distance from kOk, so the three ids must stay consecutive in the order
        // OK, Warning, Error to give 0, 1 and 2 as OnInit reads them.
        copy_.level = id - parameter_item::kOk;
        dialog.CheckRadioButton(parameter_item::kOk, parameter_item::kError, id);
        ShowPreview(dialog);
        break;
      case parameter_item::kMessage:
        ShowErrorMessages(services_, &dialog, MessagesMode::kSelect, &copy_.message, pending_);
        // The message window may have changed copy_.message through the pointer, so the pending
        // choice is brought level before its next use.
        pending_.current = copy_.message;
        dialog.SetFocus(parameter_item::kMessage);
        break;
      default:
        break;
    }
  }

 private:
  static bool IsHelpedField(int id) {
    return id == parameter_item::kName || id == parameter_item::kValue ||
           id == parameter_item::kPositional || id == parameter_item::kPathPrefix;
  }

  void FillConditions(Dialog& dialog) {
    Control& list = dialog.item(parameter_item::kCondition);
    list.ResetContent();
    const std::size_t rows = copy_.style == 'p' ? 7 : 8;  // Nothing only for keywords
    for (std::size_t row = 0; row < rows; ++row) list.AddString(services_.texts.condition_captions[row]);
    // A condition on the eighth row has no line in the shorter positional list; min(7, 6) then
    // selects the last one present. Only the selection is limited, not copy_.condition.
    list.SetCurSel(static_cast<int>(std::min(RowOf(copy_.condition), rows - 1)));
  }

  // The name label, the position list and the Optional button by the parameter's style.
  void ShowStyle(Dialog& dialog) {
    const bool positional = copy_.style == 'p';
    dialog.SetDlgItemText(parameter_item::kNameLabel,
                          strings_.Text(positional ? text::kDescriptiveName : text::kKeyword));
    Control& positions = dialog.item(parameter_item::kPosition);
    positions.ResetContent();
    const int highest = HighestPosition(line_);
    // A keyword is given the place after the last positional parameter, so switching to positional
    // offers the end of the line. With a highest position of 2 it gets 3, and the list runs from 1
    // to 3. Confirm sets it back to 0 for keywords.
    if (!positional) copy_.position = highest + 1;
    for (int n = 1; n <= highest + 1; ++n) positions.AddString(std::to_string(n));
    positions.SetCurSel(std::clamp(copy_.position, 1, highest + 1) - 1);
    positions.Enable(positional);
    dialog.item(parameter_item::kOptional).Enable(!positional);
  }

  // The row's limit drives the whole field: the sixth row allows 204 characters, while the 0 of
  // the last two rows empties, disables and hides the field and its label.
  void ShowValueField(Dialog& dialog) {
    const ConditionRow& row = kConditionRows[RowOf(copy_.condition)];
    const bool has_value = row.value_limit > 0;
    Control& value = dialog.item(parameter_item::kValue);
    if (!has_value) value.SetText("");
    value.Enable(has_value);
    value.Show(has_value);
    value.LimitText(row.value_limit);
    dialog.item(parameter_item::kValueLabel).Show(has_value);
    dialog.item(parameter_item::kPathPrefix).Show(has_value && copy_.condition != 'r');
  }

  void ShowValues(Dialog& dialog) {
    dialog.SetDlgItemText(parameter_item::kValue, FormatParameterValue(copy_));
  }

  void ShowPreview(Dialog& dialog) {
    // The line and the parameter are both copied, so the caller's line stays untouched and the
    // upper-cased name appears only in the preview; copy_ keeps the case as typed.
    LineRule preview = line_;
    ParameterRule shown = copy_;
    shown.name = ToUpperAscii(shown.name);
    PlaceParameter(preview, std::move(shown));
    dialog.SetDlgItemText(parameter_item::kPreview, LineDisplay(preview, kPreviewWidth));
  }

  void ChooseCondition(Dialog& dialog) {
    const int row = dialog.item(parameter_item::kCondition).GetCurSel();
    // The positional list lacks only the last row, so the index fits kConditionLetters in both
    // styles.
    const char letter = row < 0 ? 'a' : kConditionLetters[row];
    dialog.SetStatusText(strings_.Text(kConditionRows[RowOf(letter)].help));
    // Choosing the same condition again just repeats its hint; going on would reset the value
    // count.
    if (letter == copy_.condition) return;
    copy_.condition = letter;
    if (letter == 'r') {
      copy_.value_count = 2;
    } else if (letter == 'l') {
      // A list keeps its count if it has at least two values. Going from four values to 'r' cuts
      // the count to 2, and coming back to 'l' leaves it at 2.
      copy_.value_count = copy_.value_count > 1 ? copy_.value_count : 2;
    } else {
      copy_.value_count = 1;
    }
    ShowValueField(dialog);
    ShowValues(dialog);
  }

  void TogglePositional(Dialog& dialog) {
    const bool positional = dialog.IsDlgButtonChecked(parameter_item::kPositional) != 0;
    copy_.style = positional ? 'p' : 'k';
    dialog.SetStatusText(strings_.Text(positional ? text::kPositionalHelp : text::kKeywordHelp));
    // These corrections come before the redraws: a positional parameter has neither the Nothing
    // condition nor the Optional button, and the lists below are built from copy_. Switching back
    // to keyword does not restore the earlier choices.
    if (positional) {
      if (copy_.condition == 'n') copy_.condition = '=';
      if (copy_.requirement == 'o') {
        copy_.requirement = 'r';
        dialog.CheckRadioButton(parameter_item::kRequired, parameter_item::kForbidden,
                                parameter_item::kRequired);
      }
    }
    ShowStyle(dialog);
    // ShowStyle fills the position list for both styles, so it is emptied afterwards for a
    // keyword.
    if (!positional) dialog.item(parameter_item::kPosition).ResetContent();
    FillConditions(dialog);
    ShowValueField(dialog);
    ShowValues(dialog);
    ShowPreview(dialog);
  }

  void Refuse(Dialog& dialog, int error, int field) {
    dialog.SetStatusText(strings_.Text(error));
    // The flag must be set before SetFocus, since OnFocus reads it. If the focus could not be set,
    // it is taken back, or it would hold back the help of some later field.
    error_shown_ = true;
    if (!dialog.SetFocus(field)) error_shown_ = false;
  }

  void Confirm(Dialog& dialog) {
    // The value is checked again because the path prefix may have changed since the last typing.
    // It goes before the name, so when both are wrong the value is reported first.
    const int error = CheckParameterValue(copy_, copy_.condition,
                                          dialog.GetDlgItemText(parameter_item::kValue), path_prefix_);
    if (error != 0) {
      Refuse(dialog, error, parameter_item::kValue);
      return;
    }
    if (copy_.name.empty()) {
      Refuse(dialog, copy_.style == 'p' ? text::kNoDescription : text::kNoKeyword,
             parameter_item::kName);
      return;
    }
    // Undoes the position that ShowStyle lent to a keyword; otherwise an untouched keyword stored
    // with 0 would compare as changed.
    if (copy_.style != 'p') copy_.position = 0;
    // With a count of 2, clearing starts at the third slot; a negative count is taken as 0 and
    // clears them all.
    for (int i = std::max(copy_.value_count, 0); i < document_limit::kValueSlots; ++i) {
      copy_.values[i] = ValueSlot{};
    }
    // The editor keeps one level and one message for both pairs of the record.
    copy_.value_level = copy_.level;
    copy_.value_message = copy_.message;
    dialog.End(1);
  }

  RulesServices& services_;
  StringLoader& strings_;
  ParameterRule copy_;
  // Refers to the caller's line, which must stay alive and unchanged in place while the dialog
  // runs.
  const LineRule& line_;
  bool editing_;
  bool path_prefix_ = false;
  bool error_shown_ = false;
  // The control that had the focus before, for OnFocus to tell whether its help must be blanked.
  int last_focus_ = 0;
  PendingMessageChoice pending_;
};

}  // namespace

int EditParameter(RulesServices& services, Dialog* owner, ParameterRule& record,
                  const LineRule& line, bool editing) {
  // Only one parameter dialog runs at a time; a second call returns 0, the same as Cancel, and
  // leaves the record alone.
  if (services.parameter_dialog_open) return 0;
  services.parameter_dialog_open = true;
  ParameterDialog dialog(services, record, line, editing);
  const int result = services.frame.RunDialog(
      rules_dialog::kParameter, editing ? rules_help::kEditParameter : rules_help::kAddParameter,
      dialog, owner);
  services.parameter_dialog_open = false;
  if (result != 1) return 0;
  const bool changed = !SameRecord(dialog.copy(), record);
  if (changed) {
    record = dialog.copy();
    // The assignment brings along the kept_fields of the copy, so clearing has to follow it. A
    // record confirmed without a change keeps its own.
    record.kept_fields.clear();
  }
  // A new parameter marks the document modified even if it equals the record passed in; an edit
  // does so only when something differs.
  if (changed || !editing) SetModified(services.editor, true);
  return 1;
}

}  // namespace vorn
