#pragma once
// The dialog templates of resources/vornedit_rules.rc and the help topics of the windows
// built on them.
namespace vorn {

namespace rules_dialog {
inline constexpr int kRulesWindow = 800;
inline constexpr int kParameter = 900;
inline constexpr int kErrorMessages = 1000;
inline constexpr int kLine = 1400;
inline constexpr int kFile = 1500;
inline constexpr int kSection = 1600;
inline constexpr int kMessageEdit = 1700;
inline constexpr int kDeleteMessages = 1800;
}  // namespace rules_dialog

namespace rules_help {
inline constexpr int kRulesWindow = 63;
inline constexpr int kAddFile = 66;
inline constexpr int kEditFile = 69;
inline constexpr int kAddSection = 75;
inline constexpr int kEditSection = 78;
inline constexpr int kAddLine = 84;
inline constexpr int kEditLine = 87;
inline constexpr int kAddParameter = 94;
inline constexpr int kEditParameter = 97;
inline constexpr int kAddMessage = 106;
inline constexpr int kEditMessage = 109;
inline constexpr int kErrorMessages = 169;
}  // namespace rules_help

}  // namespace vorn
