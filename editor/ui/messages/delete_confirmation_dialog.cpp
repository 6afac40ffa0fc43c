/*
 * Asks one modal question about a deletion and turns the button pressed into a DeleteAnswer. The
 * number of selected items decides both the button texts in OnInit and the meaning of the Cancel
 * id in OnClicked, so the two must be changed together. The answer is kept in the dialog object
 * and read after the dialog has ended.
 */
#include "editor/ui/messages/delete_confirmation_dialog.h"

#include "dialogs/dialog.h"
#include "editor/core/editor_context.h"
#include "editor/ui/messages/message_strings.h"
#include "editor/ui/rules/rules_frame.h"
#include "editor/ui/rules/rules_resources.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

class DeleteQuestion final : public DialogProcedure {
 public:
  DeleteQuestion(RulesServices& services, const DeleteConfirmation& confirmation)
      : services_(services), confirmation_(confirmation) {}

  DeleteAnswer answer() const { return answer_; }

  void OnInit(Dialog& dialog) override {
    StringLoader& strings = services_.editor.strings;
    dialog.SetMessageHook(services_.help_hook);
    dialog.SetCaption(confirmation_.title);
    dialog.SetDlgItemText(delete_item::kFirstLine, confirmation_.lines[0]);
    dialog.SetDlgItemText(delete_item::kSecondLine, confirmation_.lines[1]);
    dialog.SetDlgItemText(delete_item::kThirdLine, confirmation_.lines[2]);
    dialog.SetDlgItemText(kIdOk, strings.Text(message_string::kYes));
    dialog.SetDlgItemText(delete_item::kYesToAll, strings.Text(message_string::kYesToAll));
    // The two texts trade places: with 3 selected the third button reads No and the Cancel id
    // reads Cancel; with 1 selected they are the other way round.
    const bool many = confirmation_.selected > 1;
    dialog.SetDlgItemText(delete_item::kThird,
                          strings.Text(many ? message_string::kNo : message_string::kCancelButton));
    dialog.SetDlgItemText(kIdCancel,
                          strings.Text(many ? message_string::kCancelButton : message_string::kNo));
    dialog.item(delete_item::kYesToAll).Enable(many);
    dialog.item(delete_item::kThird).Enable(many);
    dialog.Center();
  }
  void OnClicked(Dialog& dialog, int id) override {
    const bool many = confirmation_.selected > 1;
    switch (id) {
      case kIdOk:
        Answer(dialog, DeleteAnswer::kYes);
        break;
      case delete_item::kYesToAll:
        Answer(dialog, DeleteAnswer::kYesToAll);
        break;
      case delete_item::kThird:
        Answer(dialog, DeleteAnswer::kNo);
        break;
      case kIdCancel:
        // Must follow the text set in OnInit: for a single item this button reads No.
        Answer(dialog, many ? DeleteAnswer::kCancel : DeleteAnswer::kNo);
        break;
      default:
        break;
    }
  }

 private:
  // Every button ends the dialog with 1, even No and Cancel, so the result tells just that an
  // answer was given and answer_ tells which.
  void Answer(Dialog& dialog, DeleteAnswer answer) {
    answer_ = answer;
    dialog.End(1);
  }

  RulesServices& services_;
  const DeleteConfirmation& confirmation_;
  // Starts as Cancel, so a dialog that ends without a button's answer deletes nothing.
  DeleteAnswer answer_ = DeleteAnswer::kCancel;
};

}  // namespace

DeleteAnswer ConfirmDelete(RulesServices& services, Dialog* owner,
                           const DeleteConfirmation& confirmation) {
  DeleteQuestion question(services, confirmation);
  // The confirmation has no topic of its own: F1 shows the error messages dialog's.
  const int result = services.frame.RunDialog(rules_dialog::kDeleteMessages,
                                              rules_help::kErrorMessages, question, owner);
  // Any result other than 1, such as a dialog that could not be shown, counts as Cancel.
  return result == 1 ? question.answer() : DeleteAnswer::kCancel;
}

}  // namespace vorn
