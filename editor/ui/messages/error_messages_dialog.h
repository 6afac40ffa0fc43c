#pragma once
// The error messages dialog (1000) in its two modes: view mode, from the menu, to maintain
// the document's message list; select mode, from a rule dialog's Message button, to choose
// the message of one rule.
//
// The list shows "[None]" and then every message in list order; several items can be
// selected. Add, Edit (or a double-click, or Enter on the list) and Delete work at once on
// the document and mark it modified; Cancel does not undo them. Ins acts as Add, Del as
// Delete. The hint line shows how many validations use the first selected item, counting a
// choice pending in the open rule dialog. Who (view mode) marks the rules that use the
// selected message, asks the rules window to show them and closes the dialog.
//
// After OK the messages are renumbered 1, 2, 3 ... In select mode OK (Select) with more
// than one item selected refuses with a status line error and stays; otherwise the selected
// message (none for "[None]") becomes the reference. A Cancel in select mode leaves the
// reference as it was, unless its message was deleted meanwhile: then it becomes none.
#include "editor/core/document.h"
#include "editor/core/message_list.h"

namespace vorn {

class Dialog;
struct RulesServices;

namespace messages_item {
inline constexpr int kList = 101;
inline constexpr int kAdd = 102;
inline constexpr int kEdit = 103;
inline constexpr int kDelete = 104;
inline constexpr int kHint = 105;
inline constexpr int kWho = 106;
}  // namespace messages_item

enum class MessagesMode { kView, kSelect };

// 1 for OK, 0 for Cancel (also when the dialog could not be shown). reference is used in
// select mode only; pending is the choice of the rule dialog that is open (if any).
int ShowErrorMessages(RulesServices& services, Dialog* owner, MessagesMode mode,
                      MessageId* reference, const PendingMessageChoice& pending = {});

}  // namespace vorn
