#pragma once
// The file dialog (1500): the name of a configuration file to validate (at most 79
// characters, with or without a path), its requirement, notification level and message.
//
// OK lower-cases the name and tests it with the path check (a file name required); a
// refused name shows the check's message in the hint line, plays the question sound, puts
// the focus on the name and keeps the dialog open. Browse fills the name from the file
// selection: the full path when "Include path" was ticked, else the name and extension; a
// chosen path with a blank in it leaves the name empty.
#include "editor/ui/rules/rule_dialog.h"

namespace vorn {

class Dialog;

namespace file_item {
inline constexpr int kNameLabel = 101;
inline constexpr int kName = 102;
inline constexpr int kRequirementFrame = 103;
inline constexpr int kRequired = 104;
inline constexpr int kOptional = 105;
inline constexpr int kForbidden = 106;
inline constexpr int kNotificationFrame = 107;
inline constexpr int kError = 108;
inline constexpr int kWarning = 109;
inline constexpr int kOk = 110;
inline constexpr int kMessage = 111;
inline constexpr int kBrowse = 112;
inline constexpr int kHint = 113;
}  // namespace file_item

// 1 for OK (fields then hold the result), 0 for Cancel.
int EditFileRule(RulesServices& services, Dialog* owner, RuleFields& fields, bool adding);

}  // namespace vorn
