#pragma once
// Which tests can be chosen (after start-up, Load Configuration and any change of the
// configured environment files).
//
// The ENABLED integers of [FILES1], [MONITOR1] and [VALIDATE1] (default 0) of every usable
// environment file are combined with bitwise OR, one value per test; a test's check box is
// enabled when its value is not 0. Each stored selection becomes the bitwise AND of itself
// and that value (so a selection of 1 survives only an odd value), and Process is enabled
// when any selection is left.
#include <array>

#include "checker/engine/core/settings.h"

namespace vorn {

struct CheckerContext;

struct TestAvailability {
  std::array<bool, kTestCount> enabled = {false, false, false};  // check boxes 103, 104, 105
  bool process_enabled = false;                                  // button 1
};

// Updates context.settings.selected and answers what the main window enables.
TestAvailability UpdateTestAvailability(CheckerContext& context);

}  // namespace vorn
