/*
 * Works through the Utilities dialog (1400) and the dialog for adding or changing one entry
 * (1500), then compares the settings and the main window's menu with what was done. Configure has
 * to run before Start, which reads the configuration text. Message boxes and inner dialogs are
 * announced before the click or key that opens them. Menu commands are numbered from 2000 in list
 * order, so an insertion shifts the numbers of the entries behind it.
 */
#include "checker/ui/settings/utilities_dialog.h"

#include <gtest/gtest.h>

#include "checker_ui/settings_dialog_fixture.h"

namespace vorn {
namespace {

using testing::CaseName;

class UtilitiesTest : public testing::SettingsDialogFixture {
 protected:
  // The Utilities popup's item texts and commands; nullopt when the menu has none.
  std::optional<std::vector<std::string>> UtilitiesMenu() {
    const std::vector<MenuItem>& bar = main().menu()->items();
    // The size test comes first and keeps bar[2] in range. A popup without items gives an empty
    // vector, which is not the same answer as nullopt.
    if (bar.size() < 4 || bar[2].text != "&Utilities") return std::nullopt;
    std::vector<std::string> items;
    for (const MenuItem& item : bar[2].items) items.push_back(item.text + " " + std::to_string(item.command));
    return items;
  }
  // Replaces everything from [utilities] up to [PROVIDER], so cfg_ must hold both sections in that
  // order. Configure(1) leaves title1=Tool 1 and command_line1=tool1; Configure(0) leaves the bare
  // heading.
  void Configure(int count) {
    std::string utilities = "[utilities]\n";
    for (int i = 1; i <= count; ++i) {
      utilities += "title" + std::to_string(i) + "=Tool " + std::to_string(i) + "\ncommand_line" +
                   std::to_string(i) + "=tool" + std::to_string(i) + "\n";
    }
    const std::size_t at = cfg_.find("[utilities]");
    cfg_.replace(at, cfg_.find("[PROVIDER]") - at, utilities);
  }
  // Runs Add Utility from the Utilities dialog and fills it.
  void ExpectAdded(const char* title, const char* command_line) {
    // This only registers the script; the caller still has to click Add or press Insert.
    dialogs_.ExpectDialog(1500, [title, command_line](Dialog& add) {
      EXPECT_EQ(add.caption(), "Add Utility");
      // OK is disabled while both fields are empty.
      EXPECT_FALSE(add.item(1).enabled());
      ASSERT_TRUE(TypeText(add, 102, title));
      ASSERT_TRUE(TypeText(add, 104, command_line));
      ASSERT_TRUE(Click(add, 1));
    });
  }
};

TEST_F(UtilitiesTest, ShowsTheTitlesWithTheSelectedCommandLine) {
  ASSERT_TRUE(Start());
  Choose(1009, 1400, [this](Dialog& dialog) {
    EXPECT_EQ(dialog.caption(), "Configure Utilities");
    EXPECT_EQ(Rows(dialog, 101), (std::vector<std::string>{"Sysedit", "Notes"}));
    EXPECT_EQ(dialog.item(101).GetCurSel(), 0);
    // The first entry is selected on opening, and its command line is shown without a click.
    EXPECT_EQ(dialog.GetDlgItemText(109), "sysedit c:\\config.sys");
    ASSERT_TRUE(SelectItem(dialog, 101, 1));
    EXPECT_EQ(dialog.GetDlgItemText(109), "notepad");
    for (const int id : {104, 105, 106}) EXPECT_TRUE(dialog.item(id).enabled()) << id;
    ASSERT_TRUE(Click(dialog, 1));
  });
  EXPECT_FALSE(context().settings.configuration_changed);  // nothing was changed
}

// The number of utilities in the file before the dialog opens, and whether one more may be added.
struct LimitCase {
  const char* name;
  int configured;
  bool add_enabled;
};

class UtilityLimitTest : public UtilitiesTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(UtilityLimitTest, AddIsDisabledAtTwentyUtilities) {
  const LimitCase& c = GetParam();
  Configure(c.configured);
  ASSERT_TRUE(Start());
  Choose(1009, 1400, [this, &c](Dialog& dialog) {
    EXPECT_EQ(dialog.item(104).enabled(), c.add_enabled);
    if (c.add_enabled) {
      ExpectAdded("Last", "last.exe");
      ASSERT_TRUE(FocusControl(dialog, 101));
      // Insert in the list does the same as the Add button.
      ASSERT_TRUE(PressKey(dialog, vk::kInsert));
      EXPECT_EQ(dialog.item(101).GetCount(), c.configured + 1);
      // Starting from 19, the addition makes 20, and 20 < 20 is false: Add must turn disabled
      // while the dialog is still open.
      EXPECT_EQ(dialog.item(104).enabled(), c.configured + 1 < 20);
    }
    ASSERT_TRUE(FocusControl(dialog, 101));
    ASSERT_TRUE(PressKey(dialog, vk::kInsert));  // at 20: nothing opens
    ASSERT_TRUE(Click(dialog, 1));
  });
  // Both cases end at the limit: 19 and one added, or 20 and none.
  EXPECT_EQ(context().settings.utilities.size(), 20u);
}

INSTANTIATE_TEST_SUITE_P(Limit, UtilityLimitTest,
                         ::testing::Values(LimitCase{"Nineteen", 19, true}, LimitCase{"Twenty", 20, false}),
                         CaseName{});

struct MenuCase {
  const char* name;
  int configured;
  bool add;      // one utility added after the selection
  bool remove;   // the selected utility removed (the first)
  int close;     // 1 OK, 2 Cancel
  // The popup expected after closing; nullopt means that the menu bar has no Utilities popup at
  // all.
  std::optional<std::vector<std::string>> menu;
};

class UtilitiesMenuTest : public UtilitiesTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(UtilitiesMenuTest, TheMenuIsRebuiltAfterOkOnly) {
  const MenuCase& c = GetParam();
  Configure(c.configured);
  ASSERT_TRUE(Start());
  Choose(1009, 1400, [this, &c](Dialog& dialog) {
    // Removal comes before adding, so a case with both empties the list and fills it again within
    // one dialog.
    if (c.remove) {
      host_.ExpectMessageBox(Answer::kOk, "Remove Utility Menu Item", "Remove \"Tool 1\" from utility menu?");
      ASSERT_TRUE(FocusControl(dialog, 101));
      ASSERT_TRUE(PressKey(dialog, vk::kDelete));
    }
    if (c.add) {
      ExpectAdded("Editor", "edit.com");
      ASSERT_TRUE(Click(dialog, 104));
    }
    ASSERT_TRUE(Click(dialog, c.close));
  });
  EXPECT_EQ(UtilitiesMenu(), c.menu);
  // Each case edits the list, so the flag depends only on whether OK or Cancel closed the dialog.
  EXPECT_EQ(context().settings.configuration_changed, c.close == 1);
  if (c.menu && !c.menu->empty()) {
    // Chooses the last item: with three items that is 2000 + 3 - 1 = 2002. Exactly one program
    // start shows that the rebuilt item still leads to a utility.
    ASSERT_TRUE(ChooseCommand(main(), 2000 + static_cast<int>(c.menu->size()) - 1));
    EXPECT_EQ(programs_.command_lines.size(), 1u);
  }
}

using Items = std::vector<std::string>;
// In the first case Tool 1 is selected, so Editor goes in behind it and takes 2001, while Tool 2
// moves from 2001 to 2002.
INSTANTIATE_TEST_SUITE_P(
    Changes, UtilitiesMenuTest,
    ::testing::Values(
        MenuCase{"AddedAfterTheSelection", 2, true, false, 1, Items{"Tool 1 2000", "Editor 2001", "Tool 2 2002"}},
        MenuCase{"RemovingTheOnlyOneRemovesThePopup", 1, false, true, 1, std::nullopt},
        MenuCase{"CancelKeepsTheMenu", 1, false, true, 2, Items{"Tool 1 2000"}},
        MenuCase{"CancelAfterAddingKeepsTheMenu", 2, true, false, 2, Items{"Tool 1 2000", "Tool 2 2001"}},
        MenuCase{"TheFirstOneAddedFillsTheEmptyPopup", 0, true, false, 1, Items{"Editor 2000"}},
        MenuCase{"RemovedAndAddedAgainBringsThePopupBack", 1, true, true, 1, Items{"Editor 2000"}}),
    CaseName{});

TEST_F(UtilitiesTest, RemovingAgainAfterThePopupWentCreatesItAnew) {
  Configure(1);
  ASSERT_TRUE(Start());
  // Two separate visits, each closed with OK: the first empties the list and takes the popup away,
  // the second has to build it from nothing.
  for (const bool remove : {true, false}) {
    Choose(1009, 1400, [this, remove](Dialog& dialog) {
      if (remove) {
        host_.ExpectMessageBox(Answer::kOk, "Remove Utility Menu Item");
        ASSERT_TRUE(Click(dialog, 105));
        // With the list empty there is no entry left to remove or change.
        EXPECT_FALSE(dialog.item(105).enabled());
        EXPECT_FALSE(dialog.item(106).enabled());
      } else {
        ExpectAdded("Back", "back.exe");
        ASSERT_TRUE(Click(dialog, 104));
      }
      ASSERT_TRUE(Click(dialog, 1));
    });
  }
  EXPECT_EQ(UtilitiesMenu(), (Items{"Back 2000"}));
  // The new popup must return to its place before Help, not go to the end of the bar.
  EXPECT_EQ(main().menu()->items()[3].text, "&Help");
}

TEST_F(UtilitiesTest, ChangeAndTheRulesOfAddUtility) {
  ASSERT_TRUE(Start());
  Choose(1009, 1400, [this](Dialog& dialog) {
    ASSERT_TRUE(SelectItem(dialog, 101, 1));
    // Registered now, but run only by the click on Change (106) further down.
    dialogs_.ExpectDialog(1500, [this](Dialog& change) {
      EXPECT_EQ(change.caption(), "Change Utility");
      EXPECT_EQ(change.GetDlgItemText(102), "Notes");
      EXPECT_EQ(change.GetDlgItemText(104), "notepad");
      EXPECT_TRUE(change.item(1).enabled());
      EXPECT_EQ(change.item(102).limit(), 19);
      ASSERT_TRUE(EditText(change, 102, " Notes"));  // visible text, but a leading blank
      host_.ExpectMessageBox(Answer::kOk, "Utility error", "Invalid title for Utility");
      ASSERT_TRUE(Click(change, 1));
      EXPECT_FALSE(change.ended());
      ASSERT_TRUE(EditText(change, 102, "Notes"));
      // The title is valid again, so the check reaches the command line, where a leading tab is
      // refused just as the leading blank was.
      ASSERT_TRUE(EditText(change, 104, "\tnotepad"));
      host_.ExpectMessageBox(Answer::kOk, "Utility error", "Invalid command line for Utility");
      ASSERT_TRUE(Click(change, 1));
      EXPECT_FALSE(change.ended());
      // Blanks alone disable OK, so this case needs no message box.
      ASSERT_TRUE(EditText(change, 104, "   "));
      EXPECT_FALSE(change.item(1).enabled());
      // A picked file overwrites both fields in lower case: the file title becomes the utility's
      // title and the full path its command line. That also fills the blank field, so OK is
      // enabled again.
      FileDialogResult picked{FileDialogResult::Status::kPicked, "C:\\WINDOWS\\NOTEPAD.EXE"};
      picked.file_title = "NOTEPAD.EXE";
      host_.ExpectOpenFile(picked);
      ASSERT_TRUE(Click(change, 107));
      EXPECT_EQ(change.GetDlgItemText(102), "notepad.exe");
      EXPECT_EQ(change.GetDlgItemText(104), "c:\\windows\\notepad.exe");
      EXPECT_TRUE(change.item(1).enabled());
      ASSERT_TRUE(Click(change, 1));
    });
    ASSERT_TRUE(Click(dialog, 106));
    EXPECT_EQ(Rows(dialog, 101), (std::vector<std::string>{"Sysedit", "notepad.exe"}));
    EXPECT_EQ(dialog.GetDlgItemText(109), "c:\\windows\\notepad.exe");
    ASSERT_TRUE(Click(dialog, 1));
  });
  // One beep for each refused OK, the title's and the command line's.
  EXPECT_EQ(host_.beeps(), (std::vector<Beep>{Beep::kExclamation, Beep::kExclamation}));
  ASSERT_EQ(context().settings.utilities.size(), 2u);
  EXPECT_EQ(context().settings.utilities[1].command_line, "c:\\windows\\notepad.exe");
  // The change keeps the entry in its place, so it still has command 2001 under the new title.
  EXPECT_EQ(UtilitiesMenu(), (Items{"Sysedit 2000", "notepad.exe 2001"}));
}

}  // namespace
}  // namespace vorn
