/*
 * Gathers the folders named by the settings as DOS paths, turns them into host directories without
 * duplicates, and hands the whole list to RemoveLeftoverTemporaries in one call.
 */
#include "checker/engine/run/leftover_cleanup.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "checker/engine/core/checker_context.h"
#include "platform/dos_path.h"
#include "platform/leftover_temporaries.h"
#include "platform/machine.h"

namespace vorn {

void RemoveLeftoversOfEarlierRuns(CheckerContext& context) {
  const Settings& settings = context.settings;
  std::vector<std::string> dos_directories = {settings.work_directory,
                                              context.machine.GetWindowsDirectory()};
  // Reduces a file's path to drive and directory. The path is made full first, so a setting
  // holding a bare file name still yields a folder.
  const auto add_folder_of = [&](const std::string& file) {
    const DosPathParts parts = SplitDosPath(context.machine.FullDosPath(file));
    dos_directories.push_back(parts.drive + parts.directory);
  };
  add_folder_of(settings.initialization_file);
  add_folder_of(settings.configuration_file);
  for (const LogSettings& log : settings.logs) add_folder_of(log.path);

  std::vector<std::filesystem::path> directories;
  for (const std::string& dos_directory : dos_directories) {
    if (dos_directory.empty()) continue;
    const std::optional<std::filesystem::path> host = context.machine.ToHost(dos_directory);
    if (!host) continue;
    bool known = false;
    // Compared as host paths, so two DOS spellings that resolve to the same host path are cleaned
    // once.
    for (const std::filesystem::path& directory : directories) known = known || directory == *host;
    if (!known) directories.push_back(*host);
  }
  RemoveLeftoverTemporaries(directories);
}

}  // namespace vorn
