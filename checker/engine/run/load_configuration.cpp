/*
 * Switches the session to another configuration file and offers to make it the default, with
 * settings.configuration_file as the shared state: LoadConfiguration sets it, and both the reading
 * and the question work from it.
 */
#include "checker/engine/run/load_configuration.h"

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/checker_strings.h"
#include "checker/engine/core/outcome.h"
#include "checker/engine/core/text_format.h"
#include "checker/engine/core/user_message.h"
#include "checker/engine/settings/settings_reader.h"
#include "platform/host.h"
#include "platform/profile.h"
#include "platform/string_loader.h"

namespace vorn {

void LoadConfiguration(CheckerContext& context, std::string path) {
  // Set before the two calls that depend on it: ReadConfiguration gets no path of its own, and
  // AskDefaultConfiguration names and writes this one.
  context.settings.configuration_file = std::move(path);
  ReadConfiguration(context);
  ResetResults(context);
  AskDefaultConfiguration(context);
}

bool AskDefaultConfiguration(CheckerContext& context) {
  const std::string& path = context.settings.configuration_file;
  MessageBoxRequest question;
  question.text = FormatText(context.strings.Text(checker_string::kChangeDefaultConfiguration), {path});
  question.caption = context.strings.Text(checker_string::kChangeDefaultConfigurationCaption);
  question.buttons = MessageButtons::kYesNo;
  question.icon = MessageIcon::kQuestion;
  // Answering No is not a failure, so it returns true and leaves vorn_cfg alone.
  if (BeepAndShow(context.host, Beep::kQuestion, question) != Answer::kYes) return true;
  return context.profiles.WriteProfileString("vorn", "vorn_cfg", path);
}

}  // namespace vorn
