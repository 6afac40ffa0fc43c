/*
 * Shows the document's messages in a multiple-selection list and edits them directly in the
 * document. The selection lives in two places: the selected flags of the messages, with
 * none_selected_ for "[None]", and the list control. OnSelectionChanged copies the list into the
 * flags; Add, Edit and Delete change the flags and the messages, and Fill then rebuilds the list
 * from them. List items carry message ids, because positions shift when messages are added, moved
 * or deleted. ShowErrorMessages runs the dialog and afterwards renumbers the messages or repairs
 * the caller's reference.
 */
#include "editor/ui/messages/error_messages_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/dialog.h"
#include "editor/core/editor_context.h"
#include "editor/core/text_format.h"
#include "editor/core/validation_tree.h"
#include "editor/ui/messages/delete_confirmation_dialog.h"
#include "editor/ui/messages/message_edit_dialog.h"
#include "editor/ui/messages/message_strings.h"
#include "editor/ui/rules/rules_frame.h"
#include "editor/ui/rules/rules_resources.h"
#include "platform/host.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

// A list shows this many items; a selection further down is scrolled to the top.
constexpr int kVisibleItems = 22;
// The dialog is never made smaller than this, in pixels.
constexpr Size kSmallest{130, 100};
// The longest text shown whole in the delete confirmation; a longer one is cut to 30.
constexpr std::size_t kWholeTextInConfirmation = 29;
constexpr std::size_t kCutTextInConfirmation = 30;

class ErrorMessages final : public DialogProcedure {
 public:
  ErrorMessages(RulesServices& services, MessagesMode mode, MessageId reference,
                const PendingMessageChoice& pending)
      : services_(services),
        document_(services.editor.document),
        strings_(services.editor.strings),
        mode_(mode),
        reference_(reference),
        pending_(pending) {}

  // Meaningful after Confirm has run; until then it is kNoMessage.
  MessageId choice() const { return choice_; }

  void OnInit(Dialog& dialog) override {
    const bool select = mode_ == MessagesMode::kSelect;
    dialog.SetMessageHook(services_.help_hook);
    dialog.SetCaption(strings_.Text(select ? message_string::kSelectTitle : message_string::kViewTitle));
    dialog.SetDlgItemText(kIdOk, strings_.Text(select ? message_string::kSelect : message_string::kOk));
    dialog.SetDlgItemText(kIdCancel, strings_.Text(message_string::kCancel));
    dialog.SetDlgItemText(messages_item::kAdd, strings_.Text(message_string::kAdd));
    dialog.SetDlgItemText(messages_item::kEdit, strings_.Text(message_string::kEdit));
    dialog.SetDlgItemText(messages_item::kDelete, strings_.Text(message_string::kDelete));
    dialog.item(messages_item::kWho).Show(!select);
    dialog.Center();
    dialog.SetStatusLine(messages_item::kHint, 2);
    dialog.SetStatusText(strings_.Text(select ? message_string::kSelectHint : message_string::kViewHint));
    // Needs the status line set above, since the list's height is measured down to it.
    Layout(dialog);
    ClearSelections();
    // The flags may be left over from an earlier run, so they were cleared first. A reference to a
    // message that no longer exists starts on "[None]", as view mode does.
    if (select && MessageExists(document_.messages, reference_)) {
      document_.messages[MessageIndex(document_.messages, reference_)].selected = true;
    } else {
      none_selected_ = true;
    }
    Fill(dialog);
    dialog.SetFocus(messages_item::kList);
  }
  void OnResize(Dialog& dialog, ShowState state) override {
    const Size size = dialog.client_size();
    // Applies to the normal state alone; in other states the layout simply follows the client
    // size. Just the dimension that is too small is raised: 120 by 300 becomes 130 by 300.
    if (state == ShowState::kNormal && (size.width < kSmallest.width || size.height < kSmallest.height)) {
      // Growing it back lays it out again.
      dialog.SetClientSize(Size{std::max(size.width, kSmallest.width), std::max(size.height, kSmallest.height)});
      return;
    }
    Layout(dialog);
  }

