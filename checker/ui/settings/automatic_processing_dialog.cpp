/*
 * Edits the automatic processing settings on copies. The constructor takes the check box and
 * maximize values from the settings, OnInit shows them and OnClicked changes the copies, while the
 * schedules stay in their list boxes until OK. Apply then writes everything back and marks the
 * configuration as changed if any value differs; Cancel simply drops the copies.
 */
#include "checker/ui/settings/automatic_processing_dialog.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "checker/engine/core/checker_context.h"
#include "checker/ui/checker_dialogs.h"
#include "checker/ui/settings/field_text.h"
#include "checker/ui/settings/settings_templates.h"
#include "dialogs/dialog.h"
#include "platform/dos_path.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

constexpr std::array<std::string_view, 5> kSchedules = {"always", "daily", "weekly", "monthly", "never"};

struct MaximizeButton {
  int id;
  std::string_view value;
  int help;  // 0: none
};
// The value is the text kept in the maximize setting. It is matched without regard to case when
// the dialog opens and copied as written here when a button is clicked.
constexpr std::array<MaximizeButton, 4> kMaximizeButtons = {{
    {automatic_item::kMaximizeAlways, "always", settings_string::kMaximizeAlways},
    {114, "on_warnings", settings_string::kMaximizeOnWarnings},
    {115, "on_errors", settings_string::kMaximizeOnErrors},
    {116, "on_request", 0},
}};

// One number holds two check boxes: -1 is no start with Windows, 0 a minimized start and 1 a
// normal one.
constexpr std::int16_t kNoStartup = -1;
constexpr std::int16_t kStartupMinimized = 0;
constexpr std::int16_t kStartupNormal = 1;

// The lists' item numbers lie two apart in test order, so the test with index 2 uses
// kVersionsSchedule + 4. The dialog template must keep this spacing.
int ScheduleList(TestKind kind) { return automatic_item::kVersionsSchedule + 2 * static_cast<int>(Index(kind)); }

class AutomaticProcessing final : public DialogProcedure {
 public:
  AutomaticProcessing(CheckerContext& context, CheckerDialogs& dialogs)
      : context_(context),
        dialogs_(dialogs),
        enable_(context.settings.enable_auto_processing),
        terminate_(context.settings.terminate_upon_completion),
        startup_(context.settings.run_at_windows_startup),
        maximize_(context.settings.maximize) {}

  void OnInit(Dialog& dialog) override {
    using namespace automatic_item;
    dialog.SetMessageHook(&dialogs_.help_hook);
    dialog.SetStatusLine(kStatusLine, 1);
    dialog.CheckDlgButton(kEnable, enable_ != 0 ? 1 : 0);
    dialog.CheckDlgButton(kTerminate, terminate_ != 0 ? 1 : 0);
    dialog.CheckDlgButton(kStartup, startup_ != kNoStartup ? 1 : 0);
    dialog.CheckDlgButton(kMinimized, startup_ == kStartupMinimized ? 1 : 0);
    dialog.item(kMinimized).Show(startup_ != kNoStartup);
    for (const TestKind kind : kAllTests) {
      Control& list = dialog.item(ScheduleList(kind));
      for (const std::string_view schedule : kSchedules) list.AddString(std::string(schedule));
      // A stored schedule that is not among the five leaves the list without a selection, and
      // Apply then passes over it.
      list.SetCurSel(list.FindStringExact(-1, context_.settings.schedules[Index(kind)]));
      // The help strings are numbered consecutively in test order, unlike the lists, whose numbers
      // go up by two.
      dialog.SetFieldHelp(list.id(), Text(settings_string::kVersionsSchedule + static_cast<int>(Index(kind))));
    }
    for (const MaximizeButton& button : kMaximizeButtons) {
      // If the stored text matches no button, none is checked, and maximize_ keeps that text until
      // one is clicked.
      if (EqualsIgnoreCase(maximize_, button.value)) dialog.CheckDlgButton(button.id, 1);
      if (button.help != 0) dialog.SetFieldHelp(button.id, Text(button.help));
    }
    dialog.SetFieldHelp(kIdOk, Text(settings_string::kAutoOk));
    dialog.SetFieldHelp(kIdCancel, Text(settings_string::kAutoCancel));
    dialog.SetFieldHelp(kEnable, Text(settings_string::kAutoEnable));
    dialog.SetFieldHelp(kTerminate, Text(settings_string::kAutoTerminate));
    dialog.SetFieldHelp(kStartup, Text(settings_string::kAutoStartup));
    dialog.SetFieldHelp(kMinimized, Text(settings_string::kAutoMinimized));
  }

