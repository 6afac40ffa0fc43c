#pragma once
// Writes what the parameter tests of one occurrence found, after both passes: the pending file
// and section headings, the line heading (log and heading record), then per slot in order:
//   - Forbidden and not satisfied (its keyword found, or its positional value equal to a rule
//     value): "'<name>' not allowed." at the presence level.
//   - Required without a value present: "Required parameter not found. - '<name>'." at the
//     presence level.
//   - Required or Optional with a value present: "'<name>' <condition text>" with the rule's
//     values (one for < = ! >, none for anything and nothing, both bounds of a range, every
//     value of a list), at the value level, or at level 0 with message 0 when satisfied.
//   - anything else: nothing.
// A hexadecimal value written without 0x is shown with it. Each finding goes to the log as
// "\t<LEVEL> <message>:\t<text>\n" and to the result file under the line number.
#include <string_view>

#include "checker/engine/validation/parameter_rules.h"
#include "checker/engine/validation/validation_state.h"

namespace vorn {

void WriteParameterFindings(ValidationState& state, const ParameterWorkArea& area,
                            std::string_view real_line);

}  // namespace vorn
