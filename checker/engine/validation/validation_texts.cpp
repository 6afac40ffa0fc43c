/*
 * Looks texts up by number through a map that fills on demand, so a repeated id does not go to the
 * string loader again. Level words take the same route.
 */
#include "checker/engine/validation/validation_texts.h"

#include <array>

#include "checker/engine/core/validation_strings.h"
#include "platform/string_loader.h"

namespace vorn {

// Map nodes stay in place, so a returned reference survives later additions.
const std::string& ValidationTexts::Text(int id) {
  auto found = loaded_.find(id);
  if (found == loaded_.end()) found = loaded_.emplace(id, strings_.Text(id)).first;
  return found->second;
}

std::string ValidationTexts::Level(int level) {
  constexpr std::array<int, 4> kLevelTexts = {validation_string::kOk, validation_string::kWarning,
                                              validation_string::kError, validation_string::kCritical};
  if (level < 0 || level >= static_cast<int>(kLevelTexts.size())) return std::to_string(level);
  return Text(kLevelTexts[static_cast<std::size_t>(level)]);
}

}  // namespace vorn