  // Rebuilds the flags from the whole list rather than from the item that changed. "[None]" and
  // messages can be selected together, so both kinds of flag may be set at once.
  void OnSelectionChanged(Dialog& dialog, int id) override {
    if (id != messages_item::kList) return;
    ClearSelections();
    Control& list = dialog.item(messages_item::kList);
    for (const int index : list.GetSelItems()) {
      const MessageId message = ItemMessage(list, index);
      if (message == kNoMessage) {
        none_selected_ = true;
      } else {
        document_.messages[MessageIndex(document_.messages, message)].selected = true;
      }
    }
    UpdateButtons(dialog);
    ShowUseCount(dialog);
  }
  // A double-click on "[None]" does nothing, because Edit returns when there is no message.
  void OnDoubleClicked(Dialog& dialog, int id) override {
    if (id == messages_item::kList) Edit(dialog);
  }
  // The keys call the methods directly, whether or not the matching button is enabled, which is
  // why Delete tests the selection itself.
  bool OnKey(Dialog& dialog, int id, const KeyStroke& stroke) override {
    if (id != messages_item::kList) return false;
    if (stroke.IsDown(vk::kInsert)) {
      Add(dialog);
      return true;
    }
    if (stroke.IsDown(vk::kDelete)) {
      Delete(dialog);
      return true;
    }
    return false;
  }
  void OnClicked(Dialog& dialog, int id) override {
    switch (id) {
      case kIdOk:
        Confirm(dialog);
        break;
      case kIdCancel:
        dialog.End(0);
        break;
      case messages_item::kAdd:
        Add(dialog);
        break;
      case messages_item::kEdit:
        Edit(dialog);
        break;
      case messages_item::kDelete:
        Delete(dialog);
        break;
      case messages_item::kWho:
        Who(dialog);
        break;
      default:
        break;
    }
  }

 private:
  // Fill stores the id in the item data, with kNoMessage for "[None]", so an item leads to its
  // message whatever its position.
  static MessageId ItemMessage(const Control& list, int index) {
    return static_cast<MessageId>(list.GetItemData(index));
  }
  // The message of the first selected item; kNoMessage for "[None]" or no selection.
  static MessageId FirstSelected(const Control& list) {
    // "[None]" is the first item, so when it is selected along with messages it wins and the
    // result is kNoMessage.
    const std::vector<int> selected = list.GetSelItems();
    return selected.empty() ? kNoMessage : ItemMessage(list, selected.front());
  }

  // Resets both halves of the selection state. The list control is left alone; callers that change
  // the selection themselves call Fill afterwards.
  void ClearSelections() {
    none_selected_ = false;
    for (Message& message : document_.messages) message.selected = false;
  }

  // Puts the buttons in a column 10 pixels from the right edge, all as large as OK, and gives the
  // list the rest. With a client width of 400 and an OK button of 75 by 25, left is 315, the
  // button tops are 6, 34, 80, 108, 136 and 173, and the list is 291 wide.
  void Layout(Dialog& dialog) {
    const Size client = dialog.client_size();
    const Rect ok = dialog.item(kIdOk).rect();
    const int h = ok.height;
    const int left = client.width - 10 - ok.width;
    const struct {
      int id;
      int top;
    } buttons[] = {{kIdOk, 6},
                   {kIdCancel, h + 9},
                   {messages_item::kAdd, 2 * h + 30},
                   {messages_item::kEdit, 3 * h + 33},
                   {messages_item::kDelete, 4 * h + 36},
                   {messages_item::kWho, 5 * h + 48}};
    for (const auto& button : buttons) {
      dialog.item(button.id).SetRect(Rect{left, button.top, ok.width, h});
    }
    const Control* hint = dialog.status_line();
    // Without a status line the list reaches down to the bottom margin of the client area.
    const int hint_top = hint != nullptr ? hint->rect().y : client.height;
    dialog.item(messages_item::kList)
        .SetRect(Rect{4, 4, std::max(left - 20 - 4, 0), std::max(hint_top - 4 - 4, 0)});
  }

  // Rebuilds the list from the flags, so callers must set the selection before calling it. It also
  // refreshes each message's list_index, the scroll width, the buttons and the use count.
  void Fill(Dialog& dialog) {
    Control& list = dialog.item(messages_item::kList);
    // Read before the list is emptied, because the scroll position is restored from it below.
    const int top = list.GetTopIndex();
    list.ResetContent();
    const std::string none = strings_.Text(message_string::kNone);
    std::size_t widest = none.size();
    const int none_index = list.AddString(none);
    list.SetItemData(none_index, kNoMessage);
    if (none_selected_) list.SetSel(true, none_index);
    for (Message& message : document_.messages) {
      const int index = list.AddString(message.text);
      list.SetItemData(index, static_cast<std::intptr_t>(message.id));
      if (message.selected) list.SetSel(true, index);
      message.list_index = index;
      widest = std::max(widest, message.text.size());
    }
    // Estimates the scroll width from the longest text: 60 characters at a base unit of 8 give 480
    // pixels.
    list.SetHorizontalExtent(static_cast<int>(widest) * dialog.base_units().x);
    const std::vector<int> selected = list.GetSelItems();
    if (!selected.empty()) {
      const int first = selected.front();
      // Keeps the old scroll position while the first selected item is near it. With top 10, item
      // 20 leaves the list at 10, while item 5 or item 40 becomes the top item.
      list.SetTopIndex(first < top || first > top + kVisibleItems ? first : top);
      list.SetCaretIndex(first);
    } else {
      list.SetTopIndex(top);
    }
    UpdateButtons(dialog);
    ShowUseCount(dialog);
  }

