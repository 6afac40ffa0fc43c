#pragma once
// Numbers of the texts of version checking, change detection, archiving and program start in
// resources/checks.rc.
namespace vorn::checks_string {

inline constexpr int kWarning = 2;
inline constexpr int kError = 3;
inline constexpr int kNote = 12;
inline constexpr int kCritical = 20;

inline constexpr int kExpectedVersionInvalid = 600;
inline constexpr int kFileNotFound = 601;
inline constexpr int kSize = 602;
inline constexpr int kExpected = 603;
inline constexpr int kDatestamp = 604;
inline constexpr int kDatestampLower = 605;
inline constexpr int kDatestampHigher = 606;
inline constexpr int kSizeDifferent = 617;
inline constexpr int kShouldBeDifferent = 702;

inline constexpr int kArchivedHeading = 610;
inline constexpr int kUnableToArchive = 612;
inline constexpr int kNoPriorRecord = 613;
inline constexpr int kDeletedLine = 614;
inline constexpr int kNewLine = 615;
inline constexpr int kUnableToOpenTarget = 616;
inline constexpr int kNotChanged = 685;
inline constexpr int kArchiveNowQuestion = 8530;
inline constexpr int kArchiveNowCaption = 8531;

// The reason a program did not start: 8500 plus the start's answer, for the answers that
// have a text of their own; 8599 for every other answer.
inline constexpr int kFirstStartFailure = 8500;
inline constexpr int kUnknownStartFailure = 8599;

}  // namespace vorn::checks_string
