#pragma once
// The result views' templates, items, texts and help contexts (resources/results.rc).
namespace vorn {

namespace result_dialog {
inline constexpr int kChanges = 400;
inline constexpr int kViewResults = 800;
inline constexpr int kValidationResults = 1000;  // also the versions view
}  // namespace result_dialog

namespace result_help {
inline constexpr int kViewResults = 25;
inline constexpr int kVersions = 26;
inline constexpr int kChanges = 29;
inline constexpr int kValidations = 32;
}  // namespace result_help

// View Results (dialog 800).
namespace view_results_item {
inline constexpr int kVersions = 101;  // the three tests' buttons, in test order
inline constexpr int kChanges = 102;
inline constexpr int kValidations = 103;
inline constexpr int kExit = 104;
inline constexpr int kHelp = 105;
inline constexpr int kVersionsLight = 106;  // the three tests' lights, in test order
inline constexpr int kChangesLight = 107;
inline constexpr int kValidationsLight = 108;
inline constexpr int kStatusLine = 109;
}  // namespace view_results_item

// Validation Results (dialog 1000) and Changes (dialog 400) share their items.
namespace result_view_item {
inline constexpr int kFileList = 102;
inline constexpr int kTableLabel = 103;
inline constexpr int kTable = 104;
inline constexpr int kExit = 105;
inline constexpr int kHelp = 106;
inline constexpr int kDetails = 107;
inline constexpr int kStatusLine = 108;
}  // namespace result_view_item

namespace result_string {
inline constexpr int kResultsClosed = 103;  // the main window's status line afterwards
inline constexpr int kChooseView = 201;
inline constexpr int kSelectVersionFile = 301;
inline constexpr int kSelectChangedFile = 401;
inline constexpr int kChangesExit = 402;
inline constexpr int kChangesHelp = 403;
inline constexpr int kChangesDetails = 404;
inline constexpr int kSelectValidatedFile = 501;
inline constexpr int kClickValidatedLines = 502;
inline constexpr int kClickFindingLines = 503;
inline constexpr int kViewResultsExit = 545;
inline constexpr int kViewResultsHelp = 546;
inline constexpr int kChooseChanges = 547;
inline constexpr int kChooseVersions = 548;
inline constexpr int kChooseValidations = 549;
inline constexpr int kValidationExit = 551;
inline constexpr int kValidationHelp = 552;
inline constexpr int kValidationDetails = 553;
}  // namespace result_string

}  // namespace vorn
