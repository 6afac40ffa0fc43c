#pragma once
// The message edit dialog (1700): the text of one error message, at most 256 characters.
//
// It works on a copy. Adding, OK starts disabled and is enabled only while the text is not
// empty; OK stores the text and marks the document modified. Editing, OK stores a changed
// text and marks the document modified; an unchanged one changes nothing. Cancel changes
// nothing.
#include "editor/core/document.h"

namespace vorn {

class Dialog;
struct RulesServices;

namespace message_edit_item {
inline constexpr int kLabel = 101;
inline constexpr int kText = 102;
inline constexpr int kHint = 103;
}  // namespace message_edit_item

// 1 for OK, 0 for Cancel (also when the dialog could not be shown).
int EditMessage(RulesServices& services, Dialog* owner, Message& message, bool adding);

}  // namespace vorn
