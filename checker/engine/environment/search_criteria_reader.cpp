/*
 * Gathers the search settings for one environment file, letting the initialization file override
 * most of them. Each override is a chained lookup: the environment file's value is read first and
 * handed on as the default of the second lookup, so it holds wherever the initialization file has
 * no such key.
 */
#include "checker/engine/environment/search_criteria_reader.h"

#include <cstdint>
#include <string>

#include "platform/dos_path.h"
#include "platform/profile.h"

namespace vorn {
namespace {

constexpr std::string_view kGeneral = "GENERAL";
constexpr std::string_view kOverrides = "FASTPATH";
constexpr int kFastpathWidth = 256;

bool ReadFlag(Profiles& profiles, std::string_view key, std::string_view environment_file,
              std::string_view initialization_file) {
  const int own = profiles.GetPrivateProfileInt(kGeneral, key, 0, environment_file);
  const int value = profiles.GetPrivateProfileInt(kOverrides, key, own, initialization_file);
  // Only the low 16 bits decide, so 65536 counts as off and -1 as on.
  return static_cast<std::uint16_t>(value) != 0;
}

}  // namespace

std::vector<std::string> SplitFastpaths(std::string_view value) {
  std::vector<std::string> directories;
  while (!value.empty()) {
    const std::size_t end = value.find(';');
    const std::string_view directory = value.substr(0, end);
    // An empty piece ends the list: "C:\A;;D:\B" gives only C:\A. A single trailing ';' changes
    // nothing.
    if (directory.empty()) break;
    directories.emplace_back(directory);
    if (end == std::string_view::npos) break;
    value.remove_prefix(end + 1);
  }
  return directories;
}

SearchCriteria ReadSearchCriteria(Profiles& profiles, std::string_view environment_file,
                                  std::string_view initialization_file) {
  SearchCriteria criteria;
  const std::string own_fastpath =
      profiles.GetPrivateProfileString(kGeneral, "FASTPATH", "", kFastpathWidth, environment_file);
  // The override of the fast paths is stored under the environment file's own name, so one
  // initialization file can serve several environments; the flags, by contrast, use fixed keys in
  // that section and apply to all of them.
  const std::string key = SplitDosPath(environment_file).name;
  const std::string fastpath = profiles.GetPrivateProfileString(
      kOverrides, key, own_fastpath, kFastpathWidth, initialization_file);
  criteria.fastpaths = SplitFastpaths(fastpath);
  criteria.search_fastpaths =
      ReadFlag(profiles, "FASTPATHS", environment_file, initialization_file);
  criteria.search_windows = ReadFlag(profiles, "WINDOWS", environment_file, initialization_file);
  criteria.search_dos_path = ReadFlag(profiles, "PATH", environment_file, initialization_file);
  criteria.search_local_drives =
      ReadFlag(profiles, "LOCAL_DRIVES", environment_file, initialization_file);
  criteria.search_network_drives =
      ReadFlag(profiles, "NET_DRIVES", environment_file, initialization_file);
  // Read from the environment file alone, with no override.
  criteria.duplicate_search = static_cast<std::uint16_t>(profiles.GetPrivateProfileInt(
                                  kGeneral, "DUP_SEARCH", 0, environment_file)) != 0;
  return criteria;
}

}  // namespace vorn
