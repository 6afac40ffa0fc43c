#pragma once
// Numbers of the texts of the checker's windows in resources/vornpro.rc.
namespace vorn::ui_string {

inline constexpr int kWarning = 2;
inline constexpr int kError = 3;
inline constexpr int kSuccess = 21;
inline constexpr int kSelectTests = 101;      // the status line at first, and on Process
inline constexpr int kChooseResults = 102;    // on Results, and when a run starts
inline constexpr int kCheckVersions = 104;
inline constexpr int kFindChanges = 105;
inline constexpr int kValidate = 106;
inline constexpr int kSelectDirectory = 637;
inline constexpr int kSaveChanges = 647;
inline constexpr int kSaveChangesCaption = 648;
inline constexpr int kMachineRequiredCaption = 674;
inline constexpr int kMachineRequired = 675;
inline constexpr int kUserRequiredCaption = 676;
inline constexpr int kUserRequired = 677;
inline constexpr int kPrintLogsCaption = 8018;
inline constexpr int kPrintLogs = 8019;
inline constexpr int kUnableToDisplay = 8100;
inline constexpr int kSystemError = 8101;
inline constexpr int kUtilitiesMenu = 8102;
inline constexpr int kLoadConfigurationTitle = 8103;
inline constexpr int kSaveConfigurationTitle = 8104;
inline constexpr int kConfigurationFilter = 8105;
inline constexpr int kLockFailed = 8106;

}  // namespace vorn::ui_string
