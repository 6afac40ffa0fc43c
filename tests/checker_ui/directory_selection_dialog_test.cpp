/*
 * Drives the directory chooser, dialog 500, through its directory list (104), its drive list (102)
 * and the path it shows (107). A handler queued with ExpectDialog plays the user while
 * SelectDirectory is running, and the call's optional result is checked after the handler has
 * closed the dialog. The last test reaches the same dialog through the start-up check of the work
 * directory.
 */
#include "checker/ui/directory_selection_dialog.h"

#include <gtest/gtest.h>

#include <variant>

#include "checker_ui/checker_ui_fixture.h"

namespace vorn {
namespace {

class DirectorySelectionTest : public testing::CheckerUiFixture {
 protected:
  static std::vector<std::string> Rows(Dialog& dialog, int id) {
    std::vector<std::string> rows;
    for (const ListItem& item : dialog.item(id).items()) rows.push_back(item.text);
    return rows;
  }
  // The main window is the owner, so Start must have succeeded first. The handler for dialog 500
  // has to be queued before this call, since the call returns only when the dialog has ended.
  std::optional<std::string> Select(std::string_view start) {
    return SelectDirectory(session().dialogs(), start, &main());
  }
};

TEST_F(DirectorySelectionTest, WalksTheDirectoriesAndDrivesAndAnswersTheOneShown) {
  ASSERT_TRUE(Start());
  dialogs_.ExpectDialog(500, [this](Dialog& dialog) {
    EXPECT_EQ(dialog.caption(), "Select directory");
    EXPECT_EQ(dialog.status_line()->text(), String(637));
    // A starting path that does not exist begins at its nearest existing parent.
    EXPECT_EQ(dialog.GetDlgItemText(107), "c:\\vorn");
    EXPECT_EQ(Rows(dialog, 104), (std::vector<std::string>{"[..]", "[work]"}));
    EXPECT_EQ(dialog.item(104).GetCurSel(), 0);
    EXPECT_EQ(Rows(dialog, 102), (std::vector<std::string>{"[-c-]", "[-d-]"}));
    EXPECT_EQ(dialog.item(102).GetCurSel(), 0);

    // Row 0 is [..], so row 1 is [work]. After each move the lists are filled again, and a row
    // number means something else.
    ASSERT_TRUE(DoubleClickItem(dialog, 104, 1));
    EXPECT_EQ(dialog.GetDlgItemText(107), "c:\\vorn\\work");
    EXPECT_EQ(Rows(dialog, 104), (std::vector<std::string>{"[..]"}));
    ASSERT_TRUE(FocusControl(dialog, 104));
    ASSERT_TRUE(PressKey(dialog, vk::kReturn));  // enters [..], and is not OK
    EXPECT_FALSE(dialog.ended());
    EXPECT_EQ(dialog.GetDlgItemText(107), "c:\\vorn");
    ASSERT_TRUE(SelectItem(dialog, 104, 0));
    ASSERT_TRUE(DoubleClickItem(dialog, 104, 0));
    EXPECT_EQ(dialog.GetDlgItemText(107), "c:\\");
    EXPECT_EQ(Rows(dialog, 104).front(), "[dos]");  // a root has no [..]

    ASSERT_TRUE(SelectItem(dialog, 102, 1));
    EXPECT_EQ(dialog.GetDlgItemText(107), "d:\\");
    EXPECT_EQ(Rows(dialog, 104), (std::vector<std::string>{"[data]"}));
    ASSERT_TRUE(Click(dialog, 1));
  });
  EXPECT_EQ(Select("c:\\vorn\\missing\\deeper"), "d:\\");
  // Browsing to D: must not move the machine itself: its current drive and directory are still
  // C:\.
  EXPECT_EQ(machine_.CurrentDirectory(machine_.current_drive()), "C:\\");
}

TEST_F(DirectorySelectionTest, CancelEscAndTheCloseBox) {
  ASSERT_TRUE(Start());
  dialogs_.ExpectDialog(500, [](Dialog& dialog) { ASSERT_TRUE(Click(dialog, 2)); });
  EXPECT_EQ(Select("c:\\vorn"), std::nullopt);
  dialogs_.ExpectDialog(500, [](Dialog& dialog) { ASSERT_TRUE(PressKey(dialog, vk::kEscape)); });
  EXPECT_EQ(Select("c:\\vorn"), std::nullopt);
  dialogs_.ExpectDialog(500, [](Dialog& dialog) {
    ASSERT_TRUE(PressKey(dialog, vk::kF1));
    // CloseWindow answers false although the dialog does end. Unlike Cancel and Esc, the close box
    // counts as a choice and gives back the directory shown.
    EXPECT_FALSE(CloseWindow(dialog));
    EXPECT_TRUE(dialog.ended());
  });
  EXPECT_EQ(Select("c:\\vorn\\work"), "c:\\vorn\\work");
  const HelpEvent* help = nullptr;
  // Runs through every event without stopping, so help ends at the last help request.
  for (const HostEvent& event : host_.events()) {
    if (const auto* found = std::get_if<HelpEvent>(&event)) help = found;
  }
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->context, 67);
}

// The work directory check picks another directory with this dialog.
TEST_F(DirectorySelectionTest, AMissingWorkDirectoryCanBeReplacedWithAnother) {
  // Has to be set before Start, which writes ini_ to disk and then checks the work directory.
  // Answering No to the message leads to the chooser, which begins at c:\vorn because c:\vorn\gone
  // does not exist.
  ini_ = "[general]\nuser_name=Ada\nmachine_name=PC7\nwork_directory=c:\\vorn\\gone\n";
  host_.ExpectMessageBox(Answer::kNo, "VORN PRO - Invalid Work Directory", "c:\\vorn\\gone");
  dialogs_.ExpectDialog(500, [](Dialog& dialog) {
    EXPECT_EQ(dialog.GetDlgItemText(107), "c:\\vorn");
    ASSERT_TRUE(DoubleClickItem(dialog, 104, 1));
    ASSERT_TRUE(Click(dialog, 1));
  });
  ASSERT_TRUE(Start());
  // The setting gets a closing backslash that the chooser's own answer does not have.
  EXPECT_EQ(context().settings.work_directory, "c:\\vorn\\work\\");
}

}  // namespace
}  // namespace vorn
