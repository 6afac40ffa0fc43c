/*
 * Drives the controls that the dialogs built on RuleDialog have in common; each supplies its
 * control ids and texts in a layout and adds its own parts through InitTexts, Accept and Clicked.
 * Input goes straight into fields_, a private copy, and ShowNotification redraws the notification
 * part from that copy whenever the requirement changes. RunRuleDialog is where the copy reaches
 * the caller's fields, after the dialog has ended with 1, so a cancelled run leaves them
 * untouched.
 */
#include "editor/ui/rules/rule_dialog.h"

#include "dialogs/dialog.h"
#include "editor/core/editor_context.h"
#include "editor/ui/messages/error_messages_dialog.h"
#include "editor/ui/rules/rule_strings.h"
#include "editor/ui/rules/rules_frame.h"
#include "platform/string_loader.h"

namespace vorn {

RuleDialog::RuleDialog(RulesServices& services, const RuleDialogLayout& layout,
                       RuleFields fields, bool adding)
    : services_(services), fields_(std::move(fields)), adding_(adding), layout_(layout) {
  pending_.open = true;
  // Both message ids start as the rule's own one; ChooseMessage later moves current, while
  // original keeps what the rule had when the dialog opened.
  pending_.current = fields_.message;
  pending_.editing = !adding;
  pending_.original = fields_.message;
}

void RuleDialog::OnInit(Dialog& dialog) {
  StringLoader& strings = services_.editor.strings;
  dialog.SetMessageHook(services_.help_hook);
  InitTexts(dialog);
  dialog.SetDlgItemText(layout_.required, strings.Text(rule_string::kRequired));
  dialog.SetDlgItemText(layout_.optional, strings.Text(rule_string::kOptional));
  dialog.SetDlgItemText(layout_.forbidden, strings.Text(rule_string::kForbidden));
  dialog.SetDlgItemText(layout_.error, strings.Text(rule_string::kError));
  dialog.SetDlgItemText(layout_.warning, strings.Text(rule_string::kWarning));
  dialog.SetDlgItemText(layout_.ok, strings.Text(rule_string::kOk));
  dialog.SetDlgItemText(kIdOk, strings.Text(adding_ ? rule_string::kAdd : layout_.edit_ok_text));
  dialog.SetDlgItemText(kIdCancel, strings.Text(rule_string::kCancel));
  dialog.SetStatusLine(layout_.hint, layout_.hint_rows);
  Control& name = dialog.item(layout_.name_field);
  name.LimitText(layout_.name_limit);
  name.SetText(fields_.name);
  dialog.item(kIdOk).Enable(!fields_.name.empty());
  // A requirement other than 'o' or 'f' falls to Required, so one of the three buttons is checked
  // whatever the field holds.
  const int requirement = fields_.requirement == 'o'   ? layout_.optional
                          : fields_.requirement == 'f' ? layout_.forbidden
                                                       : layout_.required;
  dialog.CheckRadioButton(layout_.required, layout_.forbidden, requirement);
  ShowNotification(dialog);
  dialog.Center();
  dialog.SetFocus(layout_.name_field);
}

void RuleDialog::ShowNotification(Dialog& dialog) {
  StringLoader& strings = services_.editor.strings;
  const bool optional = fields_.requirement == 'o';
  const int caption = optional                        ? rule_string::kNotification
                      : fields_.requirement == 'f'    ? layout_.found_caption
                                                      : layout_.not_found_caption;
  dialog.SetDlgItemText(layout_.notification_frame, strings.Text(caption));
  // The buttons are cleared before one is checked. For Optional none is checked, but fields_.level
  // keeps its value: with level 1, a click on Optional and then on Required checks Warning again.
  for (const int id : {layout_.error, layout_.warning, layout_.ok}) {
    dialog.item(id).Enable(!optional);
    dialog.CheckDlgButton(id, 0);
  }
  if (layout_.message_follows_requirement) dialog.item(layout_.message_button).Enable(!optional);
  if (optional) return;
  // Levels 0 and 1 have their own buttons; any other value shows as Error.
  const int level = fields_.level == 0 ? layout_.ok : fields_.level == 1 ? layout_.warning : layout_.error;
  dialog.CheckDlgButton(level, 1);
}

void RuleDialog::OnChanged(Dialog& dialog, int id) {
  if (id != layout_.name_field) return;
  fields_.name = dialog.GetDlgItemText(id);
  dialog.item(kIdOk).Enable(!fields_.name.empty());
}

void RuleDialog::OnClicked(Dialog& dialog, int id) {
  if (id == kIdCancel) {
    dialog.End(0);
  } else if (id == kIdOk) {
    // Accept is asked only when there is a name, and its false keeps the dialog open with the
    // input intact.
    if (!fields_.name.empty() && Accept(dialog)) dialog.End(1);
  } else if (id == layout_.required || id == layout_.optional || id == layout_.forbidden) {
    fields_.requirement = id == layout_.required ? 'r' : id == layout_.optional ? 'o' : 'f';
    dialog.CheckRadioButton(layout_.required, layout_.forbidden, id);
    ShowNotification(dialog);
  } else if (id == layout_.error || id == layout_.warning || id == layout_.ok) {
    fields_.level = id == layout_.error ? 2 : id == layout_.warning ? 1 : 0;
    dialog.CheckRadioButton(layout_.error, layout_.ok, id);
  } else if (id == layout_.message_button) {
    ChooseMessage(dialog);
  } else {
    Clicked(dialog, id);
  }
}

void RuleDialog::ChooseMessage(Dialog& dialog) {
  ShowErrorMessages(services_, &dialog, MessagesMode::kSelect, &fields_.message, pending_);
  // Without this the next opening of the messages dialog would still count the previous choice.
  pending_.current = fields_.message;
  dialog.SetFocus(layout_.message_button);
}

int RunRuleDialog(RulesServices& services, const ResourceName& name, int help_context,
                  RuleDialog& dialog, RuleFields& fields, Dialog* owner) {
  // Cancel (0) and a dialog that could not be shown (-1) both leave here as 0, before fields is
  // touched.
  if (services.frame.RunDialog(name, help_context, dialog, owner) != 1) return 0;
  const bool changed = dialog.fields() != fields;
  if (changed) fields = dialog.fields();
  // A new rule marks the document even if its fields equal the ones the dialog started with.
  if (changed || dialog.adding()) SetModified(services.editor, true);
  return 1;
}

}  // namespace vorn
