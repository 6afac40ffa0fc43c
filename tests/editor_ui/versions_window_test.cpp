/*
 * Drives the version checking window by keyboard, mouse and menu command, and checks that its
 * list, the document and the modified flag stay in step. Each test starts from the same four
 * entries. Those that add or edit go through Open, which registers a script for the file dialog,
 * presses the key that brings it up and processes what is pending; the assertions after it look at
 * what the dialog left behind. Rows show the entries with a path first, so a row number differs
 * from an index into without_path.
 */
#include <gtest/gtest.h>

#include "editor/core/entry_lists.h"
#include "editor_ui/editor_ui_fixture.h"

namespace vorn {
namespace {

using testing::EditorUiFixture;

// In the numeric lines the first two numbers switch the size and date checks; the values and their
// levels follow. MEM.EXE has only the date on: 94, 3, 10 is shown as 03-10-94, and the levels 2,
// 0, 1 appear as E, O, W. HIMEM.SYS occurs twice with different sizes, so that the order among
// equal names can be seen.
constexpr char kLines[] =
    "HIMEM.SYS= 1, 0, 0, 29136, 2\r\n"
    "HIMEM.SYS= 1, 0, 0, 11111, 2\r\n"
    "C:\\DOS\\MEM.EXE= 0, 1, 0, 94, 3, 10, 2, 0, 1\r\n"
    "WIN.COM= \"Copyright\", 2\r\n";

class VersionsWindowTest : public EditorUiFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(StartOn(kLines)); }
  // Needs the window to be open: versions() is null once it has been closed.
  Dialog& window() { return *versions(); }
  // Runs the version file dialog through Ins (add) or Enter on the selected item (edit).
  void Open(bool edit, std::function<void(Dialog&)> script) {
    // The script has to be registered before the key is pressed. Control 102 is the list in the
    // window but the file name in this dialog, where 105 is the date, 107 the time and 109 the
    // size.
    dialogs_.ExpectDialog(editor_dialog::kVersionFile, std::move(script));
    ASSERT_TRUE(FocusControl(window(), 102));
    ASSERT_TRUE(PressKey(window(), edit ? vk::kReturn : vk::kInsert));
    dialogs_.ProcessPending();
  }
  static std::string Hint(Dialog& dialog) { return dialog.status_line()->text(); }
};

TEST_F(VersionsWindowTest, EntriesWithAPathComeFirstThenTheOthersInOrder) {
  // MEM.EXE is third in the text but comes first here because it has a path; the others keep their
  // order, and names are shown in lower case.
  EXPECT_EQ(Items(window()), (std::vector<std::string>{
                                 "c:\\dos\\mem.exe\t  \t  \t03-10-94\t \tE\tO\tW",
                                 "himem.sys\t29136 \tE",
                                 "himem.sys\t11111 \tE",
                                 "win.com\tE Copyright",
                             }));
  EXPECT_EQ(window().item(102).GetSelItems(), (std::vector<int>{0}));
  EXPECT_EQ(window().caption(), "Version Checking");
}

TEST_F(VersionsWindowTest, AnEntryAddedWithTheKeyboardGoesAfterEqualNamesAndIsSelected) {
  Open(false, [this](Dialog& dialog) {
    EXPECT_EQ(dialog.caption(), "Version Check - Add File");
    EXPECT_EQ(dialog.GetDlgItemText(105), "06-15-94");
    EXPECT_EQ(dialog.GetDlgItemText(107), "10:30");
    EXPECT_EQ(dialog.GetDlgItemText(kIdOk), "&Add");
    EXPECT_FALSE(dialog.item(kIdOk).enabled());
    EXPECT_EQ(Hint(dialog), "  Add a file for version verification");
    EXPECT_TRUE(TypeText(dialog, 102, "HIMEM.SYS"));
    // The short forms are typed on purpose: the row below must show them as 03-10-94 and 09:05.
    EXPECT_TRUE(TypeText(dialog, 105, "3/10/1994"));
    EXPECT_TRUE(TypeText(dialog, 107, "9:5"));
    EXPECT_TRUE(TypeText(dialog, 109, "555"));
    EXPECT_TRUE(PressKey(dialog, vk::kReturn));
  });
  EXPECT_TRUE(editor().settings.modified);
  ASSERT_EQ(document().versions.without_path.size(), 4u);
  // Index 2 lies behind the two entries of the same name and before win.com. In the window this is
  // row 3, since mem.exe with its path takes row 0.
  const VersionEntry& added = document().versions.without_path[2];
  EXPECT_EQ(added.name, "himem.sys");
  EXPECT_EQ(added.size, 555u);
  EXPECT_EQ(Items(window())[3], "himem.sys\t555 \tW\t03-10-94\t09:05\tE\tO\tW");
  EXPECT_EQ(window().item(102).GetSelItems(), (std::vector<int>{3}));
}