  // Edit and Delete need a message as the first selected item. Who is also enabled with nothing
  // selected, since it then clears the rule marks; with several items it is disabled, as it
  // handles one message.
  void UpdateButtons(Dialog& dialog) {
    const Control& list = dialog.item(messages_item::kList);
    const bool message = FirstSelected(list) != kNoMessage;
    dialog.item(messages_item::kEdit).Enable(message);
    dialog.item(messages_item::kDelete).Enable(message);
    dialog.item(messages_item::kWho)
        .Enable(mode_ == MessagesMode::kView && list.GetSelCount() <= 1);
  }

  void ShowUseCount(Dialog& dialog) {
    const Control& list = dialog.item(messages_item::kList);
    // With nothing selected the hint line keeps its previous text.
    if (list.GetSelCount() == 0) return;
    const MessageId message = FirstSelected(list);
    const int uses = CountMessageUses(document_, message, pending_);
    const int text = message == kNoMessage ? message_string::kNoneUseCount : message_string::kUseCount;
    dialog.SetStatusText(FormatText(strings_.Text(text), uses));
  }

  // The new message stays outside the document until OK, so Cancel just drops it. EditMessage
  // marks the document modified.
  void Add(Dialog& dialog) {
    Message message = NewMessage(document_, "");
    if (EditMessage(services_, &dialog, message, true) == 1) {
      ClearSelections();
      // The flag has to be set before the message is moved into the list, because Fill selects the
      // item from it.
      message.selected = true;
      PlaceMessage(document_.messages, std::move(message));
      Fill(dialog);
    }
    dialog.SetFocus(messages_item::kList);
  }

  void Edit(Dialog& dialog) {
    const MessageId id = FirstSelected(dialog.item(messages_item::kList));
    if (id == kNoMessage) return;
    // The text is changed in place. This reference must not be used once the message has been
    // taken out of the list below.
    Message& message = document_.messages[MessageIndex(document_.messages, id)];
    if (EditMessage(services_, &dialog, message, false) == 1) {
      ClearSelections();
      // The message is taken out and placed again, so that PlaceMessage chooses its position for
      // the new text. This happens after every OK, even with an unchanged text.
      const std::size_t index = MessageIndex(document_.messages, id);
      Message edited = TakeRule(document_.messages, index);
      edited.selected = true;
      PlaceMessage(document_.messages, std::move(edited));
      Fill(dialog);
    }
    dialog.SetFocus(messages_item::kList);
  }

  // Builds the question for one message. The selected count is the one for the whole deletion, not
  // what is left, so the last of three messages is still offered Yes to All.
  DeleteConfirmation Confirmation(const Message& message, int selected) {
    DeleteConfirmation confirmation;
    confirmation.title = strings_.Text(message_string::kDeleteTitle);
    confirmation.lines[0] = strings_.Text(message_string::kDeleteQuestion);
    // A text of 29 characters is shown whole; one of 40 uses the long form with its first 30
    // characters.
    confirmation.lines[1] =
        message.text.size() <= kWholeTextInConfirmation
            ? FormatText(strings_.Text(message_string::kShortText), message.text.c_str())
            : FormatText(strings_.Text(message_string::kLongText),
                         message.text.substr(0, kCutTextInConfirmation).c_str());
    confirmation.lines[2] = FormatText(strings_.Text(message_string::kUseCount),
                                       CountMessageUses(document_, message.id, pending_));
    confirmation.selected = selected;
    return confirmation;
  }

