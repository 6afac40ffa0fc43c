#pragma once
// Tests the parameter rules of a line rule against the rest of one matched real line.
//
// The rest is copied into the work area's working copy. Every part of the line that a test
// consumes (a keyword, a value) is blanked in the working copy at the same place. The keyword
// pass tests the keyword slots, in order, against the rest itself, so two keyword rules may
// find the same keyword; the positional pass then tests the positional slots, in order,
// against the working copy, so each sees only what no earlier test consumed.
//
// A keyword is found at the start of the rest or at the start of any word (after a blank,
// tab or comma) that begins with it, without regard to case (/S matches /SIZE=5, and the value
// test then starts at IZE=5). A slot's value is compared with its rule values (see
// value_comparison.h): a list is satisfied by any of them, a range by the bounds of the first
// value's type.
//
// Each slot's state tells what was found and whether it is satisfied. A slot whose condition
// or requirement is none of the known letters is tested all the same (what it consumes is
// blanked) but raises nothing, and no finding is written for it.
#include <cstdint>
#include <string_view>

#include "checker/engine/validation/parameter_rules.h"

namespace vorn {

// The highest level of the slots' tests, 0 when every slot is satisfied.
std::int16_t TestParameters(ParameterWorkArea& area, std::string_view rest);

// Whether the slot's condition and requirement are letters that the tests know.
bool IsTestableSlot(const ParameterSlot& slot);

}  // namespace vorn
