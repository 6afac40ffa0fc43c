/*
 * Moves the checker's own entry between two lists of program paths in WIN.INI. A list is read, cut
 * at blanks into entries, filtered against the checker's path and, where it has to change, written
 * back as one string. Both lists are handled on every call and the two outcomes are joined, so a
 * failure on the first does not keep the second from being updated.
 */
#include "checker/engine/settings/startup_registration.h"

#include <string>
#include <string_view>
#include <vector>

#include "checker/engine/core/checker_context.h"
#include "platform/dos_path.h"
#include "platform/machine.h"
#include "platform/profile.h"

namespace vorn {
namespace {

constexpr int kKeyWidth = 256;

std::vector<std::string> Entries(std::string_view value) {
  std::vector<std::string> entries;
  std::size_t at = 0;
  while ((at = value.find_first_not_of(' ', at)) != std::string_view::npos) {
    const std::size_t end = value.find(' ', at);
    // Without a further blank, end is npos: substr then takes the rest, and the next search from
    // npos finds nothing and ends the loop.
    entries.emplace_back(value.substr(at, end - at));
    at = end;
  }
  return entries;
}

// Drive and directories are left out of the comparison, so C:\OLD\VORNPRO.EXE and
// D:\NEW\VORNPRO.EXE count as the same program.
bool NamesSameProgram(std::string_view entry, std::string_view program) {
  const DosPathParts a = SplitDosPath(entry);
  const DosPathParts b = SplitDosPath(program);
  return EqualsIgnoreCase(a.name, b.name) && EqualsIgnoreCase(a.extension, b.extension);
}

// The entries that name other programs, each followed by a blank; dropped tells whether any
// entry named a copy of the checker.
std::string OtherPrograms(const std::vector<std::string>& entries, std::string_view program,
                          bool& dropped) {
  std::string kept;
  dropped = false;
  for (const std::string& entry : entries) {
    if (NamesSameProgram(entry, program)) {
      dropped = true;
      continue;
    }
    kept += entry + ' ';
  }
  return kept;
}

bool Add(Profiles& profiles, std::string_view key, const std::string& program) {
  const std::vector<std::string> entries =
      Entries(profiles.GetProfileString("windows", key, "", kKeyWidth));
  for (const std::string& entry : entries) {
    if (EqualsIgnoreCase(entry, program)) return true;
  }
  bool dropped = false;
  return profiles.WriteProfileString("windows", key, program + ' ' + OtherPrograms(entries, program, dropped));
}

bool Remove(Profiles& profiles, std::string_view key, const std::string& program) {
  const std::string value = profiles.GetProfileString("windows", key, "", kKeyWidth);
  if (value.empty()) return true;
  bool dropped = false;
  const std::string kept = OtherPrograms(Entries(value), program, dropped);
  // The short circuit leaves the key unwritten when nothing was dropped, which counts as success.
  return !dropped || profiles.WriteProfileString("windows", key, kept);
}

}  // namespace

bool RegisterForStartup(CheckerContext& context) {
  const std::string program = context.machine.GetModuleFileName("vornpro");
  Profiles& profiles = context.profiles;
  switch (context.settings.run_at_windows_startup) {
    case 1: {
      const bool run = Add(profiles, "run", program);
      // Remove stands before && run so that it is carried out even when Add failed.
      return Remove(profiles, "load", program) && run;
    }
    case 0: {
      const bool run = Remove(profiles, "run", program);
      return Add(profiles, "load", program) && run;
    }
    default: {
      const bool run = Remove(profiles, "run", program);
      return Remove(profiles, "load", program) && run;
    }
  }
}

}  // namespace vorn