TEST_F(VersionsWindowTest, AFieldErrorKeepsTheDialogOpenAndCancelChangesNothing) {
  const std::string before = Items(window())[0];
  Open(true, [this](Dialog& dialog) {
    EXPECT_EQ(dialog.caption(), "Version Check - Edit File");
    EXPECT_TRUE(TypeText(dialog, 105, "13/01/94"));
    EXPECT_TRUE(Click(dialog, kIdOk));
    EXPECT_FALSE(dialog.ended());
    EXPECT_EQ(Hint(dialog), "  ERROR: Invalid month specified in the date.  Valid range 1-12.  Format mm\\dd\\yyyy");
    EXPECT_EQ(dialog.focus_id(), 105);
    // The date is corrected first, so that the second refusal can only come from the name.
    EXPECT_TRUE(TypeText(dialog, 105, "01/01/94"));
    EXPECT_TRUE(TypeText(dialog, 102, "*.EXE"));
    EXPECT_TRUE(Click(dialog, kIdOk));
    EXPECT_EQ(Hint(dialog), "ERROR: VORN PRO does not support wildcard characters \"*  ?\"");
    EXPECT_EQ(dialog.focus_id(), 102);
    EXPECT_TRUE(Click(dialog, kIdCancel));
  });
  // One beep for each of the two refused clicks on OK; Cancel adds none.
  EXPECT_EQ(host_.beeps(), (std::vector<Beep>{Beep::kQuestion, Beep::kQuestion}));
  EXPECT_FALSE(editor().settings.modified);
  EXPECT_EQ(Items(window())[0], before);
}

TEST_F(VersionsWindowTest, TabGoesThroughTheDateAndSizeFieldsBeforeBrowseAndTheButtons) {
  Open(true, [](Dialog& dialog) {
    ASSERT_TRUE(FocusControl(dialog, 102));
    std::vector<int> visited;
    // Eleven steps make a full round: ten other stops, then back to the name. The size, 109, comes
    // after 111, 113 and 115, so the order does not follow the ids.
    for (int i = 0; i < 11; ++i) {
      EXPECT_TRUE(PressKey(dialog, vk::kTab));
      visited.push_back(dialog.focus_id());
    }
    // the text search controls lie outside the dialog, disabled, and are passed over
    EXPECT_EQ(visited, (std::vector<int>{105, 107, 111, 113, 115, 109, 118, 119, kIdOk, kIdCancel, 102}));
    EXPECT_TRUE(Click(dialog, kIdCancel));
  });
}

TEST_F(VersionsWindowTest, AnEditThatChangesNothingLeavesTheDocumentUnmodified) {
  // OK is clicked with the fields as they were filled in, so storing the same values must not
  // count as a change.
  Open(true, [](Dialog& dialog) { EXPECT_TRUE(Click(dialog, kIdOk)); });
  EXPECT_FALSE(editor().settings.modified);
}

TEST_F(VersionsWindowTest, AnEditedEntryKeepsItsPlaceAmongEqualNames) {
  // Row 1 is the first himem.sys, index 0 in without_path, because row 0 is mem.exe.
  ASSERT_TRUE(SelectItem(window(), 102, 1));
  Open(true, [](Dialog& dialog) {
    EXPECT_EQ(dialog.GetDlgItemText(109), "29136");
    EXPECT_TRUE(TypeText(dialog, 109, "29137"));
    EXPECT_TRUE(Click(dialog, kIdOk));
  });
  EXPECT_TRUE(editor().settings.modified);
  EXPECT_EQ(document().versions.without_path[0].size, 29137u);
  EXPECT_EQ(Items(window())[1], "himem.sys\t29137 \tE");
  EXPECT_EQ(window().item(102).GetSelItems(), (std::vector<int>{1}));
}

TEST_F(VersionsWindowTest, ASearchEntryCannotBeEdited) {
  ASSERT_TRUE(SelectItem(window(), 102, 3));
  // Enter on the search entry first raises this message, so it must be expected before Open
  // presses the key. The dialog still comes up afterwards, with an empty date, and has to be
  // cancelled.
  host_.ExpectMessageBox(Answer::kOk, "System Error", "Error, unsupported string search type");
  Open(true, [](Dialog& dialog) {
    EXPECT_EQ(dialog.GetDlgItemText(105), "");
    EXPECT_TRUE(Click(dialog, kIdCancel));
  });
}

