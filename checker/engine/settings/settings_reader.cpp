/*
 * Fills the settings record from the environment, WIN.INI and the two settings files. ReadSettings
 * must locate both files before it reads any key of them, because the later reads use the full
 * paths that LocateSettingsFile stores. It then reads the initialization file itself and hands the
 * configuration file to ReadConfiguration, which can also be called alone to load that file again.
 * The helpers each read one section or value and write straight into the shared record. Only a
 * settings file that is not found makes the reading fail; odd values are replaced or kept.
 */
#include "checker/engine/settings/settings_reader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/checker_strings.h"
#include "checker/engine/core/leading_number.h"
#include "checker/engine/core/user_message.h"
#include "checker/engine/environment/search_criteria_reader.h"
#include "checker/engine/settings/configured_environment_files.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

constexpr std::string_view kDefaultTabs = "45, 85";
constexpr std::int16_t kDefaultChangeSpan = 50;
// The same three words serve as keys in several sections: run selection in [general], log switch
// in [logging] and schedule in [automatic_processing]. The order must follow Index(kind).
constexpr std::string_view kTestKeys[kTestCount] = {"versions", "changes", "validations"};
constexpr std::string_view kLogPathKeys[kTestCount] = {"versions_log", "changes_log",
                                                       "validations_log"};
constexpr std::string_view kLogSizeKeys[kTestCount] = {"versions_size", "changes_size",
                                                       "validations_size"};
constexpr std::string_view kDefaultLogPaths[kTestCount] = {"versions.log", "changes.log",
                                                           "valid.log"};

// A string key whose empty value also gives the default.
std::string ReadText(Profiles& profiles, std::string_view section, std::string_view key,
                     std::string_view default_value, int width, std::string_view file) {
  std::string value = profiles.GetPrivateProfileString(section, key, default_value, width, file);
  // The profile call gives the default only for a missing key, so a key present but empty is
  // handled here. The default is cut to width - 1 characters, as the width counts the closing zero
  // of a Windows buffer.
  if (value.empty()) value = std::string(default_value.substr(0, static_cast<std::size_t>(width - 1)));
  return value;
}

// Finds a settings file the way OpenFile does and keeps its full path in lower case.
bool LocateSettingsFile(CheckerContext& context, std::string& path, int not_found_string) {
  const OpenFileResult found = context.files.OpenFileExist(path);
  if (found.error == 0) {
    // The path is replaced only on success; on failure it keeps the value from WIN.INI.
    path = ToLowerAscii(found.path);
    return true;
  }
  MessageBoxRequest request;
  request.text = context.strings.Text(not_found_string);
  request.caption = context.strings.Text(checker_string::kUnableToRun);
  request.icon = MessageIcon::kStop;
  BeepAndShow(context.host, Beep::kStop, request);
  return false;
}

// The stops of a tabs value: pieces between runs of commas and blanks, at most 10 of them;
// nothing when there is no piece or one is below 1.
std::vector<std::int16_t> ParseTabStops(std::string_view value) {
  // For "45, 85" the first piece runs from 0 to 2 and gives 45; the search then skips the comma
  // and the blank to 4, finds no further separator and gives 85. The end is then npos, so the next
  // search finds nothing and the loop stops.
  std::vector<std::int16_t> stops;
  std::size_t at = 0;
  while (stops.size() < static_cast<std::size_t>(kMaxTabStops)) {
    at = value.find_first_not_of(", ", at);
    if (at == std::string_view::npos) break;
    const std::size_t end = value.find_first_of(", ", at);
    const auto stop = static_cast<std::int16_t>(LeadingNumber(value.substr(at, end - at)));
    // One bad stop discards the whole list: "45, 0, 85" gives no stops at all. Pieces after the
    // tenth stop are not looked at, so they cannot spoil it.
    if (stop < 1) return {};
    stops.push_back(stop);
    at = end;
  }
  return stops;
}

void ReadTabStops(CheckerContext& context) {
  Settings& settings = context.settings;
  const std::string value = ReadText(context.profiles, "general", "tabs", kDefaultTabs,
                                     settings_width::kTabs, settings.configuration_file);
  settings.tab_stops = ParseTabStops(value);
  // ReadText covers only an empty value; this covers one with separators alone or with a stop
  // below 1. The list is therefore never left empty.
  if (settings.tab_stops.empty()) settings.tab_stops = ParseTabStops(kDefaultTabs);
}

void ReadLogging(CheckerContext& context) {
  Settings& settings = context.settings;
  const std::string& file = settings.configuration_file;
  for (TestKind kind : kAllTests) {
    const std::size_t i = Index(kind);
    LogSettings& log = settings.logs[i];
    // A missing key turns the log on, and the path and size are read even when the log is off, so
    // a later save writes them back unchanged.
    log.enabled = static_cast<std::uint16_t>(
        context.profiles.GetPrivateProfileInt("logging", kTestKeys[i], 1, file));
    log.path = ReadText(context.profiles, "logging", kLogPathKeys[i], kDefaultLogPaths[i],
                        settings_width::kLogPath, file);
    log.max_size = static_cast<std::uint16_t>(
        context.profiles.GetPrivateProfileInt("logging", kLogSizeKeys[i], 32000, file));
  }
}

