#pragma once
// The parameter dialog (900): one keyword or positional parameter rule of a line, its
// condition and values, requirement, notification level and message.
//
// The dialog works on a copy. The value field is checked by the core's value syntax on every
// change (silently) and on OK, where an error shows its text in the hint line, puts the
// focus on the value field and keeps the dialog open; so does an empty name (361 for a
// positional parameter, 362 for a keyword). The name and value fields refuse '|' (the
// file's field separator) with the exclamation sound, and a blank as the first character of
// an empty field. A positional parameter cannot be Optional; its position is chosen from 1
// to one more than the highest position of the line. The hint line explains the focused
// field and the chosen condition; the preview line shows the line with the parameter placed
// among its others, in capitals.
//
// On OK the record takes the copy when they differ, the document is marked modified when
// they differed or the record is new, a keyword parameter's position becomes 0 and the
// unused value slots become "0" of type 'n'. Cancel leaves the record as it was. Only one
// parameter dialog is open at a time: a second call answers 0 at once.
#include "editor/core/document.h"

namespace vorn {

class Dialog;
struct RulesServices;

namespace parameter_item {
inline constexpr int kPreview = 101;
inline constexpr int kNameLabel = 103;
inline constexpr int kName = 104;
inline constexpr int kConditionLabel = 105;
inline constexpr int kCondition = 106;
inline constexpr int kValueLabel = 107;
inline constexpr int kValue = 108;
inline constexpr int kPositional = 109;
inline constexpr int kRequirementFrame = 110;
inline constexpr int kRequired = 111;
inline constexpr int kOptional = 112;
inline constexpr int kForbidden = 113;
inline constexpr int kNotificationFrame = 114;
inline constexpr int kOk = 115;
inline constexpr int kWarning = 116;
inline constexpr int kError = 117;
inline constexpr int kMessage = 118;
inline constexpr int kPositionFrame = 119;
inline constexpr int kPosition = 120;
inline constexpr int kHint = 121;
inline constexpr int kPathPrefix = 122;
}  // namespace parameter_item

// line is the parameter's line without the parameter itself (an edited parameter has been
// taken out of it). 1 for OK, 0 for Cancel.
int EditParameter(RulesServices& services, Dialog* owner, ParameterRule& record,
                  const LineRule& line, bool editing);

}  // namespace vorn
