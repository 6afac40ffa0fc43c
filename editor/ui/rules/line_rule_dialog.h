#pragma once
// The line dialog (1400): the text of a line expected in a section (at most 128
// characters), how it is matched (the line flags), its requirement, notification level and
// message. The file and, for a named section, the section it belongs to are shown above.
//
// The check boxes keep the flags consistent: Device/DeviceHigh sets both device bits (0x02,
// 0x04) and clears call and loadhigh; Call (0x08) clears device and loadhigh; Loadhigh
// (0x10) clears device and call; Equal (0x80) clears device and call; Pathname (0x20) stands
// alone. A box is enabled only while the flags it clears are not set (Pathname always). The
// other bits stay as read.
#include <string>

#include "editor/ui/rules/rule_dialog.h"

namespace vorn {

class Dialog;

namespace line_item {
inline constexpr int kFileLabel = 101;
inline constexpr int kFile = 102;
inline constexpr int kSectionLabel = 103;
inline constexpr int kSection = 104;
inline constexpr int kTextLabel = 105;
inline constexpr int kText = 106;
inline constexpr int kAttributes = 107;
inline constexpr int kPrefixLabel = 108;
inline constexpr int kPathName = 109;
inline constexpr int kLoadHigh = 110;
inline constexpr int kCall = 111;
inline constexpr int kDevice = 112;
inline constexpr int kPostfixLabel = 113;
inline constexpr int kEqual = 114;
inline constexpr int kNotificationFrame = 115;
inline constexpr int kRequired = 116;
inline constexpr int kOptional = 117;
inline constexpr int kForbidden = 118;
inline constexpr int kRequirementFrame = 119;
inline constexpr int kError = 120;
inline constexpr int kWarning = 121;
inline constexpr int kOk = 122;
inline constexpr int kMessage = 123;
inline constexpr int kBrowse = 124;
inline constexpr int kHint = 125;
}  // namespace line_item

// The flags after a line dialog check box was ticked (checked) or cleared.
std::uint32_t ToggleLineFlag(std::uint32_t flags, int box, bool checked);

// 1 for OK (fields then hold the result), 0 for Cancel.
int EditLineRule(RulesServices& services, Dialog* owner, RuleFields& fields, bool adding,
                 const std::string& file_name, const std::string& section_name);

}  // namespace vorn