// Complete pairs from title1/command_line1 on; the first missing title or command line ends
// the list, and a title without its command line does not count.
void ReadUtilities(CheckerContext& context) {
  Settings& settings = context.settings;
  // Cleared first because Load Configuration fills a record that already holds the earlier list.
  settings.utilities.clear();
  for (int i = 1; i <= kMaxUtilities; ++i) {
    const std::string number = std::to_string(i);
    Utility utility;
    utility.title = context.profiles.GetPrivateProfileString(
        "utilities", "title" + number, "", settings_width::kUtilityTitle, settings.configuration_file);
    if (utility.title.empty()) break;
    utility.command_line = context.profiles.GetPrivateProfileString(
        "utilities", "command_line" + number, "", settings_width::kUtilityCommandLine,
        settings.configuration_file);
    // Leaves before the push, so a half pair never enters the list, and pairs with higher numbers
    // are not read either.
    if (utility.command_line.empty()) break;
    settings.utilities.push_back(std::move(utility));
  }
}

void ReadAutomaticProcessing(CheckerContext& context) {
  Settings& settings = context.settings;
  Profiles& profiles = context.profiles;
  const std::string& file = settings.configuration_file;
  constexpr std::string_view kSection = "automatic_processing";
  settings.enable_auto_processing =
      static_cast<std::uint16_t>(profiles.GetPrivateProfileInt(kSection, "enable_auto_processing", 0, file));
  // Kept signed, unlike its neighbours, so that the -1 of a missing key stays -1 and is written
  // back as such.
  settings.run_at_windows_startup =
      static_cast<std::int16_t>(profiles.GetPrivateProfileInt(kSection, "run_at_windows_startup", -1, file));
  settings.terminate_upon_completion =
      static_cast<std::uint16_t>(profiles.GetPrivateProfileInt(kSection, "terminate_upon_completion", 0, file));
  for (TestKind kind : kAllTests) {
    // An empty schedule becomes "always"; an unknown word is kept as written, and ScheduleSelects
    // then never selects that test.
    settings.schedules[Index(kind)] = ReadText(profiles, kSection, kTestKeys[Index(kind)], "always",
                                               settings_width::kSchedule, file);
  }
  settings.maximize = ReadText(profiles, kSection, "maximize", "on_errors", settings_width::kMaximize, file);
}

}  // namespace

bool ReadSettings(CheckerContext& context) {
  Settings& settings = context.settings;
  const std::string path = context.machine.GetEnvironment("PATH").value_or("");
  // The cut comes before the split, so a directory that crosses the limit is kept only in part.
  settings.dos_path = SplitFastpaths(std::string_view(path).substr(0, settings_width::kDosPath - 1));

  settings.initialization_file = context.profiles.GetProfileString(
      "vorn", "vorn_ini", "vorn.ini", settings_width::kSettingsFilePath);
  settings.configuration_file = context.profiles.GetProfileString(
      "vorn", "vorn_cfg", "vorn.cfg", settings_width::kSettingsFilePath);
  // The initialization file is checked first and a failure returns at once, so at most one of the
  // two boxes appears.
  if (!LocateSettingsFile(context, settings.initialization_file,
                          checker_string::kInitializationFileNotFound)) {
    return false;
  }
  if (!LocateSettingsFile(context, settings.configuration_file,
                          checker_string::kConfigurationFileNotFound)) {
    return false;
  }

  Profiles& profiles = context.profiles;
  const std::string& ini = settings.initialization_file;
  settings.user_name = ReadText(profiles, "general", "user_name", "Unknown", settings_width::kUserName, ini);
  settings.machine_name =
      ReadText(profiles, "general", "machine_name", "Unknown", settings_width::kMachineName, ini);
  for (TestKind kind : kAllTests) {
    // Tests are selected unless their key says 0; SelectRunTests uses these values in a manual run
    // only.
    settings.selected[Index(kind)] =
        static_cast<std::uint16_t>(profiles.GetPrivateProfileInt("general", kTestKeys[Index(kind)], 1, ini));
  }
  settings.work_directory = ReadText(profiles, "general", "work_directory", "c:\\vorn\\work",
                                     settings_width::kWorkDirectory, ini);
  // back() needs a text that is not empty, which ReadText ensures through its default. After this
  // line the directory ends with a backslash; SaveInitializationFile takes it off again for the
  // file.
  if (settings.work_directory.back() != '\\') settings.work_directory += '\\';

  // Comes last because it needs the located configuration file and may ask the user about missing
  // environment files.
  ReadConfiguration(context);
  return true;
}

void ReadConfiguration(CheckerContext& context) {
  Settings& settings = context.settings;
  Profiles& profiles = context.profiles;
  const std::string& file = settings.configuration_file;
  // May set configuration_changed when the user picks another file; nothing below clears the flag,
  // so the new path can still be saved.
  ReadConfiguredEnvironmentFiles(context);
  // A missing key means archiving on request; a key present but empty means always.
  settings.archive = profiles.GetPrivateProfileString("general", "archive", "on_request",
                                                      settings_width::kArchive, file);
  // ReadText would not do here, since it gives an empty value the same default as a missing key.
  if (settings.archive.empty()) settings.archive = "always";
  ReadTabStops(context);
  // Read as text, so a missing key arrives as an empty string and ends at the default below. The
  // value is narrowed to 16 bits before the test: 40000 becomes -25536 and so also gives 50.
  const auto span = static_cast<std::int16_t>(
      LeadingNumber(profiles.GetPrivateProfileString("general", "change_span", "", 256, file)));
  settings.change_span = span < 1 ? kDefaultChangeSpan : span;
  ReadLogging(context);
  ReadUtilities(context);
  ReadAutomaticProcessing(context);
}

}  // namespace vorn
