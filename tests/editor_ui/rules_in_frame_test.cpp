/*
 * Runs the rules window inside the editor's real frame, to check what the window tests replace
 * with a recording frame: the child menu, toolbar, status line, keyboard table and reopening. A
 * test first writes a small rules file and starts the editor on it, then activates the rules
 * child, and only then sends keys or menu commands. Posted work is handled by ProcessPending, so
 * the tests call it before they look at the result of a key or a window change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/ui/frame/editor_commands.h"
#include "editor/ui/frame/toolbar.h"
#include "editor/ui/messages/error_messages_dialog.h"
#include "editor/ui/rules/file_rule_dialog.h"
#include "editor/ui/rules/line_rule_dialog.h"
#include "editor/ui/rules/rules_attachments.h"
#include "editor/ui/rules/rules_window.h"
#include "editor_ui/editor_ui_fixture.h"

namespace vorn {
namespace {

// The validation rules window and the error messages dialog as the editor's frame runs them.
class RulesInFrameTest : public testing::EditorUiFixture {
 protected:
  // Set in the constructor so that the attachments are in place before a test calls Start.
  RulesInFrameTest() { attachments_ = RulesAttachments(); }

  // Starts on a file whose rules are one file with one line, and a message it uses.
  bool StartOnRules() {
    // The fourth field of the config.sys row is 1, the number of the message below, while the
    // FILES row has 0 there. The test of the Who button depends on this difference.
    Write("C:\\KOR\\RULES.KOR",
          "[GENERAL]\r\nKOR_FORMAT=3.00\r\n[VALIDATE1]\r\nENABLED=1\r\nVA_BEGIN\r\n"
          "10|r|2|1|0|config.sys|0|0|0|0|\r\n20\r\n30|r|2|0|80|FILES| |0|0|0|\r\n\r\nVA_END\r\n"
          "\r\n[MESSAGES]\r\n1,Set FILES to 30\r\n");
    return Start("C:\\KOR\\RULES.KOR");
  }
  // Valid only while the window is open: FindDialog returns null once it is closed, and this
  // dereferences the result unchecked.
  Dialog& rules() { return *dialogs_.FindDialog(800); }
  void ActivateRules() {
    frame_window_.ActivateChild(rules());
    dialogs_.ProcessPending();
  }
};

TEST_F(RulesInFrameTest, TheWindowOpensWithTheDocumentAndItsMenuFollowsTheSelection) {
  ASSERT_TRUE(StartOnRules());
  EXPECT_EQ(Items(rules()), (std::vector<std::string>{"R\tE\tconfig.sys", "R\tE\t\t\tFILES= "}));
  ActivateRules();
  EXPECT_EQ(frame_window_.menu(), &frame().ChildMenu(ChildWindow::kRules));
  EXPECT_EQ(frame().help().current(), 63);
  const Menu& menu = frame().ChildMenu(ChildWindow::kRules);
  EXPECT_TRUE(menu.IsCommandEnabled(rules_command::kInsertLine));
  // The window opens with the file selected, and a parameter cannot be inserted there. Selecting
  // row 1, the FILES line, turns the command on.
  EXPECT_FALSE(menu.IsCommandEnabled(rules_command::kInsertParameter));
  EXPECT_TRUE(frame().toolbar().IsEnabled(toolbar_button::kEdit));
  ASSERT_TRUE(SelectItem(rules(), rules_item::kList, 1));
  EXPECT_TRUE(menu.IsCommandEnabled(rules_command::kInsertParameter));
  EXPECT_EQ(StatusField(101), "FILES= ");
}

TEST_F(RulesInFrameTest, InsKeyAndMenuCommandsReachTheWindow) {
  ASSERT_TRUE(StartOnRules());
  ActivateRules();
  // Ins (the keyboard table's 3006) adds a line under the selected file.
  dialogs_.ExpectDialog(1400, [](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(line_item::kFile), "config.sys");
    ASSERT_TRUE(TypeText(d, line_item::kText, "BUFFERS"));
    ASSERT_TRUE(Click(d, line_item::kEqual));
    ASSERT_TRUE(Click(d, kIdOk));
  });
  ASSERT_TRUE(PressKey(rules(), vk::kInsert));
  dialogs_.ProcessPending();
  // The new line is placed by its text, ahead of FILES, and the Equal box supplies the "= " at its
  // end.
  EXPECT_EQ(Items(rules()), (std::vector<std::string>{"R\tE\tconfig.sys", "R\tE\t\t\tBUFFERS= ",
                                                      "R\tE\t\t\tFILES= "}));
  EXPECT_EQ(StatusField(102), "Modified");
  // Insert File from the menu.
  dialogs_.ExpectDialog(1500, [](Dialog& d) {
    ASSERT_TRUE(TypeText(d, file_item::kName, "AUTOEXEC.BAT"));
    ASSERT_TRUE(Click(d, kIdOk));
  });
  EXPECT_TRUE(Choose(rules_command::kInsertFile));
  // The file is placed by name too, so it comes before config.sys, and it is now the selected one
  // that Enter edits below.
  EXPECT_EQ(Items(rules()).front(), "R\tE\tautoexec.bat");
  // Enter in the list edits the selected file.
  dialogs_.ExpectDialog(1500, [](Dialog& d) {
    EXPECT_EQ(d.caption(), "Edit File");
    ASSERT_TRUE(PressKey(d, vk::kEscape));
  });
  ASSERT_TRUE(PressKey(rules(), vk::kReturn));
  dialogs_.ProcessPending();
}

TEST_F(RulesInFrameTest, WhoFromTheMenuSelectsTheRulesThatUseTheMessage) {
  ASSERT_TRUE(StartOnRules());
  ActivateRules();
  dialogs_.ExpectDialog(1000, [](Dialog& d) {
    EXPECT_EQ(d.caption(), "Error Messages - View");
    ASSERT_TRUE(SelectItem(d, messages_item::kList, 1));
    EXPECT_EQ(d.GetDlgItemText(messages_item::kHint), "Validations displaying this message: 1");
    ASSERT_TRUE(Click(d, messages_item::kWho));
  });
  EXPECT_TRUE(Choose(4018));  // View > Error Messages of the RULES menu
  // Row 0 is the file, the one rule that refers to message 1. Its line is not marked, so Who goes
  // by each rule's own message and does not spread to what lies beneath.
  EXPECT_EQ(rules().item(rules_item::kList).GetSelItems(), std::vector<int>{0});
  EXPECT_TRUE(document().files[0].marked);
  EXPECT_FALSE(document().files[0].sections[0].lines[0].marked);
}

TEST_F(RulesInFrameTest, ClosedAndShownAgainTheWindowKeepsItsSelection) {
  ASSERT_TRUE(StartOnRules());
  ActivateRules();
  ASSERT_TRUE(SelectItem(rules(), rules_item::kList, 1));
  ASSERT_TRUE(CloseWindow(rules()));
  dialogs_.ProcessPending();
  // Closing destroys the child as well as the dialog, so the selection seen after reopening cannot
  // come from the old window.
  EXPECT_EQ(frame().Child(ChildWindow::kRules), nullptr);
  EXPECT_EQ(dialogs_.FindDialog(800), nullptr);
  frame().Command(frame_command::kValidating);
  dialogs_.ProcessPending();
  ASSERT_NE(dialogs_.FindDialog(800), nullptr);
  // The marks live in the rules; opening marks the first file as well.
  EXPECT_EQ(rules().item(rules_item::kList).GetSelItems(), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace vorn
