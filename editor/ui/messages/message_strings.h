/*
 * Ties names to string table numbers, which must agree with the resource file.
 */
#pragma once
// Numbers of the editor strings the error messages dialogs show (resources/vornedit.rc).
namespace vorn::message_string {

inline constexpr int kCancel = 71;
inline constexpr int kOk = 72;
inline constexpr int kAdd = 75;
inline constexpr int kEdit = 112;
inline constexpr int kDelete = 113;
inline constexpr int kSelect = 114;
inline constexpr int kYes = 116;
inline constexpr int kNo = 117;
inline constexpr int kYesToAll = 118;
// The Cancel of the delete confirmation; the list and edit dialogs use kCancel.
inline constexpr int kCancelButton = 119;
inline constexpr int kViewTitle = 461;
inline constexpr int kSelectTitle = 462;
inline constexpr int kSelectHint = 463;
inline constexpr int kViewHint = 464;
inline constexpr int kNone = 465;
inline constexpr int kDeleteTitle = 466;
inline constexpr int kDeleteQuestion = 467;
// This text and the next three are format strings: these two take a text, the use counts a number,
// so the placeholders must stay when the wording changes.
inline constexpr int kShortText = 468;  // "<< %s >>"
inline constexpr int kLongText = 469;   // "<< %30s.. >>"
inline constexpr int kUseCount = 470;
inline constexpr int kNoneUseCount = 471;
inline constexpr int kAddTitle = 481;
inline constexpr int kEditTitle = 482;
inline constexpr int kMessageLabel = 483;
inline constexpr int kAddHint = 484;
inline constexpr int kEditHint = 485;
inline constexpr int kOnlyOneEntry = 2104;

}  // namespace vorn::message_string
