/*
 * Writes the settings record back to the two settings files, the counterpart of the settings
 * reader. Each save returns at once when its changed flag is clear, unless the caller of
 * SaveConfigurationFile insists. Otherwise it shows the wait cursor, sends its keys through a
 * KeyWriter and ends in Finish, which restores the cursor, sets the flag from the outcome and
 * reports a failure. Saving the configuration also renews the startup registration, whose failure
 * is reported separately.
 */
#include "checker/engine/settings/settings_writer.h"

#include <optional>
#include <string>
#include <string_view>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/checker_strings.h"
#include "checker/engine/core/text_format.h"
#include "checker/engine/core/user_message.h"
#include "checker/engine/settings/startup_registration.h"
#include "platform/dos_path.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

// These key names must match those of the settings reader, or saved values would not be found
// again.
constexpr std::string_view kTestKeys[kTestCount] = {"versions", "changes", "validations"};
constexpr std::string_view kLogPathKeys[kTestCount] = {"versions_log", "changes_log",
                                                       "validations_log"};
constexpr std::string_view kLogSizeKeys[kTestCount] = {"versions_size", "changes_size",
                                                       "validations_size"};

// Writes keys of one file and remembers whether every write succeeded.
class KeyWriter {
 public:
  KeyWriter(Profiles& profiles, std::string_view file) : profiles_(profiles), file_(file) {}
  void Write(std::string_view section, std::string_view key, std::optional<std::string_view> value) {
    // A failure does not stop the later writes; ok_ only ever goes from true to false, so one
    // failed key marks the whole save.
    if (!profiles_.WritePrivateProfileString(section, key, value, file_)) ok_ = false;
  }
  void WriteNumber(std::string_view section, std::string_view key, long value) {
    // The temporary string lives until the call returns, which is long enough for the view passed
    // to Write.
    Write(section, key, std::to_string(value));
  }
  bool ok() const { return ok_; }

 private:
  Profiles& profiles_;
  // A view, not a copy: the path in the settings must outlive the writer and stay unchanged
  // meanwhile.
  std::string_view file_;
  bool ok_ = true;
};

// Shows the failure and keeps the flag set; clears it after a complete save.
bool Finish(CheckerContext& context, bool ok, bool& changed, std::string_view file) {
  // The cursor is restored before the message box can open.
  context.host.SetWaitCursor(false);
  // Refers to the flag in the settings. A forced save that fails therefore sets a flag that was
  // clear, and the next save tries again.
  changed = !ok;
  if (!ok) ReportWriteFailure(context, file);
  return ok;
}

}  // namespace

bool SaveInitializationFile(CheckerContext& context) {
  Settings& settings = context.settings;
  if (!settings.initialization_changed) return true;
  context.host.SetWaitCursor(true);
  KeyWriter writer(context.profiles, settings.initialization_file);
  writer.Write("general", "user_name", settings.user_name);
  writer.Write("general", "machine_name", settings.machine_name);
  std::string work_directory = settings.work_directory;
  // Works on a copy, so the directory in memory keeps its backslash. "c:\vorn\work\" is saved as
  // "c:\vorn\work", but "c:\" has just 3 characters and stays whole, because "c:" alone would mean
  // the current directory of the drive.
  if (work_directory.size() > 3 && work_directory.back() == '\\') work_directory.pop_back();
  writer.Write("general", "work_directory", work_directory);
  return Finish(context, writer.ok(), settings.initialization_changed, settings.initialization_file);
}

bool SaveConfigurationFile(CheckerContext& context, bool always) {
  Settings& settings = context.settings;
  if (!settings.configuration_changed && !always) return true;
  context.host.SetWaitCursor(true);
  KeyWriter writer(context.profiles, settings.configuration_file);

  writer.Write("general", "archive", settings.archive);
  for (int i = 0; i < kMaxEnvironmentFiles; ++i) {
    // Runs over every possible number, not just the entries in use: nullopt stands for the null
    // value that removes a key. If the list shrank from three to two, an old kor3 would otherwise
    // be read again. Entries are written whatever their status, so the positions hold.
    const bool configured = static_cast<std::size_t>(i) < settings.environment_files.size();
    writer.Write("general", "kor" + std::to_string(i + 1),
                 configured ? std::optional<std::string_view>(settings.environment_files[i].path)
                            : std::nullopt);
  }

  for (TestKind kind : kAllTests) {
    writer.WriteNumber("logging", kTestKeys[Index(kind)], settings.logs[Index(kind)].enabled);
  }
  for (TestKind kind : kAllTests) {
    writer.Write("logging", kLogPathKeys[Index(kind)], settings.logs[Index(kind)].path);
  }
  for (TestKind kind : kAllTests) {
    writer.WriteNumber("logging", kLogSizeKeys[Index(kind)], settings.logs[Index(kind)].max_size);
  }

  for (int i = 0; i < kMaxUtilities; ++i) {
    const std::string number = std::to_string(i + 1);
    const bool configured = static_cast<std::size_t>(i) < settings.utilities.size();
    // Null past the end of the list, which removes title and command line together and leaves no
    // half pair behind.
    const Utility* utility = configured ? &settings.utilities[i] : nullptr;
    writer.Write("utilities", "title" + number,
                 utility ? std::optional<std::string_view>(utility->title) : std::nullopt);
    writer.Write("utilities", "command_line" + number,
                 utility ? std::optional<std::string_view>(utility->command_line) : std::nullopt);
  }

  constexpr std::string_view kAutomatic = "automatic_processing";
  writer.WriteNumber(kAutomatic, "enable_auto_processing", settings.enable_auto_processing);
  writer.WriteNumber(kAutomatic, "run_at_windows_startup", settings.run_at_windows_startup);
  // WIN.INI is another file: its failure is its own, and does not keep VORN.CFG unsaved.
  const bool registered = RegisterForStartup(context);
  writer.WriteNumber(kAutomatic, "terminate_upon_completion", settings.terminate_upon_completion);
  for (TestKind kind : kAllTests) {
    writer.Write(kAutomatic, kTestKeys[Index(kind)], settings.schedules[Index(kind)]);
  }
  writer.Write(kAutomatic, "maximize", settings.maximize);
  // Only the writes to the configuration file decide its changed flag; the registration result is
  // kept apart in registered.
  const bool saved =
      Finish(context, writer.ok(), settings.configuration_changed, settings.configuration_file);
  if (!registered) {
    // Comes after Finish, so the wait cursor is already off and a failure of the configuration
    // file is shown first. Both boxes can appear in one save.
    ReportWriteFailure(context, JoinDosPath(context.machine.GetWindowsDirectory(), "WIN.INI"));
  }
  // True only when both files were written, although the changed flag follows the configuration
  // file alone.
  return saved && registered;
}

void ReportWriteFailure(CheckerContext& context, std::string_view file) {
  MessageBoxRequest report;
  report.text = FormatText(context.strings.Text(checker_string::kSettingsNotSaved), {file});
  report.caption = "VORN PRO";
  report.icon = MessageIcon::kExclamation;
  // Set here, unlike in the reports made while settings are read or stamps are written.
  report.owned = true;
  BeepAndShow(context.host, Beep::kExclamation, report);
}

}  // namespace vorn
