#pragma once
// The checker's settings record: what VORN.INI (this PC and user) and VORN.CFG (what a provider
// or administrator sets up) say, as read at start-up (settings_reader.h) and written back on
// save (settings_writer.h). Text fields keep the widths of their buffers (NUL included); a
// longer value read from a file is cut. The settings dialogs change the record in memory and
// set one of the two changed flags.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "checker/engine/core/search_criteria.h"

namespace vorn {

// The three tests, in the fixed order a run executes them. Log kinds, schedules, selections
// and outcomes are indexed the same way.
enum class TestKind : int { kVersions = 0, kChanges = 1, kValidations = 2 };
inline constexpr std::size_t kTestCount = 3;
inline constexpr std::array<TestKind, kTestCount> kAllTests = {
    TestKind::kVersions, TestKind::kChanges, TestKind::kValidations};
constexpr std::size_t Index(TestKind kind) { return static_cast<std::size_t>(kind); }

// Buffer widths of the settings, NUL included.
namespace settings_width {
inline constexpr int kSettingsFilePath = 80;
inline constexpr int kUserName = 128;
inline constexpr int kMachineName = 128;
inline constexpr int kWorkDirectory = 80;
inline constexpr int kDosPath = 256;
inline constexpr int kEnvironmentFilePath = 80;
inline constexpr int kEnvironmentFormat = 20;
inline constexpr int kArchive = 128;
inline constexpr int kTabs = 256;
inline constexpr int kLogPath = 128;
inline constexpr int kUtilityTitle = 20;
inline constexpr int kUtilityCommandLine = 128;
inline constexpr int kSchedule = 8;
inline constexpr int kMaximize = 12;
}  // namespace settings_width

inline constexpr int kMaxEnvironmentFiles = 20;
inline constexpr int kMaxTabStops = 10;
inline constexpr int kMaxUtilities = 20;

namespace environment_status {
inline constexpr std::int16_t kUsable = 0;
inline constexpr std::int16_t kRejected = 1;  // a duplicate name or an unknown format
inline constexpr std::int16_t kMissing = 2;   // not found and not replaced
}  // namespace environment_status

// One korN key of VORN.CFG. Its position in Settings::environment_files is the environment
// index carried by every list entry and result record. Entries that are not usable keep their
// place and are written back unchanged.
struct ConfiguredEnvironmentFile {
  std::int16_t status = environment_status::kUsable;
  std::string format;  // KOR_FORMAT of its [GENERAL] section, read when the entry is checked
  std::string path;    // the key's value as written; lower-cased when the user picked a replacement
  SearchCriteria criteria;  // rewritten at the start of every run
  bool usable() const { return status == environment_status::kUsable; }
};

struct LogSettings {
  std::uint16_t enabled = 1;
  std::string path;
  std::uint16_t max_size = 32000;  // bytes
};

struct Utility {
  std::string title;         // at most 19 characters
  std::string command_line;  // at most 127 characters
};

struct Settings {
  // Full paths in lower case once start-up found them.
  std::string initialization_file = "vorn.ini";
  std::string configuration_file = "vorn.cfg";

  // VORN.INI [general]
  std::string user_name = "Unknown";
  std::string machine_name = "Unknown";
  std::array<std::uint16_t, kTestCount> selected = {1, 1, 1};  // versions, changes, validations
  std::string work_directory = "c:\\vorn\\work\\";  // always ends in '\' in memory

  // The machine's PATH, split at ';'; the list ends at the first empty name.
  std::vector<std::string> dos_path;

  // VORN.CFG [general]
  std::vector<ConfiguredEnvironmentFile> environment_files;  // at most 20
  std::string archive = "on_request";
  std::vector<std::int16_t> tab_stops = {45, 85};  // 1 to 10 stops
  std::int16_t change_span = 50;

  // VORN.CFG [logging], by test kind
  std::array<LogSettings, kTestCount> logs = {LogSettings{1, "versions.log", 32000},
                                              LogSettings{1, "changes.log", 32000},
                                              LogSettings{1, "valid.log", 32000}};

  // VORN.CFG [utilities]
  std::vector<Utility> utilities;  // at most 20 complete pairs

  // VORN.CFG [automatic_processing]
  std::uint16_t enable_auto_processing = 0;
  std::int16_t run_at_windows_startup = -1;  // -1 no, 0 minimised, 1 normal
  std::uint16_t terminate_upon_completion = 0;
  std::array<std::string, kTestCount> schedules = {"always", "always", "always"};
  std::string maximize = "on_errors";

  bool initialization_changed = false;
  bool configuration_changed = false;

  // Strings 9998 and 9999, loaded at start-up, shown when a resource or memory runs out.
  std::string resource_failure_text;
  std::string memory_failure_text;
};

}  // namespace vorn
