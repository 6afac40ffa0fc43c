/*
 * Runs the error messages dialog, together with its text dialog and delete confirmation, on a
 * document in memory, and checks the messages, the rules that refer to them and what the dialogs
 * show. ShowErrorMessages returns only when its dialog has ended, so the user's part is scripted
 * beforehand in an ExpectDialog callback; a nested dialog is scripted inside that callback, before
 * the click or key that opens it. Rules hold a message's id, while its number follows from its
 * place in the list, so both are checked after a change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/core/save_document.h"
#include "editor/ui/messages/delete_confirmation_dialog.h"
#include "editor/ui/messages/error_messages_dialog.h"
#include "editor/ui/messages/message_edit_dialog.h"
#include "editor/ui/rules/file_rule_dialog.h"
#include "editor_ui/rules_fixture.h"

namespace vorn {
namespace {

using testing::MakeFile;
using testing::MakeLine;

// Adds rules that use a message and short ways to read the dialog. The dialogs are told apart by
// template: 1000 is the message list, 1700 the text of one message and 1800 the delete
// confirmation.
class ErrorMessagesTest : public testing::RulesFixture {
 protected:
  // Three rules (a file, a line and a parameter) using message; the unnamed section none.
  void ThreeRulesUse(MessageId message) {
    editor_.document.files.push_back(MakeFile("config.sys"));
    // This refers into the vector, so no further file may be added while it is in use.
    FileRule& file = editor_.document.files.back();
    file.message = message;
    LineRule line = MakeLine("FILES");
    line.message = message;
    ParameterRule parameter;
    parameter.name = "/S:";
    parameter.message = message;
    // The parameter refers to the message twice, for itself and for its value, but counts as one
    // validation. The expected count is therefore 3 and not 4.
    parameter.value_message = message;
    line.parameters.push_back(parameter);
    // The line is copied here, so its parameter had to be added before. MakeFile must have made
    // the unnamed section at index 0.
    file.sections[0].lines.push_back(line);
  }
  static std::vector<std::string> Items(Dialog& d) {
    std::vector<std::string> texts;
    for (const ListItem& item : d.item(messages_item::kList).items()) texts.push_back(item.text);
    return texts;
  }
  static std::string Hint(Dialog& d) { return d.GetDlgItemText(messages_item::kHint); }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const Message& message : editor_.document.messages) texts.push_back(message.text);
    return texts;
  }
};

TEST_F(ErrorMessagesTest, AnEmptyListShowsNoneAloneInViewMode) {
  dialogs_.ExpectDialog(1000, [](Dialog& d) {
    EXPECT_EQ(d.caption(), "Error Messages - View");
    // "[None]" is a row of its own and not a message. It takes row 0, so the message at index n of
    // the document stands in row n + 1.
    EXPECT_EQ(Items(d), std::vector<std::string>{"[None]"});
    EXPECT_EQ(d.item(messages_item::kList).GetSelItems(), std::vector<int>{0});
    EXPECT_TRUE(d.item(messages_item::kWho).visible());
    EXPECT_FALSE(d.item(messages_item::kEdit).enabled());
    EXPECT_EQ(Hint(d), "[None] means no extended message provided on error.  Currently 0 validations have no message defined");
    ASSERT_TRUE(Click(d, kIdOk));
  });
  // The result is 1 when the dialog ends with OK and 0 when it is cancelled.
  EXPECT_EQ(ShowErrorMessages(services_, nullptr, MessagesMode::kView, nullptr), 1);
  EXPECT_EQ(frame_.help_contexts, std::vector<int>{169});
}

TEST_F(ErrorMessagesTest, TheDialogKeepsItsButtonsInOneColumnAndItsSmallestSize) {
  dialogs_.ExpectDialog(1000, [](Dialog& d) {
    // At a width of 400 the buttons end at 390, which leaves a margin of 10. The list takes the
    // rest: it stops 20 pixels left of the buttons and 4 above the hint.
    ResizeWindow(d, ShowState::kNormal, Size{400, 300});
    const Rect ok = d.item(kIdOk).rect();
    EXPECT_EQ(ok.right(), 390);
    EXPECT_EQ(ok.y, 6);
    EXPECT_EQ(d.item(messages_item::kWho).rect().y, 5 * ok.height + 48);
    EXPECT_EQ(d.item(messages_item::kList).rect().right(), ok.x - 20);
    EXPECT_EQ(d.item(messages_item::kList).rect().bottom(), d.item(messages_item::kHint).rect().y - 4);
    ResizeWindow(d, ShowState::kNormal, Size{50, 40});
    // 50 by 40 is below the smallest size in both directions, so the window is held at 130 by 100.
    EXPECT_EQ(d.client_size(), (Size{130, 100}));
    ASSERT_TRUE(Click(d, kIdCancel));
  });
  ShowErrorMessages(services_, nullptr, MessagesMode::kView, nullptr);
}

TEST_F(ErrorMessagesTest, SelectModeReturnsTheChosenMessageAndRenumbers) {
  AddMessage("Alpha");
  const MessageId beta = AddMessage("Beta");
  // A number that does not fit the position makes the renumbering visible: Alpha, first in the
  // list, has to come back as 1.
  editor_.document.messages[0].number = 7;
  MessageId reference = kNoMessage;
  dialogs_.ExpectDialog(1000, [](Dialog& d) {
    EXPECT_EQ(d.caption(), "Error Messages - Select");
    EXPECT_EQ(d.GetDlgItemText(kIdOk), "&Select");
    EXPECT_FALSE(d.item(messages_item::kWho).visible());
    // The reference is kNoMessage on entry, so the dialog opens with "[None]" selected.
    EXPECT_EQ(d.item(messages_item::kList).GetSelItems(), std::vector<int>{0});
    ASSERT_TRUE(SelectItem(d, messages_item::kList, 2));
    ASSERT_TRUE(Click(d, kIdOk));
  });
  EXPECT_EQ(ShowErrorMessages(services_, nullptr, MessagesMode::kSelect, &reference), 1);
  // The caller gets the message's id, which stays the same when the numbers change.
  EXPECT_EQ(reference, beta);
  EXPECT_EQ(MessageNumber(editor_.document.messages, beta), 2);
  EXPECT_EQ(editor_.document.messages[0].number, 1);
}

TEST_F(ErrorMessagesTest, SelectingTwoItemsKeepsTheDialogOpenWithAStatusLineError) {
  AddMessage("Alpha");
  AddMessage("Beta");
  // The reference names Alpha, so row 1 is selected when the dialog opens.
  MessageId reference = editor_.document.messages[0].id;
  dialogs_.ExpectDialog(1000, [this](Dialog& d) {
    EXPECT_EQ(d.item(messages_item::kList).GetSelItems(), std::vector<int>{1});
    ASSERT_TRUE(SetSelectedRows(d, messages_item::kList, {1, 2}, 2));
    ASSERT_TRUE(Click(d, kIdOk));
    // OK is refused while two rows are selected: the dialog stays open and the focus goes to the
    // list, where the selection can be corrected.
    EXPECT_FALSE(d.ended());
    EXPECT_EQ(view_.calls.back(), "status ERROR: You may only select one entry");
    EXPECT_EQ(host_.beeps(), std::vector<Beep>{Beep::kExclamation});
    EXPECT_EQ(d.focus_id(), messages_item::kList);
    ASSERT_TRUE(Click(d, kIdCancel));
  });
  const MessageId before = reference;
  // Cancel must leave the caller's reference as it was, even after the refused attempt to select.
  EXPECT_EQ(ShowErrorMessages(services_, nullptr, MessagesMode::kSelect, &reference), 0);
  EXPECT_EQ(reference, before);
}

TEST_F(ErrorMessagesTest, UseCountsCountTheChoicePendingInARuleDialog) {
  const MessageId alpha = AddMessage("Alpha");
  ThreeRulesUse(alpha);
  // A file dialog editing the file: it holds none now, where the file had Alpha.
  PendingMessageChoice pending{true, kNoMessage, true, alpha};
  MessageId reference = kNoMessage;
  dialogs_.ExpectDialog(1000, [](Dialog& d) {
    // The unnamed section is no validation; the file is counted by its pending choice.
    EXPECT_EQ(Hint(d), "[None] means no extended message provided on error.  Currently 1 validations have no message defined");
    ASSERT_TRUE(SelectItem(d, messages_item::kList, 1));
    // Three rules of the document use Alpha, but the file counts by its pending choice and not by
    // its stored message. That leaves the line and the parameter, 3 - 1 = 2, and moves the file to
    // the count of "[None]".
    EXPECT_EQ(Hint(d), "Validations displaying this message: 2");
    ASSERT_TRUE(Click(d, kIdCancel));
  });
  ShowErrorMessages(services_, nullptr, MessagesMode::kSelect, &reference, pending);
}

TEST_F(ErrorMessagesTest, DeletingAMessageInUseLeavesItsRulesWithoutOne) {
  AddMessage("Alpha");
  const MessageId used = AddMessage("Used by three");
  ThreeRulesUse(used);
  dialogs_.ExpectDialog(1000, [this](Dialog& d) {
    ASSERT_TRUE(SelectItem(d, messages_item::kList, 2));
    EXPECT_EQ(Hint(d), "Validations displaying this message: 3");
    dialogs_.ExpectDialog(1800, [](Dialog& c) {
      EXPECT_EQ(c.caption(), "Delete Error Messages");
      EXPECT_EQ(c.GetDlgItemText(delete_item::kFirstLine), "Are you sure you want to delete this message?");
      EXPECT_EQ(c.GetDlgItemText(delete_item::kSecondLine), "<< Used by three >>");
      EXPECT_EQ(c.GetDlgItemText(delete_item::kThirdLine), "Validations displaying this message: 3");
      // With a single message to delete there is nothing further to answer for, so "Yes to all" is
      // disabled and the cancel button reads as No.
      EXPECT_FALSE(c.item(delete_item::kYesToAll).enabled());
      EXPECT_EQ(c.GetDlgItemText(kIdCancel), "&No");
      ASSERT_TRUE(Click(c, kIdOk));
    });
    // The Del key in the list takes the same way as the delete button, confirmation included.
    ASSERT_TRUE(PressKey(d, vk::kDelete));
    EXPECT_EQ(Items(d), (std::vector<std::string>{"[None]", "Alpha"}));
    // The message before the deleted one is selected.
    EXPECT_EQ(d.item(messages_item::kList).GetSelItems(), std::vector<int>{1});
    ASSERT_TRUE(SelectItem(d, messages_item::kList, 0));
    // The three rules that lost their message now count here. The unnamed section still does not,
    // so the number is 3 and not 4.
    EXPECT_EQ(Hint(d), "[None] means no extended message provided on error.  Currently 3 validations have no message defined");
    ASSERT_TRUE(Click(d, kIdOk));
  });
  ShowErrorMessages(services_, nullptr, MessagesMode::kView, nullptr);
  const FileRule& file = editor_.document.files[0];
  const ParameterRule& parameter = file.sections[0].lines[0].parameters[0];
  EXPECT_EQ(file.message, kNoMessage);
  // The deletion has to clear the id at every level, and in both places of the parameter, or a
  // rule would point at a message that no longer exists.
  EXPECT_EQ(file.sections[0].lines[0].message, kNoMessage);
  EXPECT_EQ(parameter.message, kNoMessage);
  EXPECT_EQ(parameter.value_message, kNoMessage);
  EXPECT_TRUE(editor_.settings.modified);
}

// A run that selects two of three messages for deletion. answers holds one button for each
// confirmation expected, in order, so its length also says how often the user is asked.
struct DeleteAnswersCase {
  const char* name;
  std::vector<int> answers;  // the button pressed in each confirmation shown
  std::vector<std::string> left;
};

class DeleteAnswersTest : public ErrorMessagesTest, public ::testing::WithParamInterface<DeleteAnswersCase> {};

TEST_P(DeleteAnswersTest, EachAnswerDecidesForItsMessage) {
  AddMessage("One");
  AddMessage("Two");
  AddMessage("Three");
  dialogs_.ExpectDialog(1000, [this](Dialog& d) {
    // Rows 1 and 2 are "One" and "Two". "Three" is not selected and has to remain whatever the
    // answers are.
    ASSERT_TRUE(SetSelectedRows(d, messages_item::kList, {1, 2}, 1));
    for (const int button : GetParam().answers) {
      // The confirmations open later, during the click on the delete button, when this loop is
      // over. The button is therefore captured by value.
      dialogs_.ExpectDialog(1800, [button](Dialog& c) {
        EXPECT_TRUE(c.item(delete_item::kYesToAll).enabled());
        ASSERT_TRUE(Click(c, button));
      });
    }
    ASSERT_TRUE(Click(d, messages_item::kDelete));
    ASSERT_TRUE(Click(d, kIdOk));
  });
  ShowErrorMessages(services_, nullptr, MessagesMode::kView, nullptr);
  EXPECT_EQ(Texts(), GetParam().left);
}

// With several messages selected, kThird is the No for one message and kIdCancel stops the whole
// deletion. In the last case kThird keeps "One" and kIdOk then deletes "Two".
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteAnswersTest,
    ::testing::Values(DeleteAnswersCase{"YesToAllAsksOnce", {delete_item::kYesToAll}, {"Three"}},
                      DeleteAnswersCase{"CancelAsksNothingMore", {kIdCancel}, {"One", "Two", "Three"}},
                      DeleteAnswersCase{"NoThenYes", {delete_item::kThird, kIdOk}, {"One", "Three"}}),
    [](const ::testing::TestParamInfo<DeleteAnswersCase>& info) { return std::string(info.param.name); });

// The limit lies at 30 characters: a text of 29 is shown as it is, while one of 30 or more shows
// its first 30 characters and two dots. Texts of 30 and 35 characters therefore look the same.
struct ConfirmationTextCase {
  const char* name;
  std::size_t length;
  std::string shown;
};

class ConfirmationTextTest : public ErrorMessagesTest,
                             public ::testing::WithParamInterface<ConfirmationTextCase> {};

TEST_P(ConfirmationTextTest, ALongMessageIsCutInTheConfirmation) {
  // The source text has 26 + 10 = 36 characters, so substr delivers the full length for the cases
  // up to 35.
  AddMessage(std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").substr(0, GetParam().length));
  dialogs_.ExpectDialog(1000, [this](Dialog& d) {
    ASSERT_TRUE(SelectItem(d, messages_item::kList, 1));
    dialogs_.ExpectDialog(1800, [](Dialog& c) {
      EXPECT_EQ(c.GetDlgItemText(delete_item::kSecondLine), GetParam().shown);
      ASSERT_TRUE(Click(c, kIdCancel));  // with one selected: No
    });
    ASSERT_TRUE(Click(d, messages_item::kDelete));
    ASSERT_TRUE(Click(d, kIdCancel));
  });
  ShowErrorMessages(services_, nullptr, MessagesMode::kView, nullptr);
  EXPECT_EQ(editor_.document.messages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfirmationTextTest,
    ::testing::Values(ConfirmationTextCase{"TwentyNineShownWhole", 29, "<< ABCDEFGHIJKLMNOPQRSTUVWXYZ012 >>"},
                      ConfirmationTextCase{"ThirtyCut", 30, "<< ABCDEFGHIJKLMNOPQRSTUVWXYZ0123.. >>"},
                      ConfirmationTextCase{"ThirtyFiveCut", 35, "<< ABCDEFGHIJKLMNOPQRSTUVWXYZ0123.. >>"}),
    [](const ::testing::TestParamInfo<ConfirmationTextCase>& info) { return std::string(info.param.name); });

TEST_F(ErrorMessagesTest, AnAddedMessageIsPlacedByItsTextAndTheReadOrderStaysOtherwise) {
  AddMessage("C");
  AddMessage("a");
  AddMessage("B");
  dialogs_.ExpectDialog(1000, [this](Dialog& d) {
    dialogs_.ExpectDialog(1700, [](Dialog& e) {
      EXPECT_EQ(e.caption(), "Add Error Message");
      // OK stays disabled while the text is empty, so no empty message can be added this way.
      EXPECT_FALSE(e.item(kIdOk).enabled());
      ASSERT_TRUE(TypeText(e, message_edit_item::kText, "b"));
      EXPECT_TRUE(e.item(kIdOk).enabled());
      ASSERT_TRUE(Click(e, kIdOk));
    });
    ASSERT_TRUE(PressKey(d, vk::kInsert));
    // The new text goes before "C", the first one that sorts after it. Case does not count: by
    // character codes "b" would come after all three. The list is not sorted as a whole, so the
    // others keep their places.
    EXPECT_EQ(Items(d), (std::vector<std::string>{"[None]", "b", "C", "a", "B"}));
    EXPECT_EQ(d.item(messages_item::kList).GetSelItems(), std::vector<int>{1});
    ASSERT_TRUE(Click(d, kIdCancel));  // keeps the addition
  });
  ShowErrorMessages(services_, nullptr, MessagesMode::kView, nullptr);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"b", "C", "a", "B"}));
  // 169 is the help topic of the list and 106 that of the text dialog when it adds.
  EXPECT_EQ(frame_.help_contexts, (std::vector<int>{169, 106}));
}

TEST_F(ErrorMessagesTest, AnEditedMessageIsPlacedAgainByItsNewText) {
  AddMessage("C");
  AddMessage("a");
  dialogs_.ExpectDialog(1000, [this](Dialog& d) {
    dialogs_.ExpectDialog(1700, [](Dialog& e) {
      EXPECT_EQ(e.caption(), "Edit Error Message");
      EXPECT_EQ(e.GetDlgItemText(message_edit_item::kText), "C");
      ASSERT_TRUE(EditText(e, message_edit_item::kText, "Z"));
      ASSERT_TRUE(Click(e, kIdOk));
    });
    ASSERT_TRUE(DoubleClickItem(d, messages_item::kList, 1));
    // "Z" sorts after "a", so the edited message moves from row 1 to row 2.
    EXPECT_EQ(Items(d), (std::vector<std::string>{"[None]", "a", "Z"}));
    ASSERT_TRUE(Click(d, kIdOk));
  });
  ShowErrorMessages(services_, nullptr, MessagesMode::kView, nullptr);
  EXPECT_TRUE(editor_.settings.modified);
  // Editing uses the same template as adding but has its own help topic, 109 instead of 106.
  EXPECT_EQ(frame_.help_contexts, (std::vector<int>{169, 109}));
}

// A message read with a text too long for it has an empty text; OK waits for a new one.
TEST_F(ErrorMessagesTest, AnEmptyMessageIsEditedWithoutOkUntilItHasAText) {
  AddMessage("");
  dialogs_.ExpectDialog(1000, [this](Dialog& d) {
    dialogs_.ExpectDialog(1700, [](Dialog& e) {
      EXPECT_EQ(e.caption(), "Edit Error Message");
      EXPECT_FALSE(e.item(kIdOk).enabled());
      ASSERT_TRUE(TypeText(e, message_edit_item::kText, "New"));
      EXPECT_TRUE(e.item(kIdOk).enabled());
      ASSERT_TRUE(Click(e, kIdOk));
    });
    ASSERT_TRUE(DoubleClickItem(d, messages_item::kList, 1));
    ASSERT_TRUE(Click(d, kIdOk));
  });
  ShowErrorMessages(services_, nullptr, MessagesMode::kView, nullptr);
  EXPECT_EQ(Texts(), std::vector<std::string>{"New"});
}

TEST_F(ErrorMessagesTest, WhoMarksTheRulesThatUseTheMessageAndClosesTheDialog) {
  const MessageId used = AddMessage("Used");
  ThreeRulesUse(used);
  // A line without a message serves as the counterexample that must stay unmarked.
  editor_.document.files[0].sections[0].lines.push_back(MakeLine("STACKS"));
  dialogs_.ExpectDialog(1000, [](Dialog& d) {
    ASSERT_TRUE(SelectItem(d, messages_item::kList, 1));
    // This button ends the dialog by itself, with the result 1 as for OK.
    ASSERT_TRUE(Click(d, messages_item::kWho));
  });
  EXPECT_EQ(ShowErrorMessages(services_, nullptr, MessagesMode::kView, nullptr), 1);
  const FileRule& file = editor_.document.files[0];
  EXPECT_TRUE(file.marked);
  // The section holds no message, so it stays unmarked even though a line within it is marked.
  EXPECT_FALSE(file.sections[0].marked);
  EXPECT_TRUE(file.sections[0].lines[0].marked);
  EXPECT_TRUE(file.sections[0].lines[0].parameters[0].marked);
  EXPECT_FALSE(file.sections[0].lines[1].marked);
  // The marks are set in the document, so the rules display has to be filled again, once, to show
  // them.
  EXPECT_EQ(frame_.refills, 1);
}

TEST_F(ErrorMessagesTest, DeletingTheMessageARuleDialogHoldsAndCancellingLeavesTheRuleWithout) {
  const MessageId held = AddMessage("Held");
  editor_.document.files.push_back(MakeFile("config.sys"));
  editor_.document.files[0].message = held;
  OpenWindow();
  Select({0});
  // Three dialogs are nested here: the file rule dialog opens the message list, which opens the
  // confirmation. Each is scripted inside the callback of the one before it.
  dialogs_.ExpectDialog(1500, [this](Dialog& f) {
    dialogs_.ExpectDialog(1000, [this](Dialog& d) {
      EXPECT_EQ(d.item(messages_item::kList).GetSelItems(), std::vector<int>{1});
      dialogs_.ExpectDialog(1800, [](Dialog& c) { ASSERT_TRUE(Click(c, kIdOk)); });
      ASSERT_TRUE(Click(d, messages_item::kDelete));
      // Cancel does not take back the deletion; it only ends the list without a choice.
      ASSERT_TRUE(Click(d, kIdCancel));
    });
    ASSERT_TRUE(Click(f, file_item::kMessage));
    // The file dialog was opened while the file still had the message. Its OK must not write the
    // deleted id back into the rule.
    ASSERT_TRUE(Click(f, kIdOk));
  });
  window_->Edit();
  EXPECT_EQ(editor_.document.files[0].message, kNoMessage);
  EXPECT_TRUE(editor_.document.messages.empty());
}

// Saving after changes in the dialog writes the messages renumbered and every rule pointing
// at its message's new number.
TEST_F(ErrorMessagesTest, ASaveWritesTheMessagesRenumberedAndTheRulesPointingAtThem) {
  AddMessage("First");
  const MessageId second = AddMessage("Second");
  // The 9 fits neither the old nor the new position, so the 1 in the written file can only come
  // from renumbering.
  editor_.document.messages[1].number = 9;
  ThreeRulesUse(second);
  dialogs_.ExpectDialog(1000, [this](Dialog& d) {
    // Row 1 is "First". Deleting it moves "Second" from the second place to the first.
    ASSERT_TRUE(SelectItem(d, messages_item::kList, 1));
    dialogs_.ExpectDialog(1800, [](Dialog& c) { ASSERT_TRUE(Click(c, kIdOk)); });
    ASSERT_TRUE(Click(d, messages_item::kDelete));
    ASSERT_TRUE(Click(d, kIdOk));
  });
  ShowErrorMessages(services_, nullptr, MessagesMode::kView, nullptr);
  editor_.document.path = "C:\\VORN\\RULES.KOR";
  editor_.document.untitled = false;
  ASSERT_EQ(SaveDocument(editor_, false), 1);
  const std::string written = scratch_.Read("C:\\VORN\\RULES.KOR");
  // The rule records have to agree with the message list below: "Second" is written there as
  // number 1, so the rules must refer to 1 and not to 9 or 2.
  EXPECT_NE(written.find("10|r|2|1|0|config.sys|"), std::string::npos) << written;
  EXPECT_NE(written.find("30|r|2|1|0|FILES|"), std::string::npos) << written;
  EXPECT_NE(written.find("40|r|2|1|2|1|k|"), std::string::npos) << written;
  EXPECT_NE(written.find("[MESSAGES]\r\n1,Second\r\n"), std::string::npos) << written;
  // The deletion set the flag, and a successful save clears it.
  EXPECT_FALSE(editor_.settings.modified);
}

}  // namespace
}  // namespace vorn
