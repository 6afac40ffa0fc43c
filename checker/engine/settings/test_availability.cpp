/*
 * Works out what the main window may offer from the ENABLED values of the usable environment
 * files, and trims the stored selections to match.
 */
#include "checker/engine/settings/test_availability.h"

#include <cstdint>
#include <string_view>

#include "checker/engine/core/checker_context.h"
#include "platform/profile.h"

namespace vorn {

TestAvailability UpdateTestAvailability(CheckerContext& context) {
  // In the order of Index(kind), which picks the section.
  constexpr std::string_view kSections[kTestCount] = {"FILES1", "MONITOR1", "VALIDATE1"};
  std::array<std::uint16_t, kTestCount> combined{};
  for (const ConfiguredEnvironmentFile& file : context.settings.environment_files) {
    if (!file.usable()) continue;
    for (TestKind kind : kAllTests) {
      combined[Index(kind)] |= static_cast<std::uint16_t>(
          context.profiles.GetPrivateProfileInt(kSections[Index(kind)], "ENABLED", 0, file.path));
    }
  }
  TestAvailability availability;
  for (TestKind kind : kAllTests) {
    const std::size_t i = Index(kind);
    availability.enabled[i] = combined[i] != 0;
    // Files giving 2 and 4 combine to 6, which enables the check box yet turns a stored 1 into 0.
    context.settings.selected[i] &= combined[i];
    if (context.settings.selected[i] != 0) availability.process_enabled = true;
  }
  return availability;
}

}  // namespace vorn
