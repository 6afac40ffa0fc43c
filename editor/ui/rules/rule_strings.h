/*
 * Names the numbers that the rules code passes to StringLoader::Text, so that a caption is looked
 * up by meaning and not by a bare number. The values have to match the ids in the string
 * resources, so a change here needs the same change there.
 */
#pragma once
// Numbers of the editor strings the validation rules window and its dialogs show
// (resources/vornedit.rc, resources/vornedit_rules.rc).
namespace vorn::rule_string {

inline constexpr int kCancel = 71;
inline constexpr int kOk = 72;
inline constexpr int kBrowse = 73;
inline constexpr int kAdd = 75;
inline constexpr int kRequired = 84;
inline constexpr int kForbidden = 85;
inline constexpr int kWarning = 86;
inline constexpr int kError = 87;
// Stands in the status line while no line or parameter is selected, and in the window's caption
// field.
inline constexpr int kBlank = 90;
// Delete picks between these two by the number of marked rules: 1 asks with kDeleteOne, 2 or more
// with kDeleteMany.
inline constexpr int kDeleteOne = 100;
inline constexpr int kDeleteMany = 101;
inline constexpr int kSave = 110;
inline constexpr int kNothingSelected = 111;
inline constexpr int kMessage = 115;
inline constexpr int kValidations = 321;
inline constexpr int kOptional = 333;
inline constexpr int kRequirement = 337;
inline constexpr int kNotification = 338;
inline constexpr int kAddFile = 381;
inline constexpr int kEditFile = 382;
inline constexpr int kFileName = 383;
inline constexpr int kFileFound = 386;
inline constexpr int kFileNotFound = 387;
inline constexpr int kFileMessage = 388;
inline constexpr int kAddSection = 391;
inline constexpr int kEditSection = 392;
inline constexpr int kSectionName = 393;
inline constexpr int kSectionHint = 394;
// Asked after a section was added while a line was selected.
inline constexpr int kMoveLines = 396;
inline constexpr int kSectionFound = 397;
inline constexpr int kSectionNotFound = 398;
inline constexpr int kSectionMessage = 399;
inline constexpr int kProgramName = 601;
// First paragraph of the message shown when Delete finds nothing marked; kNothingSelected follows
// it.
inline constexpr int kErrorWord = 604;
inline constexpr int kValidating = 607;
inline constexpr int kAddLine = 661;
inline constexpr int kEditLine = 662;
inline constexpr int kFileLabel = 663;
inline constexpr int kSectionLabel = 664;
inline constexpr int kLineLabel = 665;
inline constexpr int kOptionalPrefix = 666;
inline constexpr int kRequiredPostfix = 667;
inline constexpr int kLineFound = 668;
inline constexpr int kLineNotFound = 669;
inline constexpr int kDeleteCaption = 2101;
inline constexpr int kBadParent = 2102;
inline constexpr int kBadParentCaption = 2103;

}  // namespace vorn::rule_string
