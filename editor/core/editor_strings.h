#pragma once
// Numbers of the editor's strings in resources/vornedit.rc that the core uses.
namespace vorn::editor_string {

inline constexpr int kFileFilter = 1;         // "VORN PRO rules files (*.kor)|*.kor|..."
inline constexpr int kOpenError = 2;          // "Open error on %s"
inline constexpr int kTitleWithPath = 5;      // "VORN PRO Rules Editor - %s"
inline constexpr int kEditorName = 12;        // "VornEdit"
inline constexpr int kSavePrompt = 13;        // "%s has been modified. ..."
inline constexpr int kBlank = 90;             // " "
inline constexpr int kSaving = 302;           // "Saving file .."
inline constexpr int kSaved = 303;            // "File saved"
inline constexpr int kModified = 401;         // "Modified"
inline constexpr int kLevelLetterOk = 66;     // "O", then "W" and "E"

// Texts of the editor without a number of their own in the original program.
inline constexpr int kCouldNotOpen = 2001;
inline constexpr int kEditorError = 2002;
inline constexpr int kConvertQuestion = 2003;
inline constexpr int kUnsupportedFormat = 2004;
inline constexpr int kOpenTitle = 2005;
inline constexpr int kWriteError = 2006;
inline constexpr int kLineTooLong = 2007;
inline constexpr int kRecordUnwritable = 2008;
inline constexpr int kLoadLosses = 2009;
inline constexpr int kNoteLine = 2010;
inline constexpr int kMoreNotes = 2011;
inline constexpr int kNotReadBack = 2012;
inline constexpr int kNoteListNotEnded = 2020;  // then one per LoadNoteKind, in its order

// vornkor lint.
inline constexpr int kLintLongerThanChecker = 2040;
inline constexpr int kLintLongerThanEditor = 2041;
inline constexpr int kLintNoStamp = 2042;
inline constexpr int kLintWrongStamp = 2043;
inline constexpr int kLintUnsupportedFormat = 2044;
inline constexpr int kLintFastPath = 2045;
inline constexpr int kLintDuplicateEntry = 2046;
inline constexpr int kLintNoFormat = 2047;
inline constexpr int kLintByteOrderMark = 2048;
inline constexpr int kLintForeignStamp = 2049;

}  // namespace vorn::editor_string
