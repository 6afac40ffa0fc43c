/*
 * Lets the user edit two names, the work directory and the archive setting, holding every edit in
 * the dialog until OK. OnInit copies the settings into the fields; from then on archive_ follows
 * the radio buttons, while text edits stay in the controls with their modify marks. UpdateOk keeps
 * OK disabled while either name is blank. Apply alone writes to the shared settings, comparing
 * each value first so that only a real difference marks the configuration or initialization file
 * as changed. RunPreferences hands the object to the dialog runner and turns its ending id into a
 * bool.
 */
#include "checker/ui/settings/preferences_dialog.h"

#include <array>
#include <string>
#include <string_view>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/outcome.h"
#include "checker/engine/run/session_end.h"
#include "checker/ui/checker_dialogs.h"
#include "checker/ui/directory_selection_dialog.h"
#include "checker/ui/settings/field_text.h"
#include "checker/ui/settings/settings_templates.h"
#include "dialogs/dialog.h"
#include "platform/dos_path.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

struct ArchiveButton {
  int id;
  std::string_view value;
  int help;
};
// The value texts are both what OnInit looks for and what Apply stores, so changing one here
// leaves settings that hold the old text with no button checked.
constexpr std::array<ArchiveButton, 5> kArchiveButtons = {{
    {preferences_item::kAlways, "always", settings_string::kArchiveAlways},
    {115, "daily", settings_string::kArchiveDaily},
    {116, "weekly", settings_string::kArchiveWeekly},
    {117, "monthly", settings_string::kArchiveMonthly},
    {preferences_item::kOnRequest, "on_request", settings_string::kArchiveOnRequest},
}};

// The work directory as the field shows it: without the backslash that ends it in memory.
std::string ShownDirectory(std::string directory) {
  // A length of three is a root: "C:\" keeps its backslash, since "C:" would mean the drive's
  // current directory, while "C:\VORN\" is shown as "C:\VORN".
  if (directory.size() > 3 && directory.back() == '\\') directory.pop_back();
  return directory;
}

class Preferences final : public DialogProcedure {
 public:
  Preferences(CheckerContext& context, CheckerDialogs& dialogs)
      : context_(context), dialogs_(dialogs), archive_(context.settings.archive) {}

  void OnInit(Dialog& dialog) override {
    using namespace preferences_item;
    const Settings& settings = context_.settings;
    dialog.SetMessageHook(&dialogs_.help_hook);
    dialog.SetDlgItemText(kInitializationFile, settings.initialization_file);
    dialog.SetDlgItemText(kUserName, settings.user_name);
    dialog.SetDlgItemText(kMachineName, settings.machine_name);
    dialog.SetDlgItemText(kWorkDirectory, ShownDirectory(settings.work_directory));
    dialog.SetDlgItemText(kConfigurationFile, settings.configuration_file);
    dialog.item(kUserName).LimitText(settings_width::kUserName - 1);
    dialog.item(kMachineName).LimitText(settings_width::kMachineName - 1);
    for (const ArchiveButton& button : kArchiveButtons) {
      if (EqualsIgnoreCase(archive_, button.value)) dialog.CheckDlgButton(button.id, 1);
      dialog.SetFieldHelp(button.id, Text(button.help));
    }
    dialog.SetStatusLine(kStatusLine, 1);
    dialog.SetStatusText(Text(settings_string::kViewPreferences));
    dialog.SetFieldHelp(kIdOk, Text(settings_string::kViewPreferences));
    dialog.SetFieldHelp(kIdCancel, Text(settings_string::kViewPreferences));
    dialog.SetFieldHelp(kBrowse, Text(settings_string::kBrowseWorkDirectory));
    dialog.SetFieldHelp(kUserName, Text(settings_string::kUserNameHelp));
    dialog.SetFieldHelp(kMachineName, Text(settings_string::kMachineNameHelp));
    // Runs after the names are filled in, because it reads them back from the fields.
    UpdateOk(dialog);
    dialog.SetFocus(kIdCancel);
  }

  void OnChanged(Dialog& dialog, int id) override {
    if (id == preferences_item::kUserName || id == preferences_item::kMachineName) UpdateOk(dialog);
  }

  void OnClicked(Dialog& dialog, int id) override {
    if (id == kIdOk) {
      if (!dialog.item(kIdOk).enabled()) return;  // Enter while a name is blank
      Apply(dialog);
      dialog.End(kIdOk);
      return;
    }
    if (id == kIdCancel) {
      dialog.End(kIdCancel);
      return;
    }
    if (id == preferences_item::kBrowse) {
      Browse(dialog);
      return;
    }
    for (const ArchiveButton& button : kArchiveButtons) {
      // Other ids match no row and leave archive_ alone, so a value without a button survives OK
      // unless a radio button is clicked.
      if (button.id == id) archive_ = button.value;
    }
  }

 private:
  std::string Text(int id) { return context_.strings.Text(id); }

  void UpdateOk(Dialog& dialog) {
    dialog.item(kIdOk).Enable(HasVisibleText(dialog.GetDlgItemText(preferences_item::kUserName)) &&
                              HasVisibleText(dialog.GetDlgItemText(preferences_item::kMachineName)));
  }

  void Browse(Dialog& dialog) {
    Control& field = dialog.item(preferences_item::kWorkDirectory);
    const std::optional<std::string> picked = SelectDirectory(dialogs_, field.text(), &dialog);
    if (!picked) return;
    field.SetText(*picked);
    // Apply skips the directory unless this mark is set, so a picked directory would otherwise be
    // dropped on OK.
    field.SetModify(true);
  }

  void Apply(Dialog& dialog) {
    using namespace preferences_item;
    Settings& settings = context_.settings;
    if (settings.archive != archive_) {
      settings.archive = archive_;
      settings.configuration_changed = true;
    }
    ApplyName(dialog.item(kUserName), settings_width::kUserName, settings.user_name);
    ApplyName(dialog.item(kMachineName), settings_width::kMachineName, settings.machine_name);
    Control& directory = dialog.item(kWorkDirectory);
    if (!directory.GetModify()) return;
    std::string chosen = CutToWidth(directory.text(), settings_width::kWorkDirectory);
    // The setting is kept with a closing backslash while the field may show none, so it goes back
    // on before the comparison; "C:\VORN" then equals a stored "C:\vorn\" and the results are
    // kept.
    if (chosen.empty() || chosen.back() != '\\') chosen += '\\';
    if (EqualsIgnoreCase(chosen, settings.work_directory)) return;
    // The result files and archived copies of the old directory mean nothing in the new one.
    ResetResults(context_);
    // Has to come before the assignment below: until then the settings still name the old
    // directory, whose files are meant.
    DeleteResultFiles(context_);
    settings.work_directory = std::move(chosen);
    settings.initialization_changed = true;
  }

  void ApplyName(const Control& field, int width, std::string& setting) {
    if (!field.GetModify()) return;
    std::string typed = CutToWidth(field.text(), width);
    // Typing a letter and removing it again sets the modify mark but leaves the text equal, and
    // the file is then not marked changed.
    if (typed == setting) return;
    setting = std::move(typed);
    context_.settings.initialization_changed = true;
  }

  CheckerContext& context_;
  CheckerDialogs& dialogs_;
  std::string archive_;
};

}  // namespace

bool RunPreferences(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner) {
  Preferences preferences(context, dialogs);
  return RunCheckerDialog(dialogs, checker_dialog::kPreferences, help_context::kPreferences,
                          preferences, owner) == kIdOk;
}

}  // namespace vorn
