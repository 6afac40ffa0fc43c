/*
 * Builds the table of environment files from numbered keys of the configuration file, asking or
 * reporting through message boxes as it goes. A path that OpenFileExist cannot find goes to
 * AskForReplacement, and an entry that is usable after that step is checked by
 * CheckEnvironmentFile against the entries read so far. An entry joins the table only after its
 * check, so it is never compared with itself. CheckEnvironmentFile leaves adding the entry to its
 * caller.
 */
#include "checker/engine/settings/configured_environment_files.h"

#include <string>
#include <string_view>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/checker_strings.h"
#include "checker/engine/core/text_format.h"
#include "checker/engine/core/user_message.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "platform/profile.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

constexpr std::string_view kCaption = "VORN PRO";
// Begins with a blank because it is appended to a string from the string table; %s takes the
// entry's path.
constexpr std::string_view kEnvironmentFileSentence = " Environment file: %s.";

// Missing file: the user may pick another; the answer is the entry's new status.
std::int16_t AskForReplacement(CheckerContext& context, ConfiguredEnvironmentFile& entry) {
  MessageBoxRequest question;
  question.text = context.strings.Text(checker_string::kEnvironmentFileNotFound) +
                  FormatText(kEnvironmentFileSentence, {entry.path}) + "\n\n" +
                  context.strings.Text(checker_string::kSpecifyAlternateFile);
  question.caption = kCaption;
  question.buttons = MessageButtons::kYesNo;
  question.icon = MessageIcon::kQuestion;
  // Answering anything but Yes, like leaving the picker without a file below, returns before the
  // path or the changed flag is touched.
  if (BeepAndShow(context.host, Beep::kQuestion, question) != Answer::kYes) {
    return environment_status::kMissing;
  }
  const DosPathParts parts = SplitDosPath(entry.path);
  FileDialogRequest picker;
  picker.filters = ParseFileFilter(context.strings.Text(checker_string::kEnvironmentFileFilter));
  picker.filter_index = 1;
  picker.initial_directory = parts.drive + parts.directory;
  // The same width limits the key when it is read, so a picked path still fits at the next start.
  picker.max_length = settings_width::kEnvironmentFilePath;
  picker.default_extension = "kor";
  picker.options.file_must_exist = true;
  picker.options.path_must_exist = true;
  picker.options.hide_read_only = true;
  const FileDialogResult picked = context.host.GetOpenFileName(picker);
  if (picked.status != FileDialogResult::Status::kPicked) return environment_status::kMissing;
  entry.path = ToLowerAscii(picked.path);
  // Without the flag SaveConfigurationFile may skip its writes and the picked path would be lost.
  context.settings.configuration_changed = true;
  // Only provisional: the caller still runs CheckEnvironmentFile on the picked file.
  return environment_status::kUsable;
}

void Report(CheckerContext& context, std::string text) {
  MessageBoxRequest report;
  report.text = std::move(text);
  report.caption = kCaption;
  report.icon = MessageIcon::kInformation;
  BeepAndShow(context.host, Beep::kAsterisk, report);
}

}  // namespace

void ReadConfiguredEnvironmentFiles(CheckerContext& context) {
  Settings& settings = context.settings;
  settings.environment_files.clear();
  for (int i = 1; i <= kMaxEnvironmentFiles; ++i) {
    ConfiguredEnvironmentFile entry;
    entry.path = context.profiles.GetPrivateProfileString(
        "general", "kor" + std::to_string(i), "", settings_width::kEnvironmentFilePath,
        settings.configuration_file);
    // The first gap ends the list, which is why SaveConfigurationFile numbers the entries without
    // gaps.
    if (entry.path.empty()) break;
    entry.status = context.files.OpenFileExist(entry.path).error == 0
                       ? environment_status::kUsable
                       : AskForReplacement(context, entry);
    // A missing entry skips the check, so it keeps its status and its format is not read.
    if (entry.usable()) entry.status = CheckEnvironmentFile(context, entry, settings.environment_files);
    settings.environment_files.push_back(std::move(entry));
  }
}

std::int16_t CheckEnvironmentFile(CheckerContext& context, ConfiguredEnvironmentFile& entry,
                                  const std::vector<ConfiguredEnvironmentFile>& table) {
  const std::string name = DosFileName(entry.path);
  for (const ConfiguredEnvironmentFile& earlier : table) {
    // Only name and extension count: c:\a\net.kor and d:\b\NET.KOR clash although their
    // directories differ.
    if (!EqualsIgnoreCase(DosFileName(earlier.path), name)) continue;
    Report(context, FormatText(context.strings.Text(checker_string::kAlreadyConfigured), {name}));
    return environment_status::kRejected;
  }
  // A file without this key gives an empty format and is refused below like an unknown one.
  entry.format = context.profiles.GetPrivateProfileString(
      "GENERAL", "KOR_FORMAT", "", settings_width::kEnvironmentFormat, entry.path);
  if (EqualsIgnoreCase(entry.format, "3.00") || EqualsIgnoreCase(entry.format, "2.00")) {
    return environment_status::kUsable;
  }
  Report(context, context.strings.Text(checker_string::kBadVersion) +
                      FormatText(kEnvironmentFileSentence, {entry.path}));
  return environment_status::kRejected;
}

}  // namespace vorn