  // Asks about the selected messages one by one and deletes as it goes. Cancel stops the loop but
  // does not bring back what was already deleted.
  void Delete(Dialog& dialog) {
    Control& list = dialog.item(messages_item::kList);
    if (FirstSelected(list) == kNoMessage) return;
    const int selected = list.GetSelCount();
    // The ids are collected first, since deleting changes the vector that is being walked.
    std::vector<MessageId> doomed;
    for (const Message& message : document_.messages) {
      if (message.selected) doomed.push_back(message.id);
    }
    bool to_all = false;
    bool kept = false;
    bool remembered = false;
    MessageId before_first = kNoMessage;
    for (const MessageId id : doomed) {
      // Looked up anew for each id, because earlier deletions shift the positions.
      const std::size_t index = MessageIndex(document_.messages, id);
      if (!to_all) {
        const DeleteAnswer answer =
            ConfirmDelete(services_, &dialog, Confirmation(document_.messages[index], selected));
        if (answer == DeleteAnswer::kCancel) {
          // Messages that survive keep their selected flags, so after No or Cancel the list still
          // shows them selected.
          kept = true;
          break;
        }
        if (answer == DeleteAnswer::kNo) {
          kept = true;
          continue;
        }
        // From here on the remaining messages are deleted without a question.
        to_all = answer == DeleteAnswer::kYesToAll;
      }
      if (!remembered) {
        // Remembers the neighbour above the first deleted message, to be selected at the end.
        // Deleting messages 2 and 4 of five selects message 1; if the first in the list goes,
        // there is no neighbour and "[None]" is selected.
        before_first = index > 0 ? document_.messages[index - 1].id : kNoMessage;
        remembered = true;
      }
      DeleteMessage(document_, id);
      // Marked at each deletion, so the document counts as modified even if a later question is
      // cancelled.
      SetModified(services_.editor, true);
    }
    // When all were deleted no flag is left set, so a new selection is chosen here.
    if (!kept) {
      ClearSelections();
      if (before_first != kNoMessage && MessageExists(document_.messages, before_first)) {
        document_.messages[MessageIndex(document_.messages, before_first)].selected = true;
      } else {
        none_selected_ = true;
      }
    }
    Fill(dialog);
    dialog.SetFocus(messages_item::kList);
  }

  // Marks the rules before the rules window is refilled, so that the refill can show the marks.
  // With "[None]" selected the rules are matched against kNoMessage. It ends with 1 like OK, so
  // the messages are renumbered as well.
  void Who(Dialog& dialog) {
    const Control& list = dialog.item(messages_item::kList);
    if (list.GetSelCount() == 0) {
      ClearRuleMarks(document_.files);
    } else {
      MarkRulesUsingMessage(document_, FirstSelected(list));
    }
    services_.frame.RefillRulesWindow();
    dialog.End(1);
  }

  // View mode accepts any number of selected items; the choice it records is read by
  // ShowErrorMessages in select mode alone.
  void Confirm(Dialog& dialog) {
    const Control& list = dialog.item(messages_item::kList);
    if (mode_ == MessagesMode::kSelect && list.GetSelCount() > 1) {
      // The refusal appears in the editor's own status line, so the use count in this dialog's
      // hint line stays.
      services_.editor.view.SetStatusText(strings_.Text(message_string::kOnlyOneEntry));
      services_.editor.host.MessageBeep(Beep::kExclamation);
      dialog.SetFocus(messages_item::kList);
      return;
    }
    choice_ = FirstSelected(list);
    dialog.End(1);
  }

  RulesServices& services_;
  Document& document_;
  StringLoader& strings_;
  MessagesMode mode_;
  MessageId reference_;
  // Borrowed from the caller. A default argument of ShowErrorMessages lives until that call
  // returns, which covers the whole run.
  const PendingMessageChoice& pending_;
  bool none_selected_ = false;
  MessageId choice_ = kNoMessage;
};

}  // namespace

int ShowErrorMessages(RulesServices& services, Dialog* owner, MessagesMode mode,
                      MessageId* reference, const PendingMessageChoice& pending) {
  // Select mode without a reference to write to falls back to view mode.
  const bool select = mode == MessagesMode::kSelect && reference != nullptr;
  ErrorMessages messages(services, select ? MessagesMode::kSelect : MessagesMode::kView,
                         select ? *reference : kNoMessage, pending);
  const int result = services.frame.RunDialog(rules_dialog::kErrorMessages,
                                              rules_help::kErrorMessages, messages, owner);
  Document& document = services.editor.document;
  if (result == 1) {
    RenumberMessages(document.messages);
    if (select) *reference = messages.choice();
    return 1;
  }
  // Reached on Cancel and on a failed start. Deletions made before Cancel stand, so the caller's
  // reference could otherwise name a message that is gone.
  if (select && !MessageExists(document.messages, *reference)) *reference = kNoMessage;
  return 0;
}

}  // namespace vorn
