/*
 * Names the numbers by which the settings dialogs find their templates, help contexts and texts in
 * the resources. The same name can stand in two groups with different values, such as
 * kPreferences, which is 1200 as a dialog and 43 as a help context. Both are plain int and go side
 * by side into RunCheckerDialog, so the compiler does not notice a swap.
 */
#pragma once
// The templates of resources/settings.rc, their help contexts and their texts.
namespace vorn {

namespace checker_dialog {
inline constexpr int kAboutEnvironmentFile = 200;
inline constexpr int kEnvironmentFiles = 300;
inline constexpr int kLogging = 600;
inline constexpr int kPreferences = 1200;
inline constexpr int kAutomaticProcessing = 1300;
inline constexpr int kUtilities = 1400;
inline constexpr int kAddUtility = 1500;
inline constexpr int kAddEnvironmentFile = 1537;  // what the file chooser offers besides files
inline constexpr int kSearchCriteria = 1700;
}  // namespace checker_dialog

namespace help_context {
inline constexpr int kEnvironmentFiles = 35;
inline constexpr int kAboutEnvironmentFile = 38;
inline constexpr int kSearchCriteria = 41;
inline constexpr int kPreferences = 43;
inline constexpr int kLogging = 47;
inline constexpr int kAutomaticProcessing = 49;
inline constexpr int kUtilities = 51;
inline constexpr int kAddUtility = 68;
}  // namespace help_context

namespace settings_string {
inline constexpr int kEnvironmentFileNotFound = 507;
inline constexpr int kInvalidFormat = 521;
inline constexpr int kBadVersion = 522;
inline constexpr int kNotExecutable = 523;
inline constexpr int kUnknownError = 524;
inline constexpr int kEnvironmentList = 525;
inline constexpr int kEnvironmentOk = 526;
inline constexpr int kEnvironmentCancel = 527;
inline constexpr int kEnvironmentAdd = 528;
inline constexpr int kEnvironmentRemove = 529;
inline constexpr int kEnvironmentAbout = 530;
inline constexpr int kAutoEnable = 531;
inline constexpr int kAutoTerminate = 532;
inline constexpr int kAutoStartup = 533;
// Three numbers belong to this name, so 535 and 536 are not free although no constant holds them.
inline constexpr int kVersionsSchedule = 534;  // 535 and 536 for changes and validations
inline constexpr int kMaximizeAlways = 537;
inline constexpr int kMaximizeOnWarnings = 538;
inline constexpr int kMaximizeOnErrors = 539;
inline constexpr int kAutoOk = 542;
inline constexpr int kAutoCancel = 543;
inline constexpr int kAutoMinimized = 544;
inline constexpr int kEnvironmentEdit = 554;
inline constexpr int kUnableToCopy = 556;
// Preferences uses this text three times: as the first status line and as the help of OK and of
// Cancel.
inline constexpr int kViewPreferences = 623;
inline constexpr int kUserNameHelp = 624;
inline constexpr int kMachineNameHelp = 625;
inline constexpr int kArchiveAlways = 628;
inline constexpr int kArchiveDaily = 629;
inline constexpr int kArchiveWeekly = 630;
inline constexpr int kArchiveMonthly = 631;
// Not 632: the numbers skip one after monthly, so the help of button 118 cannot be reckoned as 628
// + 4 and has to be named.
inline constexpr int kArchiveOnRequest = 633;
inline constexpr int kBrowseWorkDirectory = 641;
inline constexpr int kRemoveEnvironmentFiles = 642;
inline constexpr int kRemoveEnvironmentFilesCaption = 643;
inline constexpr int kEnvironmentFileFilter = 644;
// A number missing here may be taken in ui_strings.h, whose texts come through the same loader:
// 647 and 648 lie between this one and the next, 674 to 677 further down.
inline constexpr int kLogFileFilter = 646;
inline constexpr int kLogEnabled = 649;       // 650, 651 for the change and validation logs
inline constexpr int kLogName = 653;          // 654, 655
inline constexpr int kLogBrowse = 657;        // 658, 659
// Each of these groups starts four after the one before but covers three logs, so the change log's
// size help is 661 + 1 = 662, while 652, 656 and 660 belong to no log.
inline constexpr int kLogSize = 661;          // 662, 663
inline constexpr int kLoggingButtons = 665;
inline constexpr int kRemoveUtility = 666;
inline constexpr int kRemoveUtilityCaption = 667;
inline constexpr int kInvalidTitle = 668;
inline constexpr int kInvalidTitleCaption = 669;
inline constexpr int kInvalidCommandLine = 670;
inline constexpr int kInvalidCommandLineCaption = 671;
inline constexpr int kSelectUtility = 672;
inline constexpr int kProgramFilter = 673;
inline constexpr int kAddEnvironmentFileTitle = 678;
inline constexpr int kSearchCriteriaReadOnly = 681;
inline constexpr int kSearchCriteriaReadOnlyCaption = 682;
inline constexpr int kSpecifyLogFile = 8300;
inline constexpr int kLogNameError = 8301;
inline constexpr int kLogNameInvalid = 8302;
inline constexpr int kLogNameWithoutDrive = 8303;
inline constexpr int kLogNameRelative = 8304;
inline constexpr int kChangeUtility = 8305;
}  // namespace settings_string

}  // namespace vorn
