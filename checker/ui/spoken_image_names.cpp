/*
 * Pairs each picture's resource name with the words spoken for it, taking the outcome words for
 * three lights from the string table.
 */
#include "checker/ui/spoken_image_names.h"

#include "checker/ui/ui_strings.h"
#include "platform/string_table.h"

namespace vorn {
namespace {

constexpr int kLabelWidth = 32;

// A label missing from the table is spoken as "Outcome: ?" instead of failing.
std::string Outcome(const StringTable& strings, int label) {
  return "Outcome: " + strings.LoadString(label, kLabelWidth).value_or("?");
}

}  // namespace

std::vector<SpokenImageName> SpokenImageNames(const StringTable& strings) {
  return {
      {"blklite", "Outcome: none"},
      {"grnlite", Outcome(strings, ui_string::kSuccess)},
      {"yellite", Outcome(strings, ui_string::kWarning)},
      {"redlite", Outcome(strings, ui_string::kError)},
      {"vornlogo", "VORN PRO logo"},
      {"vornname", "VORN PRO"},
      {"fancy", "VORN PRO"},
  };
}

}  // namespace vorn
