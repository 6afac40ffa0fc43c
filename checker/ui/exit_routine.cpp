/*
 * Settles whether the checker may leave, in steps whose order matters. The test selections are
 * written first, whatever the user answers later; then changed settings are offered for saving;
 * only an agreed exit goes on to EndSession. A refusal therefore leaves the selections on disk and
 * the session intact, and the routine can be run again.
 */
#include "checker/ui/exit_routine.h"

#include <string>
#include <string_view>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/user_message.h"
#include "checker/engine/run/session_end.h"
#include "checker/engine/settings/settings_writer.h"
#include "checker/ui/ui_strings.h"
#include "platform/host.h"
#include "platform/profile.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

// Looked up with Index(kind), so the order must follow that of the test kinds.
constexpr std::string_view kSelectionKeys[kTestCount] = {"versions", "changes", "validations"};

void WriteTestSelections(CheckerContext& context) {
  for (const TestKind kind : kAllTests) {
    // A selection that cannot be written only costs the next start its old choice.
    context.profiles.WritePrivateProfileString("general", kSelectionKeys[Index(kind)],
                                               std::to_string(context.settings.selected[Index(kind)]),
                                               context.settings.initialization_file);
  }
}

// False when the user cancelled or a save failed.
bool OfferToSave(CheckerContext& context) {
  const Settings& settings = context.settings;
  if (!settings.initialization_changed && !settings.configuration_changed) return true;
  MessageBoxRequest question;
  question.text = context.strings.Text(ui_string::kSaveChanges);
  question.caption = context.strings.Text(ui_string::kSaveChangesCaption);
  question.buttons = MessageButtons::kYesNoCancel;
  question.icon = MessageIcon::kQuestion;
  question.owned = true;
  const Answer answer = BeepAndShow(context.host, Beep::kQuestion, question);
  if (answer == Answer::kCancel) return false;
  // No lets the exit go on with the changes unsaved.
  if (answer != Answer::kYes) return true;
  // Both saves run before their results are combined; joining the two calls with && would skip the
  // initialization file whenever the configuration file failed.
  const bool configuration_saved = SaveConfigurationFile(context, false);
  const bool initialization_saved = SaveInitializationFile(context);
  return configuration_saved && initialization_saved;
}

}  // namespace

bool RunExitRoutine(CheckerContext& context) {
  WriteTestSelections(context);
  if (!OfferToSave(context)) return false;
  EndSession(context);
  return true;
}

}  // namespace vorn
