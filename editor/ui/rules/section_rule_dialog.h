#pragma once
// The section dialog (1600): the name of a section of a configuration file, brackets
// included as typed (at most 128 characters), its requirement, notification level and
// message.
#include "editor/ui/rules/rule_dialog.h"

namespace vorn {

class Dialog;

namespace section_item {
inline constexpr int kNameLabel = 101;
inline constexpr int kName = 102;
inline constexpr int kRequirementFrame = 103;
inline constexpr int kNotificationFrame = 104;
inline constexpr int kRequired = 105;
inline constexpr int kOptional = 106;
inline constexpr int kForbidden = 107;
inline constexpr int kError = 108;
inline constexpr int kWarning = 109;
inline constexpr int kOk = 110;
inline constexpr int kMessage = 111;
inline constexpr int kHint = 112;
}  // namespace section_item

// 1 for OK (fields then hold the result), 0 for Cancel.
int EditSectionRule(RulesServices& services, Dialog* owner, RuleFields& fields, bool adding);

}  // namespace vorn