  void OnClicked(Dialog& dialog, int id) override {
    using namespace automatic_item;
    switch (id) {
      case kIdOk:
        // Apply reads the schedules from the list boxes, so it must run before the dialog ends.
        Apply(dialog);
        dialog.End(kIdOk);
        return;
      case kIdCancel:
        dialog.End(kIdCancel);
        return;
      case kEnable:
        // Each click flips the copy without asking the button for its state, so both must start
        // out equal, as OnInit sees to. Any value but 0 counts as on.
        enable_ = enable_ == 0 ? 1 : 0;
        return;
      case kTerminate:
        terminate_ = terminate_ == 0 ? 1 : 0;
        return;
      case kStartup:
        // Switching on always begins with a normal start. A minimized start switched off and on
        // again goes 0, -1, 1, so the Minimized box is cleared to match before it is shown or
        // hidden.
        startup_ = startup_ == kNoStartup ? kStartupNormal : kNoStartup;
        dialog.CheckDlgButton(kMinimized, 0);
        dialog.item(kMinimized).Show(startup_ != kNoStartup);
        return;
      case kMinimized:
        // The box is hidden while startup_ is -1, so a click swaps 0 and 1.
        startup_ = startup_ == kStartupNormal ? kStartupMinimized : kStartupNormal;
        return;
      default:
        break;
    }
    // Reached for all other items; a number that belongs to none of the maximize buttons changes
    // nothing.
    for (const MaximizeButton& button : kMaximizeButtons) {
      if (button.id == id) maximize_ = button.value;
    }
  }

 private:
  std::string Text(int id) { return context_.strings.Text(id); }

  void Apply(Dialog& dialog) {
    Settings& settings = context_.settings;
    // The results are joined with |=, which does not short-circuit, so every setting is updated
    // even after the first change.
    bool changed = UpdateSetting(settings.enable_auto_processing, enable_);
    changed |= UpdateSetting(settings.terminate_upon_completion, terminate_);
    changed |= UpdateSetting(settings.run_at_windows_startup, startup_);
    for (const TestKind kind : kAllTests) {
      const Control& list = dialog.item(ScheduleList(kind));
      // Without a selection there is no text to take, and the stored schedule stays as it was.
      if (list.GetCurSel() < 0) continue;
      changed |= UpdateSetting(settings.schedules[Index(kind)], list.GetText(list.GetCurSel()));
    }
    changed |= UpdateSetting(settings.maximize, maximize_);
    // The flag is only ever raised here; pressing OK without a change must not clear one raised
    // earlier.
    if (changed) settings.configuration_changed = true;
  }

  CheckerContext& context_;
  CheckerDialogs& dialogs_;
  std::uint16_t enable_;
  std::uint16_t terminate_;
  std::int16_t startup_;
  std::string maximize_;
};

}  // namespace

// True means that OK was pressed, even if no setting changed; configuration_changed tells of a
// real change.
bool RunAutomaticProcessing(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner) {
  AutomaticProcessing automatic(context, dialogs);
  return RunCheckerDialog(dialogs, checker_dialog::kAutomaticProcessing,
                          help_context::kAutomaticProcessing, automatic, owner) == kIdOk;
}

}  // namespace vorn
