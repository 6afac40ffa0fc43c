#pragma once
// The frame's numbers: its templates, menus and keyboard table in resources/vornedit.rc, the
// menu commands of the four menus, the help contexts and the help files.
#include <string_view>

namespace vorn {

inline constexpr std::string_view kEditorHelpFile = "VORNEDIT.HLP";
inline constexpr std::string_view kHelpOnHelpFile = "WINHELP.HLP";
inline constexpr std::string_view kEditorAccelerators = "VORNEDIT";

// Menu resources: the frame's own and one per child window.
inline constexpr std::string_view kFrameMenu = "VORNEDIT";
inline constexpr std::string_view kVersionsMenu = "VERSIONS";
inline constexpr std::string_view kMonitorMenu = "MONITOR";
inline constexpr std::string_view kRulesMenu = "RULES";
// The Window popup's place on the bar: third in the frame's menu, fourth in a child's.
inline constexpr int kFrameWindowPopup = 2;
inline constexpr int kChildWindowPopup = 3;

namespace editor_dialog {
inline constexpr int kStatusLine = 100;
inline constexpr int kToolbar = 200;
inline constexpr int kVersionsWindow = 300;
inline constexpr int kDeveloper = 400;
inline constexpr int kMonitoringWindow = 500;
inline constexpr int kVersionFile = 600;
inline constexpr int kSearchCriteria = 700;
inline constexpr int kKorFile = 1200;
inline constexpr int kMonitorFile = 1300;
inline constexpr int kFileSelection = 1537;
inline constexpr std::string_view kAbout = "ABOUT";
}  // namespace editor_dialog

// Commands of the frame's menu VORNEDIT; the child menus repeat them from 2001 (MONITOR),
// 3001 (VERSIONS) and 4001 (RULES), each with its own numbering.
namespace frame_command {
inline constexpr int kNew = 1001;
inline constexpr int kOpen = 1002;
inline constexpr int kSave = 1003;
inline constexpr int kSaveAs = 1004;
inline constexpr int kExit = 1005;
inline constexpr int kKorFile = 1006;
inline constexpr int kDeveloper = 1007;
inline constexpr int kSearchCriteria = 1008;
inline constexpr int kVersions = 1009;
inline constexpr int kMonitoring = 1010;
inline constexpr int kValidating = 1011;
inline constexpr int kErrorMessages = 1012;
inline constexpr int kCascade = 1013;
inline constexpr int kTile = 1014;
inline constexpr int kArrangeIcons = 1015;
inline constexpr int kCloseAll = 1016;
inline constexpr int kHelpContents = 1017;
inline constexpr int kHelpSearch = 1018;
inline constexpr int kHelpOnHelp = 1019;
inline constexpr int kAbout = 1020;
}  // namespace frame_command

namespace monitor_command {
inline constexpr int kAdd = 2006;
inline constexpr int kEdit = 2007;
inline constexpr int kDelete = 2008;
inline constexpr int kErrorMessages = 2015;
}  // namespace monitor_command

namespace versions_command {
inline constexpr int kNew = 3001;
inline constexpr int kOpen = 3002;
inline constexpr int kAdd = 3006;
inline constexpr int kEdit = 3007;
inline constexpr int kDelete = 3008;
inline constexpr int kErrorMessages = 3015;
inline constexpr int kAbout = 3023;
}  // namespace versions_command

namespace rules_command {
inline constexpr int kEdit = 4006;
inline constexpr int kDelete = 4007;
inline constexpr int kInsertFile = 4008;
inline constexpr int kInsertSection = 4009;
inline constexpr int kInsertLine = 4010;
inline constexpr int kInsertParameter = 4011;
}  // namespace rules_command

// Levels of an insert request to the validation rules window: 0 where the selection says.
namespace rule_level {
inline constexpr int kSelected = 0;
inline constexpr int kFile = 10;
inline constexpr int kSection = 20;
inline constexpr int kLine = 30;
inline constexpr int kParameter = 40;
}  // namespace rule_level

// Topics of VORNEDIT.HLP.
namespace editor_help {
inline constexpr int kContents = 1;
inline constexpr int kFrame = 30;
inline constexpr int kVersionAdd = 45;
inline constexpr int kVersionEdit = 48;
inline constexpr int kMonitorAdd = 55;
inline constexpr int kMonitorEdit = 58;
inline constexpr int kKorFile = 171;
inline constexpr int kDeveloper = 172;
inline constexpr int kSearchCriteria = 173;
inline constexpr int kVersionsWindow = 174;
inline constexpr int kMonitoringWindow = 175;
}  // namespace editor_help

}  // namespace vorn
