/*
 * Edits one utility's title and command line in place. The fields hold the working copy: OnChanged
 * keeps the OK button in step with them, Browse fills both from a chosen file, and Confirm checks
 * them and writes the caller's utility just before ending with kIdOk. Any other ending therefore
 * leaves the utility untouched.
 */
#include "checker/ui/settings/add_utility_dialog.h"

#include <string>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/user_message.h"
#include "checker/ui/checker_dialogs.h"
#include "checker/ui/settings/field_text.h"
#include "checker/ui/settings/settings_templates.h"
#include "dialogs/dialog.h"
#include "platform/dos_path.h"
#include "platform/host.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

// Looks at the first character only, and an empty text fails too. This is stricter than the test
// for enabling OK: " edit" can enable the button and is still refused by Confirm.
bool BeginsVisibly(const std::string& text) {
  return !text.empty() && text.front() != ' ' && text.front() != '\t';
}

class AddUtility final : public DialogProcedure {
 public:
  AddUtility(CheckerContext& context, CheckerDialogs& dialogs, Utility& utility, bool changing)
      : context_(context), dialogs_(dialogs), utility_(utility), changing_(changing) {}

  void OnInit(Dialog& dialog) override {
    using namespace add_utility_item;
    dialog.SetMessageHook(&dialogs_.help_hook);
    dialog.SetStatusLine(kStatusLine, 1);
    // The limits are one less than the field widths, which gives the 19 and 127 characters that
    // can be typed.
    dialog.item(kTitle).LimitText(settings_width::kUtilityTitle - 1);
    dialog.item(kCommandLine).LimitText(settings_width::kUtilityCommandLine - 1);
    if (changing_) {
      dialog.SetCaption(context_.strings.Text(settings_string::kChangeUtility));
      dialog.SetDlgItemText(kTitle, utility_.title);
      dialog.SetDlgItemText(kCommandLine, utility_.command_line);
    }
    // Runs after the fields are filled, so that OK starts out enabled when a complete utility is
    // being changed.
    UpdateOk(dialog);
  }

  void OnChanged(Dialog& dialog, int id) override {
    if (id == add_utility_item::kTitle || id == add_utility_item::kCommandLine) UpdateOk(dialog);
  }

  void OnClicked(Dialog& dialog, int id) override {
    switch (id) {
      case kIdOk:
        // Guards against a kIdOk that arrives while the button is disabled, which would otherwise
        // confirm incomplete fields.
        if (dialog.item(kIdOk).enabled()) Confirm(dialog);
        return;
      case kIdCancel:
        dialog.End(kIdCancel);
        return;
      case add_utility_item::kBrowse:
        Browse(dialog);
        return;
      default:
        return;
    }
  }

 private:
  void UpdateOk(Dialog& dialog) {
    dialog.item(kIdOk).Enable(HasVisibleText(dialog.GetDlgItemText(add_utility_item::kTitle)) &&
                              HasVisibleText(dialog.GetDlgItemText(add_utility_item::kCommandLine)));
  }

  void Browse(Dialog& dialog) {
    FileDialogRequest request;
    request.title = context_.strings.Text(settings_string::kSelectUtility);
    request.filters = ParseFileFilter(context_.strings.Text(settings_string::kProgramFilter));
    request.max_length = settings_width::kUtilityCommandLine;
    request.options.hide_read_only = true;
    const FileDialogResult picked = context_.host.GetOpenFileName(request);
    // Leaving the chooser without a file keeps whatever the two fields held.
    if (picked.status != FileDialogResult::Status::kPicked) return;
    // Only the title is cut here; the command line gets its cut in Confirm. A picked EDIT.COM
    // gives the title "edit.com".
    dialog.SetDlgItemText(add_utility_item::kTitle,
                          CutToWidth(ToLowerAscii(picked.file_title), settings_width::kUtilityTitle));
    dialog.SetDlgItemText(add_utility_item::kCommandLine, ToLowerAscii(picked.path));
    // Both fields have just been filled, so OK is enabled at once instead of through UpdateOk.
    dialog.item(kIdOk).Enable(true);
  }

  void Confirm(Dialog& dialog) {
    const std::string title = dialog.GetDlgItemText(add_utility_item::kTitle);
    const std::string command_line = dialog.GetDlgItemText(add_utility_item::kCommandLine);
    // The title is checked first, so when both fields are bad only the title's warning appears.
    // Nothing is stored until both have passed, which keeps a refused entry from changing half of
    // the utility.
    if (!BeginsVisibly(title)) {
      Refuse(settings_string::kInvalidTitle, settings_string::kInvalidTitleCaption);
      return;
    }
    if (!BeginsVisibly(command_line)) {
      Refuse(settings_string::kInvalidCommandLine, settings_string::kInvalidCommandLineCaption);
      return;
    }
    utility_.title = CutToWidth(title, settings_width::kUtilityTitle);
    utility_.command_line = CutToWidth(command_line, settings_width::kUtilityCommandLine);
    dialog.End(kIdOk);
  }

  // Only warns; the dialog is not ended, so the user can correct the field and press OK again.
  void Refuse(int text, int caption) {
    MessageBoxRequest warning;
    warning.text = context_.strings.Text(text);
    warning.caption = context_.strings.Text(caption);
    warning.icon = MessageIcon::kExclamation;
    BeepAndShow(context_.host, Beep::kExclamation, warning);
  }

  CheckerContext& context_;
  CheckerDialogs& dialogs_;
  Utility& utility_;
  bool changing_;
};

}  // namespace

// The utility is written only on the way to kIdOk, so false means that it is unchanged. When
// changing is false its old contents are not shown, but OK still overwrites them.
bool RunAddUtility(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner,
                   Utility& utility, bool changing) {
  AddUtility add(context, dialogs, utility, changing);
  return RunCheckerDialog(dialogs, checker_dialog::kAddUtility, help_context::kAddUtility, add,
                          owner) == kIdOk;
}

}  // namespace vorn
