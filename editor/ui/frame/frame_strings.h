#pragma once
// Numbers of the strings in resources/vornedit.rc that the frame and its windows use (the
// core's are in editor/core/editor_strings.h).
namespace vorn::frame_string {

inline constexpr int kTitle = 6;               // "VORN PRO Rules Editor"
inline constexpr int kResourceFailure = 22;    // shown whenever another string is missing
inline constexpr int kOutOfMemory = 23;
inline constexpr int kLevelOk = 62;            // "OK", then 64 "Warning" and 65 "Error"
inline constexpr int kLevelWarning = 64;
inline constexpr int kLevelError = 65;
inline constexpr int kCancel = 71;
inline constexpr int kOk = 72;
inline constexpr int kBrowse = 73;
inline constexpr int kAdd = 75;
inline constexpr int kDeleteOne = 100;         // "Are you sure you want to delete this entry?"
inline constexpr int kDeleteMany = 101;
inline constexpr int kFastPath = 305;          // "Fastpath= %s"

inline constexpr int kCreationTitle = 2050;    // "VORN Environment Editor"
inline constexpr int kProgramName = 2051;      // "VORN PRO Editor"
inline constexpr int kOneInstance = 2052;
inline constexpr int kUnableToDisplay = 2054;  // "Unable to display view"
inline constexpr int kSystemError = 2055;
inline constexpr int kDeleteVersionCaption = 2056;
inline constexpr int kDeleteMonitorCaption = 2057;
inline constexpr int kUnsupportedSearch = 2058;
inline constexpr int kFastPathQuestion = 2059;
inline constexpr int kIncludePath = 2060;
inline constexpr int kReadOnly = 2061;
inline constexpr int kFileNotFound = 2063;     // "%s: file not found"

}  // namespace vorn::frame_string
