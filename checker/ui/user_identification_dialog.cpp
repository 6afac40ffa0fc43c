/*
 * Asks for a user name and a machine name and does not end the dialog until both hold more than
 * spaces and tabs. OK and the system close both go to Confirm, which either sends the user back to
 * the first missing name through Refuse or stores both in the settings and writes them to the
 * initialization file at once. A failed write still ends the dialog, with the names in use and the
 * settings marked as changed.
 */
#include "checker/ui/user_identification_dialog.h"

#include <string>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/checker_strings.h"
#include "checker/engine/core/user_message.h"
#include "checker/engine/settings/settings_writer.h"
#include "checker/ui/about_dialog.h"
#include "checker/ui/checker_dialogs.h"
#include "checker/ui/ui_strings.h"
#include "dialogs/dialog.h"
#include "platform/host.h"
#include "platform/profile.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

// For "  Ann " the first kept character is at 2 and the last at 4, so 4 - 2 + 1 = 3 characters are
// taken.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

class UserIdentification final : public DialogProcedure {
 public:
  explicit UserIdentification(CheckerContext& context) : context_(context) {}

  void OnInit(Dialog& dialog) override {
    dialog.SetDlgItemText(user_item::kVersion, context_.strings.Text(checker_string::kVersion));
    dialog.SetDlgItemText(user_item::kProvider, ProviderLines(context_));
    dialog.item(user_item::kUserName).LimitText(settings_width::kUserName - 1);
    dialog.item(user_item::kMachineName).LimitText(settings_width::kMachineName - 1);
  }
  void OnClicked(Dialog& dialog, int id) override {
    // No other id is handled, so a click on Cancel would not end the dialog.
    if (id == kIdOk) Confirm(dialog);
  }
  bool OnSystemClose(Dialog& dialog) override {
    // Closing counts as OK: Confirm ends the dialog itself if both names are there.
    Confirm(dialog);
    return false;
  }

 private:
  // Ends the dialog with both names taken, or says which one is missing.
  void Confirm(Dialog& dialog) {
    const std::string user = Trimmed(dialog.GetDlgItemText(user_item::kUserName));
    const std::string machine = Trimmed(dialog.GetDlgItemText(user_item::kMachineName));
    if (user.empty()) {
      Refuse(dialog, user_item::kUserName, ui_string::kUserRequired, ui_string::kUserRequiredCaption);
      return;
    }
    if (machine.empty()) {
      Refuse(dialog, user_item::kMachineName, ui_string::kMachineRequired,
             ui_string::kMachineRequiredCaption);
      return;
    }
    Settings& settings = context_.settings;
    settings.user_name = user;
    settings.machine_name = machine;
    // The second write is tried only if the first succeeded, so a failure is reported once for
    // both.
    const bool written =
        context_.profiles.WritePrivateProfileString("general", "user_name", user,
                                                    settings.initialization_file) &&
        context_.profiles.WritePrivateProfileString("general", "machine_name", machine,
                                                    settings.initialization_file);
    if (!written) {
      // Keeps the names marked as differing from the file, which may have received neither of them
      // or just the first.
      settings.initialization_changed = true;
      ReportWriteFailure(context_, settings.initialization_file);
    }
    dialog.End(kIdOk);
  }
  void Refuse(Dialog& dialog, int field, int text, int caption) {
    MessageBoxRequest warning;
    warning.text = context_.strings.Text(text);
    warning.caption = context_.strings.Text(caption);
    warning.icon = MessageIcon::kExclamation;
    warning.owned = true;
    BeepAndShow(context_.host, Beep::kExclamation, warning);
    dialog.SetFocus(field);
  }

  CheckerContext& context_;
};

}  // namespace

void IdentifyUser(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner) {
  UserIdentification identification(context);
  RunCheckerDialog(dialogs, checker_dialog::kUserIdentification, help_context::kUserName,
                   identification, owner);
}

}  // namespace vorn
