/*
 * Edits the text of one message in a modal dialog. OnChanged copies the field into text_ at every
 * change and keeps OK in step with it; OnClicked writes text_ to the caller's message on OK. The
 * message is therefore untouched until then, and the caller places it in the document's list.
 */
#include "editor/ui/messages/message_edit_dialog.h"

#include <string>

#include "dialogs/dialog.h"
#include "editor/core/editor_context.h"
#include "editor/ui/messages/message_strings.h"
#include "editor/ui/rules/rules_frame.h"
#include "editor/ui/rules/rules_resources.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

class MessageEdit final : public DialogProcedure {
 public:
  MessageEdit(RulesServices& services, Message& message, bool adding)
      : services_(services), message_(message), text_(message.text), adding_(adding) {}

  void OnInit(Dialog& dialog) override {
    StringLoader& strings = services_.editor.strings;
    dialog.SetMessageHook(services_.help_hook);
    dialog.SetCaption(strings.Text(adding_ ? message_string::kAddTitle : message_string::kEditTitle));
    dialog.SetDlgItemText(message_edit_item::kLabel, strings.Text(message_string::kMessageLabel));
    dialog.SetDlgItemText(kIdOk, strings.Text(message_string::kOk));
    dialog.SetDlgItemText(kIdCancel, strings.Text(message_string::kCancel));
    dialog.SetStatusLine(message_edit_item::kHint, 1);
    dialog.SetStatusText(strings.Text(adding_ ? message_string::kAddHint : message_string::kEditHint));
    Control& field = dialog.item(message_edit_item::kText);
    // The limit is set before the text and is what bounds the length; OnClicked stores text_
    // without cutting it.
    field.LimitText(document_limit::kMessageText);
    field.SetText(text_);
    // An empty text is never stored: also a message read with an empty text starts without OK.
    dialog.item(kIdOk).Enable(!text_.empty());
    dialog.Center();
    dialog.SetFocus(message_edit_item::kText);
  }
  void OnChanged(Dialog& dialog, int id) override {
    if (id != message_edit_item::kText) return;
    text_ = dialog.GetDlgItemText(id);
    dialog.item(kIdOk).Enable(!text_.empty());
  }
  // Tests for an empty text again, so the rule does not depend on the state of the OK button
  // alone.
  void OnClicked(Dialog& dialog, int id) override {
    if (id == kIdCancel) dialog.End(0);
    if (id != kIdOk || text_.empty()) return;
    // Adding stores and marks the document modified in any case, even if the text equals the one
    // the message came with.
    if (adding_ || text_ != message_.text) {
      message_.text = text_;
      SetModified(services_.editor, true);
    }
    dialog.End(1);
  }

 private:
  RulesServices& services_;
  // The caller's object, which may be an element of the document's list, so that list must not
  // change while the dialog is open.
  Message& message_;
  std::string text_;
  bool adding_;
};

}  // namespace

int EditMessage(RulesServices& services, Dialog* owner, Message& message, bool adding) {
  MessageEdit edit(services, message, adding);
  const int result = services.frame.RunDialog(
      rules_dialog::kMessageEdit, adding ? rules_help::kAddMessage : rules_help::kEditMessage,
      edit, owner);
  // Folds a failed start, or any other result, into 0, so callers need to test for 1 alone.
  return result == 1 ? 1 : 0;
}

}  // namespace vorn