TEST_F(VersionsWindowTest, DeleteAsksForOneOrSeveralEntries) {
  ASSERT_TRUE(SetSelectedRows(window(), 102, {1, 2}, 2));
  // The question is worded by the number of selected rows: "these entries" for two, "this entry"
  // for one. Cancel must keep all four.
  host_.ExpectMessageBox(Answer::kCancel, "Delete File Version Entry", "delete these entries?");
  frame().Command(versions_command::kDelete);
  dialogs_.ProcessPending();
  EXPECT_EQ(document().versions.size(), 4u);
  host_.ExpectMessageBox(Answer::kOk, "Delete File Version Entry", "delete these entries?");
  frame().Command(versions_command::kDelete);
  dialogs_.ProcessPending();
  EXPECT_EQ(Items(window()).size(), 2u);
  EXPECT_TRUE(editor().settings.modified);
  ASSERT_TRUE(SelectItem(window(), 102, 0));
  host_.ExpectMessageBox(Answer::kOk, "Delete File Version Entry", "delete this entry?");
  frame().Command(versions_command::kDelete);
  dialogs_.ProcessPending();
  EXPECT_EQ(Items(window()), (std::vector<std::string>{"win.com\tE Copyright"}));
}

TEST_F(VersionsWindowTest, BrowsingWhileAddingTakesSeveralFilesFromTheDisk) {
  Write("C:\\DOS\\ANSI.SYS", "12345");
  SetDate("C:\\DOS\\ANSI.SYS", 1993, 9, 30, 6, 20);
  Write("C:\\DOS\\EMM386.EXE", "1234567");
  SetDate("C:\\DOS\\EMM386.EXE", 1994, 6, 15, 10, 30);
  Write("C:\\DOS\\README.TXT", "1");
  Open(false, [this](Dialog& dialog) {
    // The file selection opens from inside the running script, so its own script is registered
    // here, before Browse is clicked.
    dialogs_.ExpectDialog(editor_dialog::kFileSelection, [](Dialog& files) {
      EXPECT_EQ(files.caption(), "File Selection - Version Checking");
      EXPECT_EQ(files.IsDlgButtonChecked(1039), 1);
      EXPECT_FALSE(files.item(1040).visible());
      // Starting at -1 searches from the first row.
      const int dos = files.item(1121).FindStringExact(-1, "[dos]");
      ASSERT_GE(dos, 0);
      EXPECT_TRUE(DoubleClickItem(files, 1121, dos));
      EXPECT_EQ(files.GetDlgItemText(1088), "c:\\dos");
      EXPECT_EQ(files.item(1121).GetText(0), "[..]");
      EXPECT_TRUE(DoubleClickItem(files, 1121, 0));
      EXPECT_EQ(files.GetDlgItemText(1088), "c:\\");
      EXPECT_NE(files.item(1121).GetText(0), "[..]");
      // The row number found at the start is used again, which works because the root lists the
      // same rows as before.
      EXPECT_TRUE(DoubleClickItem(files, 1121, dos));
      EXPECT_EQ(files.item(1120).items().size(), 3u);
      EXPECT_TRUE(SetSelectedRows(files, 1120, {0, 1}, 1));
      EXPECT_EQ(files.GetDlgItemText(1152), "ansi.sys emm386.exe");
      EXPECT_TRUE(Click(files, kIdOk));
    });
    // This size must not reach the new entries: they get 5 and 7, the lengths of the files on the
    // disk.
    EXPECT_TRUE(TypeText(dialog, 109, "1"));
    EXPECT_TRUE(Click(dialog, 119));
    // Picking files while adding ends the dialog by itself, without a click on Add.
    EXPECT_TRUE(dialog.ended());
  });
  EXPECT_TRUE(editor().settings.modified);
  const std::vector<std::string> items = Items(window());
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0], "c:\\dos\\ansi.sys\t5 \tW\t09-30-93\t06:20\tE\tO\tW");
  EXPECT_EQ(items[1], "c:\\dos\\emm386.exe\t7 \tW\t06-15-94\t10:30\tE\tO\tW");
  EXPECT_EQ(window().item(102).GetSelItems(), (std::vector<int>{0, 1}));
}

TEST_F(VersionsWindowTest, ClosingTheWindowEmptiesTheGroupTitle) {
  // Both values are set away from what closing leaves, so that the test sees them change.
  document().header.version_group.title = "Files";
  document().header.version_group.enabled = 0;
  EXPECT_TRUE(CloseWindow(window()));
  dialogs_.ProcessPending();
  EXPECT_EQ(versions(), nullptr);
  EXPECT_EQ(document().header.version_group.title, "");
  EXPECT_EQ(document().header.version_group.enabled, 1);
  EXPECT_EQ(frame_window_.ActiveChild(), monitoring());
}

}  // namespace
}  // namespace vorn
